#pragma once
// CommandButton: Enter clicks the Default button, Esc the Cancel button; Value = True clicks it. A
// graphical button (Style 1) shows its Picture.
#include "platform/ui/control.h"
#include "platform/win/picture.h"

namespace ui {

enum ButtonConstants : int16_t { vbButtonStandard = 0, vbButtonGraphical = 1 };

class CommandButton : public CaptionedControl {
 public:
  CommandButton(Form& form, std::string name)
      : CaptionedControl(form, std::move(name), "CommandButton", "ThunderRT6CommandButton") {}
  bool Default() const;
  void SetDefault(bool value);  // the form's other default button loses the property
  bool Cancel() const;
  void SetCancel(bool value);
  void SetValue(bool value);  // True clicks the button
  int16_t Style() const;
  void SetStyle(int16_t value);  // 0 standard, 1 graphical, else 380
  const win::Picture& Picture() const;
  void SetPicture(win::Picture value);
  // A graphical button without a caption is known by its picture.
  std::string ValueText() const override;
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
  int16_t style_ = vbButtonStandard;
  win::Picture picture_;
};

}  // namespace ui
