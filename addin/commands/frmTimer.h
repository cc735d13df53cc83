#pragma once
// The hidden timer form, loaded at connection (TimerForm). Timer1 watches the IDE twice a second:
// the toolbar follows whether a project is open, the menu follows the active window and the caret,
// and the model is rebuilt when the active project's file changes. Timer2 opens a builder once the
// statement command that asked for it has returned. Timer3 retries a failed delivery of the error log
// into the Immediate window every second until one succeeds.
#include <memory>
#include <string>

#include "platform/ui/form.h"
#include "platform/ui/timer.h"

class frmTimer : public ui::Form {
 public:
  frmTimer();

  // Makes the loaded form (TimerForm) reachable by its name for the error log's retry.
  static void Register();

  // 500 ms from the start; the Code Explorer holds it at 0 while it rebuilds its tree.
  std::shared_ptr<ui::Timer> Timer1 = Add<ui::Timer>("Timer1");
  // Interval 0: stopped; 50: armed by the Select Case command for one tick.
  std::shared_ptr<ui::Timer> Timer2 = Add<ui::Timer>("Timer2");
  // Interval 0: stopped; 1000: armed by the log writer.
  std::shared_ptr<ui::Timer> Timer3 = Add<ui::Timer>("Timer3");

  // The builder Timer2 opens ("frmVar" or "frmCodeLineTLI") and the argument for its init.
  std::string mstrForm;
  std::string mstrParam;

  // The statement commands arm Timer2 by name: mstrForm and mstrParam read and written.
  vb::Variant CallByName(std::string_view member, ui::Args& args) override;

  void Timer1_Timer();
  void Timer2_Timer();
  void Timer3_Timer();
  // Shows, hides, enables and disables the command bar's controls by the IDE's state.
  void MenuStateUpdate();

 protected:
  void Design() override;
};

// The hidden timer form, loaded at connection. The error log reaches it by name for its Timer3 (the
// retry of a failed delivery: interval 0 stopped, 1000 armed).
inline std::shared_ptr<frmTimer> TimerForm;
