#include "cli/interrupts.h"

#include "platform/ui/eventloop.h"

namespace cli {

namespace {

void OnInterrupt(int) {
  ui::EventLoop::Interrupt();
}

}  // namespace

CatchInterrupts::CatchInterrupts() {
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  // A write to the terminal while a command runs goes on; the wait for a key never does (ppoll).
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, &previous_);
}

CatchInterrupts::~CatchInterrupts() {
  sigaction(SIGINT, &previous_, nullptr);
}

}  // namespace cli
