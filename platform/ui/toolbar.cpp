#include "platform/ui/toolbar.h"

#include "platform/ui/action.h"
#include "platform/vb/error.h"

namespace ui {

void ToolbarButton::SetImage(const vb::Variant& value) {
  CheckImage(bar_ != nullptr ? bar_->image_list_.get() : nullptr, value);
  image_ = value;
}
void ToolbarButton::SetStyle(int16_t value) {
  if (value < tbrDefault || value > tbrPlaceholder) vb::Raise(vb::errInvalidPropertyValue, "Button");
  style_ = value;
}

std::shared_ptr<ToolbarButton> ToolbarButtons::Add(int32_t index, std::string key, std::string caption,
                                                   int16_t style, const vb::Variant& image) {
  bar_.Touch();
  CheckKey(key);
  CheckImage(bar_.image_list_.get(), image);
  auto button = std::make_shared<ToolbarButton>();
  button->bar_ = &bar_;
  button->SetStyle(style);
  button->caption_ = std::move(caption);
  button->image_ = image;
  Insert(button, index, std::move(key));
  return button;
}
void ToolbarButtons::Remove(const vb::Variant& indexOrKey) {
  bar_.Touch();
  auto button = Item(indexOrKey);
  Erase(*button);
  button->bar_ = nullptr;
}
void ToolbarButtons::Clear() {
  Each([](ToolbarButton& button) { button.bar_ = nullptr; });
  KeyedListBase::Clear();
}

ToolbarButtons& Toolbar::Buttons() {
  Touch();
  return buttons_;
}
std::shared_ptr<ImageList> Toolbar::ImageList() const {
  Touch();
  return image_list_;
}
void Toolbar::SetImageList(std::shared_ptr<ui::ImageList> value) {
  Touch();
  image_list_ = std::move(value);
}

void Toolbar::UserSet(const std::string& key) {
  ToolbarButton* found = buttons_.FindKey(key);
  if (found == nullptr) Refuse(vb::errInvalidCall, "The toolbar " + name_ + " has no button \"" + key + "\"");
  auto button = found->shared_from_this();
  if (!button->enabled_ || !button->visible_ || button->style_ == tbrSeparator ||
      button->style_ == tbrPlaceholder)
    Refuse(vb::errInvalidCall, "The button \"" + key + "\" of " + name_ + " is disabled or hidden");
  if (button->style_ == tbrCheck) button->value_ = button->value_ == tbrPressed ? tbrUnpressed : tbrPressed;
  if (button->style_ == tbrButtonGroup) {
    button->value_ = tbrPressed;
    for (const auto& other : buttons_.All())
      if (other != button && other->style_ == tbrButtonGroup) other->value_ = tbrUnpressed;
  }
  if (Live()) ButtonClick.Raise(button);
}

std::vector<std::string> Toolbar::ShownRows() const {
  std::vector<std::string> rows;
  for (const auto& b : buttons_.All()) {
    std::string row = "[" + b->Key() + "]";
    if (b->style_ == tbrSeparator) row += " separator";
    if (!b->caption_.empty()) row += " \"" + b->caption_ + "\"";
    if (!b->tool_tip_.empty()) row += " tip=\"" + b->tool_tip_ + "\"";
    if (!b->enabled_) row += " disabled";
    if (!b->visible_) row += " hidden";
    if (b->value_ == tbrPressed) row += " pressed";
    rows.push_back(std::move(row));
  }
  return rows;
}

void Toolbar::Reset() {
  Control::Reset();
  buttons_.Clear();
  image_list_.reset();
}

}  // namespace ui
