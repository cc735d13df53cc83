#include "platform/ui/checkbox.h"

#include <algorithm>

#include "platform/ui/action.h"
#include "platform/ui/form.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace ui {

int16_t CheckBox::Value() const {
  Touch();
  return value_;
}
void CheckBox::SetValue(int16_t value) {
  Touch();
  if (value < vbUnchecked || value > vbGrayed) vb::Raise(vb::errInvalidPropertyValue, name_);
  if (value == value_) return;
  value_ = value;
  if (Live()) Click.Raise();
}
std::string CheckBox::ValueText() const {
  return std::to_string(value_);
}
void CheckBox::UserSet(const std::string& value) {
  std::string v = vb::LCase(vb::Trim(value));
  int16_t to;
  if (v == "0" || v == "false" || v == "unchecked")
    to = vbUnchecked;
  else if (v == "1" || v == "true" || v == "-1" || v == "checked")
    to = vbChecked;
  else
    Refuse(vb::errInvalidPropertyValue, "A check box is set to 0 or 1, not \"" + value + "\"");
  MouseDown.Raise(1, 0, 0, 0);
  MouseUp.Raise(1, 0, 0, 0);
  SetValue(to);
}
void CheckBox::UserClick() {
  MouseDown.Raise(1, 0, 0, 0);
  MouseUp.Raise(1, 0, 0, 0);
  SetValue(value_ == vbUnchecked ? vbChecked : vbUnchecked);
}
void CheckBox::CharAction(int16_t keyAscii) {
  if (keyAscii == ' ') SetValue(value_ == vbUnchecked ? vbChecked : vbUnchecked);
}
void CheckBox::Reset() {
  CaptionedControl::Reset();
  value_ = vbUnchecked;
}
void CheckBox::CopyTo(Control& element) const {
  CaptionedControl::CopyTo(element);
  static_cast<CheckBox&>(element).value_ = value_;
}

bool OptionButton::Value() const {
  Touch();
  return value_;
}
std::vector<OptionButton*> OptionButton::Group() const {
  std::vector<OptionButton*> group;
  if (form_ == nullptr) return group;
  for (auto& c : form_->Controls())
    if (auto* o = dynamic_cast<OptionButton*>(c.get()); o != nullptr && o->container_ == container_)
      group.push_back(o);
  return group;
}
void OptionButton::SetValue(bool value) {
  Touch();
  if (!value) {
    value_ = false;
    return;
  }
  if (value_) return;
  for (OptionButton* o : Group()) o->value_ = false;
  value_ = true;
  if (Live()) Click.Raise();
}
std::string OptionButton::ValueText() const {
  return value_ ? "True" : "False";
}
void OptionButton::UserSet(const std::string& value) {
  bool chosen = false;
  if (!vb::TryCall([&] { chosen = vb::CBool(value); }).first)
    Refuse(vb::errTypeMismatch, "An option button is set to 1, not \"" + value + "\"");
  if (!chosen) Refuse(vb::errInvalidCall, "An option button is chosen, not cleared: click another one");
  UserClick();
}
void OptionButton::UserClick() {
  MouseDown.Raise(1, 0, 0, 0);
  MouseUp.Raise(1, 0, 0, 0);
  SetValue(true);
}
bool OptionButton::TabTarget() const {
  if (value_) return true;
  auto group = Group();
  return std::none_of(group.begin(), group.end(), [](const OptionButton* o) { return o->value_; });
}
void OptionButton::KeyAction(int16_t keyCode, int16_t shift) {
  bool forward = keyCode == vbKeyDown || keyCode == vbKeyRight;
  if (!forward && keyCode != vbKeyUp && keyCode != vbKeyLeft) return;
  // The arrows choose the next button of the group in tab order.
  auto group = Group();
  std::erase_if(group, [&](OptionButton* o) { return o != this && !o->Focusable(); });
  std::sort(group.begin(), group.end(),
            [&](OptionButton* a, OptionButton* b) { return form_->TabIndexOf(*a) < form_->TabIndexOf(*b); });
  auto at = std::find(group.begin(), group.end(), this) - group.begin();
  auto n = static_cast<std::ptrdiff_t>(group.size());
  if (n < 2) return;
  OptionButton* next = group[static_cast<size_t>((at + (forward ? 1 : n - 1)) % n)];
  if (form_->MoveFocus(next)) next->SetValue(true);
}

void OptionButton::Reset() {
  CaptionedControl::Reset();
  value_ = false;
}

}  // namespace ui
