#pragma once
// The event loop and its virtual clock. Time moves only when the host says so (Advance, the `tick`
// of scripts and tests); DoEvents and modal loops deliver what is due at the current time.
#include <cstdint>

#include "platform/ui/window.h"

namespace ui {

class Timer;

class EventLoop {
 public:
  // Milliseconds of virtual time since the last reset.
  static int64_t Now();
  // Moves the clock on by ms, firing every timer that comes due, in the order of their due times. A
  // person's interrupt stops it between two timers with error 18, as Ctrl-Break stops VB.
  static void Advance(int64_t ms);
  // The person's interrupt (Ctrl-C at the host's prompt); safe to call from a signal handler.
  static void Interrupt();
  // Whether an interrupt came since the last call, which spends it.
  static bool TakeInterrupt();
  // Raises 18 when an interrupt came, spending it: between two of the person's steps, never inside the
  // add-in's code.
  static void StopIfInterrupted();
  // Delivers posted messages and fires the timers due now; returns the number of visible forms.
  static int16_t DoEvents();
  static void Post(int32_t hwnd, Message message);
  // Back to time 0 with nothing queued (tests).
  static void Reset();

 private:
  friend class Timer;
  static void Arm(Timer& timer);  // due one interval from now
  static void Disarm(Timer& timer);
  static void DeliverPosted();
  static Timer* NextDue(int64_t limit);
  static void Fire(Timer& timer);
};

inline int16_t DoEvents() {
  return EventLoop::DoEvents();
}

}  // namespace ui
