#pragma once
// Ctrl-C at the shell's prompt: while a CatchInterrupts lives, SIGINT no longer ends the program, and
// the open projects with their unsaved changes stay. It drops the line being typed (EditLine) and
// stops a running command at the event loop's next turn (ui::EventLoop::Interrupt).
#include <signal.h>

namespace cli {

class CatchInterrupts {
 public:
  CatchInterrupts();
  ~CatchInterrupts();
  CatchInterrupts(const CatchInterrupts&) = delete;
  CatchInterrupts& operator=(const CatchInterrupts&) = delete;

 private:
  struct sigaction previous_ {};
};

}  // namespace cli
