#pragma once
// The signals by which a person or the system asks a program to end (SIGINT, SIGTERM, SIGHUP), held back
// while one of these lives: a save that replaces many files ends whole before the program does. One that
// came meanwhile is acted on as it goes.
#include <signal.h>

namespace win {

class HeldSignals {
 public:
  HeldSignals();
  ~HeldSignals();
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;

 private:
  sigset_t before_;
};

}  // namespace win
