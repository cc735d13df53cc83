#include "platform/ui/listbox.h"

#include <algorithm>

#include "platform/ui/action.h"
#include "platform/ui/form.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace ui {

namespace {
constexpr int32_t errPropertyReadOnly = 383;
}

std::string ListControl::List(int32_t index) const {
  Touch();
  return items_.Valid(index) ? items_[index].text : std::string();
}
void ListControl::SetList(int32_t index, std::string text) {
  Touch();
  if (!items_.Valid(index)) vb::Raise(vb::errInvalidPropertyIndex, name_);
  items_.SetText(index, std::move(text));
}
int32_t ListControl::ListCount() const {
  Touch();
  return items_.Count();
}
int32_t ListControl::ListIndex() const {
  Touch();
  return list_index_;
}
void ListControl::SetListIndex(int32_t index) {
  Touch();
  if (index < -1 || index >= items_.Count()) vb::Raise(vb::errInvalidPropertyValue, name_);
  Select(index, index >= 0 || list_index_ >= 0);
}
int32_t ListControl::ItemData(int32_t index) const {
  Touch();
  if (!items_.Valid(index)) vb::Raise(vb::errInvalidPropertyIndex, name_);
  return items_[index].data;
}
void ListControl::SetItemData(int32_t index, int32_t data) {
  Touch();
  if (!items_.Valid(index)) vb::Raise(vb::errInvalidPropertyIndex, name_);
  items_.SetData(index, data);
}
int32_t ListControl::NewIndex() const {
  Touch();
  return new_index_;
}
bool ListControl::Sorted() const {
  Touch();
  return sorted_;
}
void ListControl::SetSorted(bool value) {
  Touch();
  sorted_ = value;
}
void ListControl::AddItem(std::string text, int32_t index) {
  Touch();
  if (index < -1 || index > items_.Count()) vb::Raise(vb::errInvalidCall, name_);
  int32_t at =
      index < 0 && sorted_ ? items_.InsertSorted(std::move(text)) : items_.Insert(std::move(text), index);
  if (list_index_ >= at) ++list_index_;
  new_index_ = at;
}
void ListControl::RemoveItem(int32_t index) {
  Touch();
  if (!items_.Valid(index)) vb::Raise(vb::errInvalidCall, name_);
  items_.Remove(index);
  if (list_index_ == index)
    Select(-1, false);
  else if (list_index_ > index)
    --list_index_;
  new_index_ = -1;
}
void ListControl::Clear() {
  Touch();
  items_.Clear();
  new_index_ = -1;
  Select(-1, false);
}
std::vector<std::string> ListControl::Choices() const {
  std::vector<std::string> texts;
  for (int32_t i = 0; i < items_.Count(); ++i) texts.push_back(items_[i].text);
  return texts;
}
void ListControl::Select(int32_t index, bool click) {
  list_index_ = index;
  if (click && Live()) Click.Raise();
}
int32_t ListControl::Choose(const std::string& value) const {
  int32_t i = items_.Find(value, -1, true);
  if (i >= 0) return i;
  std::string entries;
  for (int32_t k = 0; k < items_.Count() && k < 20; ++k)
    entries += (k ? ", \"" : "\"") + items_[k].text + "\"";
  Refuse(vb::errInvalidCall, "\"" + value + "\" is not in the list " + name_ +
                                 (entries.empty() ? " (empty)" : " (" + entries + ")"));
}
void ListControl::MoveSelection(int16_t keyCode) {
  int32_t n = items_.Count();
  if (n == 0) return;
  int32_t to = list_index_;
  switch (keyCode) {
    case vbKeyDown:
    case vbKeyRight: to = list_index_ + 1; break;
    case vbKeyUp:
    case vbKeyLeft: to = std::max(list_index_ - 1, 0); break;
    case vbKeyHome: to = 0; break;
    case vbKeyEnd: to = n - 1; break;
    case vbKeyPageDown: to = list_index_ + 8; break;
    case vbKeyPageUp: to = std::max(list_index_ - 8, 0); break;
    default: return;
  }
  to = std::min(to, n - 1);
  if (to != list_index_) Select(to, true);
}
void ListControl::JumpTo(char c) {
  int32_t i = items_.Find(std::string(1, c), list_index_, false);
  if (i >= 0 && i != list_index_) Select(i, true);
}
void ListControl::Reset() {
  Control::Reset();
  items_.Clear();
  list_index_ = new_index_ = -1;
  sorted_ = false;
}
void ListControl::CopyTo(Control& element) const {
  Control::CopyTo(element);
  static_cast<ListControl&>(element).sorted_ = sorted_;
}

int32_t ListControl::ListMessage(const Message& m, bool combo, bool& handled) {
  handled = true;
  constexpr int32_t err = -1;
  auto msg = m.msg;
  if (msg == (combo ? CB_FINDSTRINGEXACT : LB_FINDSTRINGEXACT)) return items_.Find(m.text, m.wParam, true);
  if (msg == (combo ? CB_FINDSTRING : LB_FINDSTRING)) return items_.Find(m.text, m.wParam, false);
  if (msg == (combo ? CB_INSERTSTRING : LB_INSERTSTRING)) {
    if (m.wParam < -1 || m.wParam > items_.Count()) return err;
    int32_t at = items_.Insert(m.text, m.wParam);
    if (list_index_ >= at) ++list_index_;
    return at;
  }
  if (msg == (combo ? CB_ADDSTRING : LB_ADDSTRING)) {
    int32_t at = sorted_ ? items_.InsertSorted(m.text) : items_.Insert(m.text, -1);
    if (list_index_ >= at) ++list_index_;
    return at;
  }
  if (msg == (combo ? CB_DELETESTRING : LB_DELETESTRING)) {
    if (!items_.Valid(m.wParam)) return err;
    items_.Remove(m.wParam);
    if (list_index_ == m.wParam)
      Select(-1, false);
    else if (list_index_ > m.wParam)
      --list_index_;
    return items_.Count();
  }
  if (msg == (combo ? CB_SETITEMDATA : LB_SETITEMDATA)) {
    if (!items_.Valid(m.wParam)) return err;
    items_.SetData(m.wParam, m.lParam);
    return 0;
  }
  if (msg == (combo ? CB_GETITEMDATA : LB_GETITEMDATA))
    return items_.Valid(m.wParam) ? items_[m.wParam].data : err;
  if (msg == (combo ? CB_GETCOUNT : LB_GETCOUNT)) return items_.Count();
  if (msg == (combo ? CB_GETCURSEL : LB_GETCURSEL)) return list_index_;
  if (msg == (combo ? CB_SETCURSEL : LB_SETCURSEL)) {
    if (!items_.Valid(m.wParam)) {
      Select(-1, false);
      return err;
    }
    Select(m.wParam, false);
    return m.wParam;
  }
  if (msg == (combo ? CB_RESETCONTENT : LB_RESETCONTENT)) {
    items_.Clear();
    Select(-1, false);
    return 0;
  }
  handled = false;
  return 0;
}

std::string ListBox::Text() const {
  Touch();
  return items_.Valid(list_index_) ? items_[list_index_].text : std::string();
}
int16_t ListBox::MultiSelect() const {
  Touch();
  return multi_select_;
}
void ListBox::SetMultiSelect(int16_t value) {
  Touch();
  if (value < 0 || value > 2) vb::Raise(vb::errInvalidPropertyValue, name_);
  multi_select_ = value;
}
bool ListBox::Selected(int32_t index) const {
  Touch();
  if (!items_.Valid(index)) vb::Raise(vb::errInvalidPropertyIndex, name_);
  return multi_select_ == 0 ? index == list_index_ : items_[index].selected;
}
void ListBox::SetSelected(int32_t index, bool value) {
  Touch();
  if (!items_.Valid(index)) vb::Raise(vb::errInvalidPropertyIndex, name_);
  if (multi_select_ == 0) {
    if (value)
      Select(index, true);
    else if (index == list_index_)
      Select(-1, false);
    return;
  }
  if (items_[index].selected == value) return;
  items_.SetSelected(index, value);
  list_index_ = index;
  if (Live()) Click.Raise();
}
int32_t ListBox::SelCount() const {
  Touch();
  if (multi_select_ == 0) return list_index_ >= 0 ? 1 : 0;
  int32_t n = 0;
  for (int32_t i = 0; i < items_.Count(); ++i) n += items_[i].selected ? 1 : 0;
  return n;
}
int32_t ListBox::TopIndex() const {
  Touch();
  return top_index_;
}
void ListBox::SetTopIndex(int32_t value) {
  Touch();
  if (value < 0 || (value > 0 && value >= items_.Count())) vb::Raise(vb::errInvalidPropertyValue, name_);
  top_index_ = value;
}
void ListBox::Select(int32_t index, bool click) {
  if (multi_select_ != 0 && index >= 0) {
    // A plain selection in a multi-select list leaves the chosen entry alone selected.
    for (int32_t i = 0; i < items_.Count(); ++i) items_.SetSelected(i, i == index);
  }
  if (index >= 0 && index < top_index_) top_index_ = index;
  ListControl::Select(index, click);
}
std::string ListBox::ValueText() const {
  if (multi_select_ == 0) return items_.Valid(list_index_) ? items_[list_index_].text : std::string();
  std::string chosen;
  for (int32_t i = 0; i < items_.Count(); ++i)
    if (items_[i].selected) chosen += (chosen.empty() ? "" : "; ") + items_[i].text;
  return chosen;
}
void ListBox::UserSet(const std::string& value) {
  int32_t i = Choose(value);
  MouseDown.Raise(1, 0, 0, 0);
  Select(i, true);
  MouseUp.Raise(1, 0, 0, 0);
}
std::pair<float, float> ListBox::EntryPoint(const std::string& entry) const {
  if (entry.empty()) return Control::EntryPoint(entry);
  int32_t row = Choose(entry) - top_index_;
  int32_t height = TextHeightTwips(font_, entry);
  return {static_cast<float>(width_ / 2), static_cast<float>(row * height + height / 2)};
}
void ListBox::Pressed(const std::string& entry) {
  if (!entry.empty()) Select(Choose(entry), true);
}
void ListBox::UserDblClick(const std::string& value) {
  if (!value.empty()) UserSet(value);
  if (Live()) DblClick.Raise();
}
int32_t ListBox::WindowProc(const Message& message) {
  bool handled = false;
  int32_t result = ListMessage(message, false, handled);
  if (handled) return result;
  if (message.msg == LB_SETTOPINDEX) {
    if (message.wParam < 0 || (message.wParam > 0 && message.wParam >= items_.Count())) return LB_ERR;
    top_index_ = message.wParam;
    return 0;
  }
  if (message.msg == LB_GETTOPINDEX) return top_index_;
  return Control::WindowProc(message);
}
void ListBox::KeyAction(int16_t keyCode, int16_t shift) {
  MoveSelection(keyCode);
}
void ListBox::CharAction(int16_t keyAscii) {
  if (keyAscii == ' ' && multi_select_ != 0 && items_.Valid(list_index_)) {
    SetSelected(list_index_, !items_[list_index_].selected);
    return;
  }
  if (keyAscii > ' ') JumpTo(static_cast<char>(keyAscii));
}
void ListBox::Reset() {
  ListControl::Reset();
  multi_select_ = 0;
  top_index_ = 0;
}

int16_t ComboBox::Style() const {
  Touch();
  return style_;
}
void ComboBox::SetStyle(int16_t value) {
  Touch();
  if (value < vbComboDropdown || value > vbComboDropdownList) vb::Raise(vb::errInvalidPropertyValue, name_);
  style_ = value;
}
const std::string& ComboBox::Text() const {
  Touch();
  return edit_.text;
}
void ComboBox::SetText(std::string value) {
  Touch();
  if (style_ == vbComboDropdownList) {
    int32_t i = items_.Find(value, -1, true);
    if (i < 0) vb::Raise(errPropertyReadOnly, name_, "'Text' property is read-only");
    Select(i, i != list_index_);
    return;
  }
  bool changed = value != edit_.text;
  edit_.Assign(std::move(value));
  // Typed text no longer names the chosen entry unless it is that entry's.
  if (items_.Valid(list_index_) && items_[list_index_].text != edit_.text) list_index_ = -1;
  if (changed && Live()) Change.Raise();
}
bool ComboBox::Locked() const {
  Touch();
  return locked_;
}
void ComboBox::SetLocked(bool value) {
  Touch();
  locked_ = value;
}
void ComboBox::SetSelText(const std::string& value) {
  Touch();
  if (style_ == vbComboDropdownList) vb::Raise(errPropertyReadOnly, name_, "'SelText' property is read-only");
  if (edit_.ReplaceSelection(value) && Live()) Change.Raise();
}
void ComboBox::SetListIndex(int32_t index) {
  Touch();
  if (index < -1 || index >= items_.Count()) vb::Raise(vb::errInvalidPropertyValue, name_);
  Select(index, index >= 0);
}
void ComboBox::Select(int32_t index, bool click) {
  edit_.Assign(items_.Valid(index) ? items_[index].text : std::string());
  ListControl::Select(index, click);
}
void ComboBox::Type(const std::string& text) {
  if (locked_) return;
  if (edit_.ReplaceSelection(text)) {
    if (items_.Valid(list_index_) && items_[list_index_].text != edit_.text) list_index_ = -1;
    if (Live()) Change.Raise();
  }
}
void ComboBox::UserSet(const std::string& value) {
  if (locked_) Refuse(vb::errInvalidCall, "The combo box " + name_ + " is locked");
  int32_t i = items_.Find(value, -1, true);
  if (i >= 0 || style_ == vbComboDropdownList) {
    // Chosen from the list.
    i = Choose(value);
    if (style_ != vbComboSimple && Live()) DropDown.Raise();
    Select(i, true);
    return;
  }
  edit_.selStart = 0;
  edit_.selLength = static_cast<int32_t>(edit_.text.size());
  Type(value);
  if (value.empty() && Live()) Change.Raise();
}
int32_t ComboBox::WindowProc(const Message& message) {
  bool handled = false;
  int32_t result = ListMessage(message, true, handled);
  if (handled) return result;
  if (message.msg == CB_SHOWDROPDOWN) {
    if (message.wParam != 0 && Live()) DropDown.Raise();
    return 1;
  }
  return Control::WindowProc(message);
}
void ComboBox::KeyAction(int16_t keyCode, int16_t shift) {
  if (keyCode == vbKeyF4 || (keyCode == vbKeyDown && (shift & vbAltMask))) {
    if (style_ != vbComboSimple && Live()) DropDown.Raise();
    return;
  }
  if (keyCode == vbKeyUp || keyCode == vbKeyDown || keyCode == vbKeyPageUp || keyCode == vbKeyPageDown) {
    MoveSelection(keyCode);
    return;
  }
  if (style_ == vbComboDropdownList) {
    if (keyCode == vbKeyHome || keyCode == vbKeyEnd || keyCode == vbKeyLeft || keyCode == vbKeyRight)
      MoveSelection(keyCode);
    return;
  }
  if (keyCode == vbKeyDelete) {
    if (!locked_ && edit_.Delete() && Live()) Change.Raise();
    return;
  }
  edit_.MoveCaret(keyCode, (shift & vbShiftMask) != 0);
}
void ComboBox::CharAction(int16_t keyAscii) {
  if (style_ == vbComboDropdownList) {
    if (keyAscii > ' ') JumpTo(static_cast<char>(keyAscii));
    return;
  }
  if (keyAscii == 8) {
    if (!locked_ && edit_.Backspace()) {
      if (items_.Valid(list_index_) && items_[list_index_].text != edit_.text) list_index_ = -1;
      if (Live()) Change.Raise();
    }
    return;
  }
  if (keyAscii >= 32) Type(std::string(1, static_cast<char>(keyAscii)));
}
void ComboBox::Reset() {
  ListControl::Reset();
  style_ = vbComboDropdown;
  locked_ = false;
  edit_ = EditText{};
}
void ComboBox::CopyTo(Control& element) const {
  ListControl::CopyTo(element);
  auto& combo = static_cast<ComboBox&>(element);
  combo.style_ = style_;
  combo.locked_ = locked_;
  combo.edit_.text = style_ == vbComboDropdownList ? std::string() : edit_.text;
}

}  // namespace ui
