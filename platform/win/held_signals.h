#pragma once
// The signals by which a person or the system asks a program to end (SIGINT, SIGTERM, SIGHUP), held back
// while one of these lives: a save that replaces many files ends whole before the program does. One that
// came meanwhile is acted on as it goes, or, while a KeptSignals lives, as that goes.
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

// While one lives, what a HeldSignals held stays held when it goes, until this goes too: the program
// says what the save did before a signal that came during it ends the program. A signal that comes
// while nothing holds it is acted on at once, as ever.
class KeptSignals {
 public:
  KeptSignals();
  ~KeptSignals();
  KeptSignals(const KeptSignals&) = delete;
  KeptSignals& operator=(const KeptSignals&) = delete;

 private:
  sigset_t before_;
};

}  // namespace win
