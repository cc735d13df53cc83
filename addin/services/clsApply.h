#pragma once
// Watches one input control of the settings dialog and enables the dialog's Apply button on any
// change: a combo box's change and click, a text box's change, a check box's click. Other controls
// are not watched.
#include "platform/ui/event.h"

namespace ui {
class Control;
class CommandButton;
}  // namespace ui

class clsApply {
 public:
  void init(ui::Control& rctl, ui::CommandButton& rctlApply);

 private:
  void mobjCombo_Change();
  void mobjCombo_Click();
  void mobjTextBox_Change();
  void mobjCheckBox_Click();
  void EnableApply();

  // The dialog owns the button and the control and releases its appliers before they go.
  ui::CommandButton* apply_ = nullptr;
  ui::Connection mobjCombo_change_, mobjCombo_click_, mobjTextBox_, mobjCheckBox_;
};
