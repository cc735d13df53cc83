#include "platform/ui/button.h"

#include "platform/ui/form.h"
#include "platform/ui/graphics.h"
#include "platform/vb/error.h"

namespace ui {

bool CommandButton::Default() const {
  Touch();
  return default_;
}
void CommandButton::SetExclusive(bool CommandButton::*flag, bool value) {
  Touch();
  if (value)
    for (auto& c : form_->Controls())
      if (auto* b = dynamic_cast<CommandButton*>(c.get())) b->*flag = false;
  this->*flag = value;
}
void CommandButton::SetDefault(bool value) {
  SetExclusive(&CommandButton::default_, value);
}
bool CommandButton::Cancel() const {
  Touch();
  return cancel_;
}
void CommandButton::SetCancel(bool value) {
  SetExclusive(&CommandButton::cancel_, value);
}
void CommandButton::SetValue(bool value) {
  Touch();
  if (value && Live()) Click.Raise();
}
int16_t CommandButton::Style() const {
  Touch();
  return style_;
}
void CommandButton::SetStyle(int16_t value) {
  Touch();
  if (value != vbButtonStandard && value != vbButtonGraphical) vb::Raise(vb::errInvalidPropertyValue, name_);
  style_ = value;
}
const win::Picture& CommandButton::Picture() const {
  Touch();
  return picture_;
}
void CommandButton::SetPicture(win::Picture value) {
  Touch();
  picture_ = std::move(value);
}
std::string CommandButton::ValueText() const {
  return style_ == vbButtonGraphical && caption_.empty() ? PictureText(picture_) : std::string();
}
void CommandButton::KeyClick() {
  if (Live() && enabled_) Click.Raise();
}
void CommandButton::UserClick() {
  MouseDown.Raise(1, 0, 0, 0);
  MouseUp.Raise(1, 0, 0, 0);
  if (Live()) Click.Raise();
}
void CommandButton::CharAction(int16_t keyAscii) {
  if (keyAscii == ' ') KeyClick();
}
void CommandButton::Reset() {
  CaptionedControl::Reset();
  default_ = cancel_ = false;
  style_ = vbButtonStandard;
  picture_ = win::Picture{};
}

}  // namespace ui
