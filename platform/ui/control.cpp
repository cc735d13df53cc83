#include "platform/ui/control.h"

#include "platform/ui/form.h"
#include "platform/vb/error.h"

namespace ui {

Control::Control(Form& form, std::string name, std::string typeName, std::string className)
    : Window(std::move(className)), form_(&form), name_(std::move(name)), type_name_(std::move(typeName)) {}

void Control::Touch() const {
  if (form_ == nullptr) vb::Raise(vb::errObjectUnloaded, name_);
  form_->Touch();
}

bool Control::Live() const { return form_ != nullptr && form_->Loaded() && !form_->Designing() && !form_->unloading_; }

Control* Control::Container() const {
  Touch();
  return container_;
}

void Control::SetContainer(Control* container, int16_t page) {
  container_ = container;
  page_ = page;
}

int32_t Control::hWnd() const {
  Touch();
  return Window::hWnd();
}

bool Control::Enabled() const {
  Touch();
  return enabled_;
}
void Control::SetEnabled(bool value) {
  Touch();
  enabled_ = value;
  if (!value && Desktop::Focused() == this && form_->Visible()) {
    // A disabled control gives the focus to the next one, as Windows does.
    if (Control* next = form_->NextInTabOrder(this, false); next != nullptr && next != this) Desktop::Focus(next);
  }
}
bool Control::Visible() const {
  Touch();
  return visible_;
}
void Control::SetVisible(bool value) {
  Touch();
  visible_ = value;
  if (!value && Desktop::Focused() == this) {
    if (Control* next = form_->NextInTabOrder(this, false); next != nullptr && next != this) Desktop::Focus(next);
  }
}
int32_t Control::Left() const {
  Touch();
  return left_;
}
int32_t Control::Top() const {
  Touch();
  return top_;
}
int32_t Control::Width() const {
  Touch();
  return width_;
}
int32_t Control::Height() const {
  Touch();
  return height_;
}
void Control::SetLeft(int32_t value) {
  Touch();
  left_ = value;
}
void Control::SetTop(int32_t value) {
  Touch();
  top_ = value;
}
void Control::SetWidth(int32_t value) {
  Touch();
  if (value < 0) vb::Raise(vb::errInvalidPropertyValue, name_);
  width_ = value;
}
void Control::SetHeight(int32_t value) {
  Touch();
  if (value < 0) vb::Raise(vb::errInvalidPropertyValue, name_);
  height_ = value;
}
void Control::Move(int32_t left, int32_t top, int32_t width, int32_t height) {
  SetLeft(left);
  SetTop(top);
  if (width >= 0) SetWidth(width);
  if (height >= 0) SetHeight(height);
}
void Control::Place(int32_t x, int32_t y, int32_t cx, int32_t cy, uint32_t flags) {
  if ((flags & SWP_NOMOVE) == 0) {
    left_ = x * TwipsPerPixel;
    top_ = y * TwipsPerPixel;
  }
  if ((flags & SWP_NOSIZE) == 0) {
    width_ = cx * TwipsPerPixel;
    height_ = cy * TwipsPerPixel;
  }
}

int16_t Control::TabIndex() const {
  Touch();
  return form_->TabIndexOf(*this);
}
void Control::SetTabIndex(int16_t value) {
  Touch();
  if (value < 0) vb::Raise(vb::errInvalidPropertyValue, name_);
  form_->SetTabIndexOf(*this, value);
}
bool Control::TabStop() const {
  Touch();
  return tab_stop_;
}
void Control::SetTabStop(bool value) {
  Touch();
  tab_stop_ = value;
}
const std::string& Control::ToolTipText() const {
  Touch();
  return tool_tip_;
}
void Control::SetToolTipText(std::string value) {
  Touch();
  tool_tip_ = std::move(value);
}
Font& Control::Font() {
  Touch();
  return font_;
}
const std::string& Control::Tag() const {
  Touch();
  return tag_;
}
void Control::SetTag(std::string value) {
  Touch();
  tag_ = std::move(value);
}
bool Control::CausesValidation() const {
  Touch();
  return causes_validation_;
}
void Control::SetCausesValidation(bool value) {
  Touch();
  causes_validation_ = value;
}

bool Control::Reachable() const {
  if (form_ == nullptr || !form_->Loaded()) return false;
  for (const Control* c = this; c != nullptr; c = c->container_) {
    if (!c->visible_ || !c->enabled_) return false;
    if (c->container_ != nullptr && !c->container_->PageShown(c->page_)) return false;
  }
  return true;
}

bool Control::Focusable() const { return TakesFocus() && Reachable() && form_->WindowVisible(); }

void Control::SetFocus() {
  Touch();
  if (!Focusable()) vb::Raise(vb::errInvalidCall, name_);
  form_->MoveFocus(this);
}

bool Control::ValidateLeaving(const Control* next) {
  if (next == nullptr || next == this || !next->causes_validation_ || !Live()) return true;
  bool cancel = false;
  Validate.Raise(cancel);
  return !cancel;
}

void Control::FocusEntered() {
  if (form_ == nullptr) return;
  form_->active_control_ = this;
  if (Live()) GotFocus.Raise();
}

void Control::FocusLeft() {
  if (Live()) LostFocus.Raise();
}

void Control::KeyInput(const KeyStroke& key) {
  if (form_ != nullptr) form_->HandleKey(this, key);
}

int32_t Control::WindowProc(const Message& message) {
  if (message.msg == WM_SETREDRAW) {
    redraw_ = message.wParam != 0;
    return 0;
  }
  if (message.msg == WM_CLOSE) return 0;  // a child control does not close on its own
  return Window::WindowProc(message);
}

void Control::UserSet(const std::string& value) {
  vb::Raise(vb::errInvalidCall, name_, "A person cannot set a value in " + type_name_ + " " + name_);
}

void Control::UserClick() {
  MouseDown.Raise(1, 0, 0, 0);
  MouseUp.Raise(1, 0, 0, 0);
  Click.Raise();
}

void Control::Reset() {
  enabled_ = true;
  visible_ = true;
  left_ = top_ = 0;
  width_ = 1215;
  height_ = 375;
  tab_stop_ = TakesFocus();
  causes_validation_ = true;
  redraw_ = true;
  tool_tip_.clear();
  tag_.clear();
  font_ = ui::Font{};
}

void Control::CopyTo(Control& element) const {
  element.enabled_ = enabled_;
  element.left_ = left_;
  element.top_ = top_;
  element.width_ = width_;
  element.height_ = height_;
  element.tab_stop_ = tab_stop_;
  element.causes_validation_ = causes_validation_;
  element.tool_tip_ = tool_tip_;
  element.tag_ = tag_;
  element.font_ = font_;
  element.container_ = container_;
  element.page_ = page_;
}

const std::string& CaptionedControl::Caption() const {
  Touch();
  return caption_;
}
void CaptionedControl::SetCaption(std::string value) {
  Touch();
  caption_ = std::move(value);
}
void CaptionedControl::Reset() {
  Control::Reset();
  caption_ = name_;
}
void CaptionedControl::CopyTo(Control& element) const {
  Control::CopyTo(element);
  static_cast<CaptionedControl&>(element).caption_ = caption_;
}

}  // namespace ui
