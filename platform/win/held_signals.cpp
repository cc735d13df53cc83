/*
 * Blocks the ending signals in the calling thread's mask; the saved mask is put back by
 * HeldSignals, or by the last KeptSignals to go while one lives.
 */
#include "platform/win/held_signals.h"

#include <pthread.h>

#include <initializer_list>

namespace win {

namespace {
// The KeptSignals of this thread (signals are held per thread).
thread_local int keepers = 0;
}  // namespace

HeldSignals::HeldSignals() {
  sigset_t held;
  sigemptyset(&held);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&held, signal);
  pthread_sigmask(SIG_BLOCK, &held, &before_);
}

HeldSignals::~HeldSignals() {
  if (keepers == 0) pthread_sigmask(SIG_SETMASK, &before_, nullptr);
}

KeptSignals::KeptSignals() {
  ++keepers;
  // A null set changes nothing: the mask is only read.
  pthread_sigmask(SIG_BLOCK, nullptr, &before_);
}

KeptSignals::~KeptSignals() {
  if (--keepers == 0) pthread_sigmask(SIG_SETMASK, &before_, nullptr);
}

}  // namespace win
