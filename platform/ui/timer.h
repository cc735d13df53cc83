#pragma once
// The Timer control: ticks every Interval milliseconds of virtual time while its form is loaded and it
// is enabled. Interval 0 stops it; setting Interval or Enabled starts the count again; a tick never
// starts while the timer's previous tick is still running.
#include "platform/ui/control.h"

namespace ui {

class Timer : public Control {
 public:
  Timer(Form& form, std::string name) : Control(form, std::move(name), "Timer", "") {}
  ~Timer() override;
  int32_t Interval() const;
  void SetInterval(int32_t value);  // 0 to 65535, else 380
  bool Enabled() const;
  void SetEnabled(bool value) override;
  bool TakesFocus() const override { return false; }
  std::string ValueText() const override;

  Event<> Tick;  // the control's Timer event

  // Whether the timer counts now, and when it comes due.
  bool Armed() const;
  int64_t Due() const noexcept { return due_; }

 protected:
  friend class EventLoop;
  void Reset() override;
  void Loaded() override;
  void Destroying() override;
  void Rearm();
  int32_t interval_ = 0;
  int64_t due_ = 0;
  uint64_t sequence_ = 0;  // arming order, which breaks ties between timers due together
  bool busy_ = false;
};

}  // namespace ui
