#pragma once
// CheckBox and OptionButton. Each change of Value raises Click, from code as from a person; option
// buttons in one container form one group, of which at most one is True.
#include "platform/ui/control.h"

namespace ui {

enum CheckBoxValue : int16_t { vbUnchecked = 0, vbChecked = 1, vbGrayed = 2 };

class CheckBox : public CaptionedControl {
 public:
  CheckBox(Form& form, std::string name)
      : CaptionedControl(form, std::move(name), "CheckBox", "ThunderRT6CheckBox") {}
  int16_t Value() const;
  void SetValue(int16_t value);  // 0, 1 or 2, else 380
  std::string ValueText() const override;
  void UserSet(const std::string& value) override;
  void UserClick() override;
  void AccessKeyAction() override { CharAction(' '); }

 protected:
  void Reset() override;
  void CopyTo(Control& element) const override;
  void CharAction(int16_t keyAscii) override;
  int16_t value_ = vbUnchecked;
};

class OptionButton : public CaptionedControl {
 public:
  OptionButton(Form& form, std::string name)
      : CaptionedControl(form, std::move(name), "OptionButton", "ThunderRT6OptionButton") {}
  bool Value() const;
  void SetValue(bool value);  // True clears the others of the group
  std::string ValueText() const override;
  void UserSet(const std::string& value) override;
  void UserClick() override;
  bool TabTarget() const override;
  void AccessKeyAction() override { SetValue(true); }

 protected:
  void Reset() override;
  void KeyAction(int16_t keyCode, int16_t shift) override;
  std::vector<OptionButton*> Group() const;
  bool value_ = false;
};

}  // namespace ui
