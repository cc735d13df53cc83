#include "platform/ui/timer.h"

#include "platform/ui/eventloop.h"
#include "platform/ui/form.h"
#include "platform/vb/error.h"

namespace ui {

Timer::~Timer() {
  EventLoop::Disarm(*this);
}

int32_t Timer::Interval() const {
  Touch();
  return interval_;
}
void Timer::SetInterval(int32_t value) {
  Touch();
  if (value < 0 || value > 65535) vb::Raise(vb::errInvalidPropertyValue, name_);
  interval_ = value;
  Rearm();
}
bool Timer::Enabled() const {
  Touch();
  return enabled_;
}
void Timer::SetEnabled(bool value) {
  Touch();
  enabled_ = value;
  Rearm();
}
std::string Timer::ValueText() const {
  return "Interval " + std::to_string(interval_) + (enabled_ ? "" : ", disabled");
}
bool Timer::Armed() const {
  return form_ != nullptr && form_->Loaded() && enabled_ && interval_ > 0;
}
void Timer::Rearm() {
  if (Armed())
    EventLoop::Arm(*this);
  else
    EventLoop::Disarm(*this);
}
void Timer::Reset() {
  Control::Reset();
  interval_ = 0;
  EventLoop::Disarm(*this);
}
void Timer::Loaded() {
  Rearm();
}
void Timer::Destroying() {
  EventLoop::Disarm(*this);
}

}  // namespace ui
