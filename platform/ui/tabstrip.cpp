#include "platform/ui/tabstrip.h"

#include "platform/ui/action.h"
#include "platform/ui/keys.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace ui {

bool Tab::Selected() const {
  return strip_ != nullptr && strip_->selected_ == this;
}
void Tab::SetSelected(bool value) {
  if (value && strip_ != nullptr) strip_->Select(this, true);
}

std::shared_ptr<Tab> Tabs::Add(int32_t index, std::string key, std::string caption,
                               const vb::Variant& image) {
  strip_.Touch();
  CheckKey(key);
  CheckImage(strip_.image_list_.get(), image);
  auto tab = std::make_shared<Tab>();
  tab->strip_ = &strip_;
  tab->caption_ = std::move(caption);
  tab->image_ = image;
  Insert(tab, index, std::move(key));
  if (strip_.selected_ == nullptr) strip_.selected_ = tab.get();
  strip_.Painted();
  return tab;
}

void Tabs::Remove(const vb::Variant& indexOrKey) {
  strip_.Touch();
  auto tab = Item(indexOrKey);
  Erase(*tab);
  tab->strip_ = nullptr;
  if (strip_.selected_ == tab.get()) strip_.selected_ = Count() > 0 ? Item(1).get() : nullptr;
  strip_.Painted();
}

void Tabs::Clear() {
  Each([](Tab& tab) { tab.strip_ = nullptr; });
  KeyedListBase::Clear();
  strip_.selected_ = nullptr;
}

TabStrip::~TabStrip() {
  tabs_.Each([](Tab& tab) { tab.strip_ = nullptr; });
}

Tabs& TabStrip::Tabs() {
  Touch();
  return tabs_;
}
std::shared_ptr<Tab> TabStrip::SelectedItem() const {
  Touch();
  return selected_ != nullptr ? selected_->shared_from_this() : nullptr;
}
void TabStrip::SetSelectedItem(const std::shared_ptr<Tab>& tab) {
  Touch();
  if (!tab || tab->strip_ != this) vb::Raise(vb::errInvalidPropertyValue, name_);
  Select(tab.get(), true);
}
std::shared_ptr<ImageList> TabStrip::ImageList() const {
  Touch();
  return image_list_;
}
void TabStrip::SetImageList(std::shared_ptr<ui::ImageList> value) {
  Touch();
  image_list_ = std::move(value);
}

void TabStrip::Select(Tab* tab, bool click) {
  bool changed = tab != selected_;
  selected_ = tab;
  if (changed) Painted();
  if (click && Live()) Click.Raise();
}

void TabStrip::PersonSelects(Tab& tab) {
  auto keep = tab.shared_from_this();
  int16_t cancel = 0;
  if (Live()) BeforeClick.Raise(cancel);
  if (cancel == 0 && keep->strip_ == this) Select(keep.get(), true);
}

std::string TabStrip::ValueText() const {
  return selected_ != nullptr ? selected_->caption_ : std::string();
}

void TabStrip::UserSet(const std::string& value) {
  auto plain = [](const std::string& text) { return vb::Trim(vb::Replace(text, "&", "")); };
  for (const auto& tab : tabs_.All())
    if (value == std::to_string(tab->Index()) || vb::TextEquals(plain(tab->caption_), plain(value))) {
      PersonSelects(*tab);
      return;
    }
  Refuse(vb::errInvalidCall, "No tab \"" + value + "\" to choose in " + name_);
}

void TabStrip::KeyAction(int16_t keyCode, int16_t shift) {
  int32_t count = tabs_.Count();
  if (count == 0 || selected_ == nullptr) return;
  int32_t step =
      keyCode == vbKeyRight || (keyCode == vbKeyTab && (shift & vbCtrlMask) && !(shift & vbShiftMask)) ? 1
      : keyCode == vbKeyLeft || (keyCode == vbKeyTab && (shift & vbCtrlMask))                          ? -1
                                                                                                       : 0;
  if (step == 0) return;
  int32_t to = (selected_->Index() - 1 + step + count) % count;
  PersonSelects(*tabs_.Item(to + 1));
}

std::vector<std::string> TabStrip::ShownRows() const {
  std::vector<std::string> rows;
  for (const auto& tab : tabs_.All()) {
    std::string row = std::to_string(tab->Index()) + ": \"" + tab->caption_ + "\"";
    if (!tab->Key().empty()) row += " key=\"" + tab->Key() + "\"";
    if (!tab->tag_.empty()) row += " tag=\"" + tab->tag_ + "\"";
    if (tab.get() == selected_) row += " selected";
    rows.push_back(std::move(row));
  }
  return rows;
}

void TabStrip::Reset() {
  Control::Reset();
  tabs_.Clear();
  image_list_.reset();
}

}  // namespace ui
