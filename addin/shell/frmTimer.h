#pragma once
// The hidden timer form, loaded at connection (TimerForm). This holds what the error log needs of it:
// Timer3 retries a failed delivery into the Immediate window every second until one succeeds. The IDE
// watcher adds the form's other timers and their ticks here.
#include <memory>

#include "platform/ui/form.h"
#include "platform/ui/timer.h"

class frmTimer : public ui::Form {
 public:
  frmTimer();

  // Interval 0: stopped; 1000: armed by the log writer.
  std::shared_ptr<ui::Timer> Timer3 = Add<ui::Timer>("Timer3");

  void Timer3_Timer();

 protected:
  void Design() override;
};
