#include "platform/ui/eventloop.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <vector>

#include "platform/ui/form.h"
#include "platform/ui/timer.h"
#include "platform/vb/error.h"

namespace ui {

namespace {
struct Posted {
  int32_t hwnd;
  Message message;
};
struct Loop {
  int64_t now = 0;
  uint64_t sequence = 0;
  std::vector<Timer*> timers;  // armed ones
  std::deque<Posted> posted;
};
Loop& L() {
  static auto* loop = new Loop;  // outlives the timers destroyed at exit
  return *loop;
}
std::atomic<bool> interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");
}  // namespace

// The armed timer due first by `limit`, ties going to the one armed first; nullptr when none.
Timer* EventLoop::NextDue(int64_t limit) {
  Timer* next = nullptr;
  for (Timer* t : L().timers) {
    if (t->busy_ || t->due_ > limit) continue;
    if (next == nullptr || t->due_ < next->due_ || (t->due_ == next->due_ && t->sequence_ < next->sequence_))
      next = t;
  }
  return next;
}

int64_t EventLoop::Now() {
  return L().now;
}

void EventLoop::Arm(Timer& timer) {
  auto& l = L();
  timer.due_ = l.now + timer.interval_;
  timer.sequence_ = ++l.sequence;
  if (std::find(l.timers.begin(), l.timers.end(), &timer) == l.timers.end()) l.timers.push_back(&timer);
}

void EventLoop::Disarm(Timer& timer) {
  std::erase(L().timers, &timer);
}

void EventLoop::Post(int32_t hwnd, Message message) {
  L().posted.push_back({hwnd, std::move(message)});
}

void EventLoop::DeliverPosted() {
  auto& l = L();
  while (!l.posted.empty()) {
    Posted p = std::move(l.posted.front());
    l.posted.pop_front();
    if (Window* w = Desktop::Find(p.hwnd)) w->WindowProc(p.message);
  }
}

void EventLoop::Fire(Timer& timer) {
  auto keep = timer.shared_from_this();
  auto& l = L();
  l.now = std::max(l.now, timer.due_);
  // The next tick counts from this one; the handler may stop or re-arm the timer.
  timer.due_ = l.now + timer.interval_;
  timer.busy_ = true;
  struct Done {
    Timer& t;
    ~Done() {
      t.busy_ = false;
      // Ticks that fell due while this one ran are dropped, not queued.
      if (t.due_ <= L().now) t.due_ = L().now + t.interval_;
    }
  } done{timer};
  timer.Tick.Raise();
}

void EventLoop::Interrupt() {
  interrupted.store(true);
}

bool EventLoop::TakeInterrupt() {
  return interrupted.exchange(false);
}

void EventLoop::StopIfInterrupted() {
  if (TakeInterrupt()) vb::Raise(vb::errUserInterrupt, "ui.EventLoop");
}

void EventLoop::Advance(int64_t ms) {
  auto& l = L();
  int64_t target = l.now + std::max<int64_t>(ms, 0);
  DeliverPosted();
  while (Timer* t = NextDue(target)) {
    // Only here, between events: the add-in's code is never cut off half-way.
    StopIfInterrupted();
    Fire(*t);
    DeliverPosted();
  }
  l.now = std::max(l.now, target);
}

int16_t EventLoop::DoEvents() {
  DeliverPosted();
  while (Timer* t = NextDue(L().now)) {
    Fire(*t);
    DeliverPosted();
  }
  int16_t visible = 0;
  for (Form* f : Forms())
    if (f->WindowVisible()) ++visible;
  return visible;
}

void EventLoop::Reset() {
  auto& l = L();
  l.now = 0;
  l.sequence = 0;
  l.timers.clear();
  l.posted.clear();
  interrupted.store(false);
}

}  // namespace ui
