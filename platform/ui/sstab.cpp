#include "platform/ui/sstab.h"

#include "platform/ui/action.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace ui {

void SSTab::Check(int16_t tab) const {
  if (tab < 0 || tab >= static_cast<int16_t>(pages_.size())) vb::Raise(vb::errInvalidPropertyIndex, name_);
}
int16_t SSTab::Tabs() const {
  Touch();
  return static_cast<int16_t>(pages_.size());
}
void SSTab::SetTabs(int16_t count) {
  Touch();
  if (count < 1) vb::Raise(vb::errInvalidPropertyValue, name_);
  auto n = static_cast<size_t>(count);
  for (size_t i = pages_.size(); i < n; ++i) pages_.push_back({"Tab " + std::to_string(i), true, true});
  pages_.resize(n);
  if (tab_ >= count) tab_ = static_cast<int16_t>(count - 1);
}
int16_t SSTab::Tab() const {
  Touch();
  return tab_;
}
void SSTab::SetTab(int16_t value) {
  Touch();
  Check(value);
  if (value == tab_) return;
  int16_t previous = tab_;
  tab_ = value;
  if (Live()) Click.Raise(previous);
}
std::string SSTab::TabCaption(int16_t tab) const {
  Touch();
  Check(tab);
  return pages_[static_cast<size_t>(tab)].caption;
}
void SSTab::SetTabCaption(int16_t tab, std::string caption) {
  Touch();
  Check(tab);
  pages_[static_cast<size_t>(tab)].caption = std::move(caption);
}
bool SSTab::TabVisible(int16_t tab) const {
  Touch();
  Check(tab);
  return pages_[static_cast<size_t>(tab)].visible;
}
void SSTab::SetTabVisible(int16_t tab, bool value) {
  Touch();
  Check(tab);
  pages_[static_cast<size_t>(tab)].visible = value;
}
bool SSTab::TabEnabled(int16_t tab) const {
  Touch();
  Check(tab);
  return pages_[static_cast<size_t>(tab)].enabled;
}
void SSTab::SetTabEnabled(int16_t tab, bool value) {
  Touch();
  Check(tab);
  pages_[static_cast<size_t>(tab)].enabled = value;
}
std::string SSTab::ValueText() const {
  return pages_.empty() ? std::string() : pages_[static_cast<size_t>(tab_)].caption;
}
std::vector<std::string> SSTab::Choices() const {
  std::vector<std::string> captions;
  for (const Page& p : pages_)
    if (p.visible) captions.push_back(p.caption);
  return captions;
}
void SSTab::UserSet(const std::string& value) {
  for (size_t i = 0; i < pages_.size(); ++i) {
    const Page& p = pages_[i];
    if (p.visible && p.enabled &&
        (vb::TextEquals(vb::Replace(p.caption, "&", ""), vb::Replace(value, "&", "")) ||
         value == std::to_string(i))) {
      SetTab(static_cast<int16_t>(i));
      return;
    }
  }
  Refuse(vb::errInvalidCall, "No tab \"" + value + "\" to choose in " + name_);
}
void SSTab::KeyAction(int16_t keyCode, int16_t shift) {
  int16_t step =
      keyCode == vbKeyRight || (keyCode == vbKeyTab && (shift & vbCtrlMask) && !(shift & vbShiftMask)) ? 1
      : keyCode == vbKeyLeft || (keyCode == vbKeyTab && (shift & vbCtrlMask))                          ? -1
                                                                                                       : 0;
  auto n = static_cast<int16_t>(pages_.size());
  if (step == 0 || n == 0) return;
  for (int16_t i = 1; i < n; ++i) {
    auto t = static_cast<int16_t>((tab_ + step * i + n * i) % n);
    if (pages_[static_cast<size_t>(t)].visible && pages_[static_cast<size_t>(t)].enabled) {
      SetTab(t);
      return;
    }
  }
}
void SSTab::Reset() {
  Control::Reset();
  pages_.assign(3, Page{});
  for (size_t i = 0; i < pages_.size(); ++i) pages_[i].caption = "Tab " + std::to_string(i);
  tab_ = 0;
}

}  // namespace ui
