#pragma once
// CommandButton: Enter clicks the Default button, Esc the Cancel button; Value = True clicks it.
#include "platform/ui/control.h"

namespace ui {

class CommandButton : public CaptionedControl {
 public:
  CommandButton(Form& form, std::string name)
      : CaptionedControl(form, std::move(name), "CommandButton", "ThunderRT6CommandButton") {}
  bool Default() const;
  void SetDefault(bool value);  // the form's other default button loses the property
  bool Cancel() const;
  void SetCancel(bool value);
  void SetValue(bool value);    // True clicks the button
  void KeyClick() override;
  void AccessKeyAction() override { KeyClick(); }
  void UserClick() override;

 protected:
  friend class Form;
  void Reset() override;
  void CharAction(int16_t keyAscii) override;
  // Default and Cancel belong to one button of the form at a time.
  void SetExclusive(bool CommandButton::*flag, bool value);
  bool default_ = false;
  bool cancel_ = false;
};

}  // namespace ui
