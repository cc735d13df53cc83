/*
 * Holds the rows and columns of a list view, works out where rows lie, and plays a person's mouse
 * and keyboard actions as events. Rows live in shared pointers and point back to their view; that
 * link is cut when they leave the list or the view dies, and a null link marks a detached row.
 * Selection by code, mouse or keys goes through Select, which keeps at most one row selected.
 * HitTest and EntryPoint use the same geometry in opposite directions. Handlers can change the
 * list in mid-action, so actions hold their row and check its link again after raising an event.
 */
#include "platform/ui/listview.h"

#include <algorithm>

#include "platform/ui/action.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"
#include "platform/vb/error.h"

namespace ui {

namespace {
// Icon view lays rows out in cells of this size (pixels), left to right.
constexpr int32_t kCellWidth = 75, kCellHeight = 56;
}  // namespace

// Column headers

void ColumnHeader::SetWidth(float value) {
  if (value < 0) vb::Raise(vb::errInvalidPropertyValue, "ColumnHeader");
  width_ = value;
}

std::shared_ptr<ColumnHeader> ColumnHeaders::Add(int32_t index, std::string key, std::string text,
                                                 float width) {
  view_.Touch();
  CheckKey(key);
  auto column = std::make_shared<ColumnHeader>();
  column->text_ = std::move(text);
  // A negative width, the default argument, keeps the 1440 set in the class; 0 is taken as a real
  // width.
  if (width >= 0) column->width_ = width;
  Insert(column, index, std::move(key));
  return column;
}

void ColumnHeaders::Remove(const vb::Variant& indexOrKey) {
  view_.Touch();
  auto column = Item(indexOrKey);
  Erase(*column);
}

// Rows

void ListItem::SetKey(std::string value) {
  // A detached row belongs to no key list, so the new key is dropped.
  if (view_ != nullptr) view_->items_.Rekey(*this, std::move(value));
}
void ListItem::SetIcon(const vb::Variant& value) {
  CheckImage(view_ != nullptr ? view_->icons_.get() : nullptr, value);
  icon_ = value;
}
void ListItem::SetSmallIcon(const vb::Variant& value) {
  CheckImage(view_ != nullptr ? view_->small_icons_.get() : nullptr, value);
  small_icon_ = value;
}
void ListItem::CheckSubItem(int32_t index) const {
  // Column 1 shows the row's own text, so 3 columns allow sub-items 1 and 2 only.
  if (view_ == nullptr || index < 1 || index >= view_->columns_.Count())
    vb::Raise(vb::errInvalidPropertyValue, "ListItem", "Invalid property value");
}
std::string ListItem::SubItems(int32_t index) const {
  CheckSubItem(index);
  auto i = static_cast<size_t>(index - 1);
  // Sub-items are stored only as far as the highest one set; a valid one beyond that reads as
  // empty.
  return i < sub_items_.size() ? sub_items_[i] : std::string();
}
void ListItem::SetSubItems(int32_t index, std::string value) {
  CheckSubItem(index);
  auto i = static_cast<size_t>(index - 1);
  if (sub_items_.size() <= i) sub_items_.resize(i + 1);
  sub_items_[i] = std::move(value);
}
void ListItem::SetSelected(bool value) {
  if (view_ == nullptr) return;
  if (value) {
    view_->Select(this, false);
  } else {
    // current_ is left alone, so the arrow keys still start from this row.
    selected_ = false;
    view_->Painted();
  }
}
bool ListItem::EnsureVisible() {
  bool moved = false;
  if (view_ != nullptr) view_->ScrollTo(*this, moved);
  return moved;
}

std::shared_ptr<ListItem> ListItems::Add(int32_t index, std::string key, std::string text,
                                         const vb::Variant& icon, const vb::Variant& smallIcon) {
  view_.Touch();
  // The key and both images are checked before the row is made, so an error raised here leaves the
  // list as it was.
  CheckKey(key);
  CheckImage(view_.icons_.get(), icon);
  CheckImage(view_.small_icons_.get(), smallIcon);
  auto item = std::make_shared<ListItem>();
  item->view_ = &view_;
  item->text_ = std::move(text);
  item->icon_ = icon;
  item->small_icon_ = smallIcon;
  Insert(item, index, std::move(key));
  view_.Painted();
  return item;
}

void ListItems::Remove(const vb::Variant& indexOrKey) {
  view_.Touch();
  auto item = Item(indexOrKey);
  // current_ is a plain pointer and would dangle once the list lets go of the row.
  if (view_.current_ == item.get()) view_.current_ = nullptr;
  Erase(*item);
  // Code elsewhere may still hold the row; without a view its later calls no longer reach this
  // list.
  item->view_ = nullptr;
  item->selected_ = false;
  // Keeps the first row in view inside the shorter list: with 5 rows left top_ is at most 4, with
  // none it is 0.
  view_.top_ = std::min(view_.top_, std::max(Count() - 1, 0));
  view_.Painted();
}

void ListItems::Clear() {
  // The links must be cut while the rows can still be reached through the list.
  Each([](ListItem& item) { item.view_ = nullptr; });
  KeyedListBase::Clear();
  view_.current_ = nullptr;
  view_.top_ = 0;
  // An edit under way is dropped without AfterLabelEdit, as its row is gone.
  view_.editing_ = false;
  view_.Painted();
}

// The view

ListView::~ListView() {
  // Rows held elsewhere can outlive the view, and their view_ must not point to a destroyed
  // object.
  items_.Each([](ListItem& item) { item.view_ = nullptr; });
}

int16_t ListView::View() const {
  Touch();
  return view_;
}
void ListView::SetView(int16_t value) {
  Touch();
  if (value < lvwIcon || value > lvwReport) vb::Raise(vb::errInvalidPropertyValue, name_);
  view_ = value;
  Painted();
}
bool ListView::HideColumnHeaders() const {
  Touch();
  return hide_headers_;
}
void ListView::SetHideColumnHeaders(bool value) {
  Touch();
  hide_headers_ = value;
  Painted();
}
ColumnHeaders& ListView::ColumnHeaders() {
  Touch();
  return columns_;
}
ListItems& ListView::ListItems() {
  Touch();
  return items_;
}
std::shared_ptr<ListItem> ListView::SelectedItem() const {
  Touch();
  // The list owns the row, so a shared pointer can be made from the plain one. The row is returned
  // even when it is no longer selected.
  return current_ != nullptr ? current_->shared_from_this() : nullptr;
}
void ListView::SetSelectedItem(const std::shared_ptr<ListItem>& item) {
  Touch();
  // A row of another view, or one already removed, is refused; otherwise current_ could point to a
  // row this list does not own.
  if (item && item->view_ != this) vb::Raise(vb::errInvalidPropertyValue, name_);
  if (item)
    Select(item.get(), false);
  else if (current_ != nullptr)
    current_->selected_ = false;
}
std::shared_ptr<ImageList> ListView::Icons() const {
  Touch();
  return icons_;
}
void ListView::SetIcons(std::shared_ptr<ImageList> value) {
  Touch();
  icons_ = std::move(value);
}
std::shared_ptr<ImageList> ListView::SmallIcons() const {
  Touch();
  return small_icons_;
}
void ListView::SetSmallIcons(std::shared_ptr<ImageList> value) {
  Touch();
  small_icons_ = std::move(value);
}
int16_t ListView::LabelEdit() const {
  Touch();
  return label_edit_;
}
void ListView::SetLabelEdit(int16_t value) {
  Touch();
  if (value != lvwAutomatic && value != lvwManual) vb::Raise(vb::errInvalidPropertyValue, name_);
  label_edit_ = value;
}

void ListView::StartLabelEdit() {
  Touch();
  if (current_ == nullptr) return;
  if (Desktop::Focused() != this && Focusable()) SetFocus();
  editing_ = true;
  label_.Assign(current_->text_);
  label_.selLength = static_cast<int32_t>(label_.text.size());
}

void ListView::EndLabelEdit(bool keep) {
  if (!editing_) return;
  // Cleared before the event, so that a handler which moves the focus, and so comes back here
  // through FocusLeft, finds nothing left to end.
  editing_ = false;
  if (!keep || current_ == nullptr) return;
  // Keeps the row alive while the handler runs, even if the handler removes it.
  auto item = current_->shared_from_this();
  int16_t cancel = 0;
  std::string text = label_.text;
  // The handler gets both arguments by reference: it can refuse the edit with a nonzero cancel or
  // change the text that is stored.
  if (Live()) AfterLabelEdit.Raise(cancel, text);
  if (cancel == 0 && item->view_ == this) item->text_ = text;
  Painted();
}

// Makes item the current row and the only selected one; a null item leaves neither. ItemClick
// comes last, when the handler already sees the new state, and only if click is set.
void ListView::Select(ListItem* item, bool click) {
  if (current_ != nullptr && current_ != item) current_->selected_ = false;
  for (const auto& other : items_.All())
    if (other->selected_ && other.get() != item) other->selected_ = false;
  current_ = item;
  if (item != nullptr) item->selected_ = true;
  Painted();
  if (click && item != nullptr && Live()) ItemClick.Raise(item->shared_from_this());
}

// Row height in twips. Only lvwIcon uses cells; the other views put one row on each line, as high
// as the taller of text and small image plus 2 pixels. A 13 pixel line with 16 pixel images gives
// 18 pixels.
int32_t ListView::RowHeight() const {
  if (view_ == lvwIcon) return kCellHeight * TwipsPerPixel;
  int32_t pixels = LineHeightPixels(font_);
  if (small_icons_) pixels = std::max(pixels, small_icons_->ImageHeight());
  return (pixels + 2) * TwipsPerPixel;
}

int32_t ListView::HeaderHeight() const {
  return view_ == lvwReport && !hide_headers_ ? (LineHeightPixels(font_) + 6) * TwipsPerPixel : 0;
}

int32_t ListView::RowsInView() const {
  // A row cut off at the bottom does not count. At least 1 is needed: with 0, ScrollTo would set
  // top_ to at + 1, just past the wanted row.
  return std::max(1, (height_ - HeaderHeight()) / RowHeight());
}

// Scrolls by the least that shows the whole row. With top_ 0 and 5 rows in view, position 7 gives
// top_ 3, so 3 to 7 show. moved is only ever set to true, so the caller must start it at false.
void ListView::ScrollTo(const ListItem& item, bool& moved) {
  if (view_ == lvwIcon) return;
  int32_t at = item.Index() - 1, rows = RowsInView();
  if (at < top_) {
    top_ = at;
    moved = true;
  } else if (at >= top_ + rows) {
    top_ = at - rows + 1;
    moved = true;
  }
}

std::shared_ptr<ListItem> ListView::HitTest(float x, float y) const {
  Touch();
  if (x < 0 || y < 0 || x >= static_cast<float>(width_) || y >= static_cast<float>(height_)) return nullptr;
  int32_t at = -1;
  if (view_ == lvwIcon) {
    int32_t across = std::max(1, width_ / (kCellWidth * TwipsPerPixel));
    auto column = static_cast<int32_t>(x) / (kCellWidth * TwipsPerPixel);
    if (column < across) at = static_cast<int32_t>(y) / RowHeight() * across + column;
  } else {
    float header = static_cast<float>(HeaderHeight());
    // A point on the headers leaves at at -1 and so finds no row.
    if (y >= header) at = top_ + static_cast<int32_t>((y - header) / static_cast<float>(RowHeight()));
  }
  return at >= 0 && at < items_.Count() ? items_.Item(at + 1) : nullptr;
}

ListItem& ListView::Row(const std::string& row) const {
  // A key wins over a text; among rows with the same text the first one is taken. Both must match
  // exactly.
  if (ListItem* item = items_.FindKey(row)) return *item;
  for (const auto& item : items_.All())
    if (item->text_ == row) return *item;
  Refuse(vb::errInvalidCall, "The list " + name_ + " has no row \"" + row + "\"");
}

std::pair<float, float> ListView::EntryPoint(const std::string& row) const {
  int32_t at = row.empty() ? items_.Count() : Row(row).Index() - 1;  // empty space: after the last row
  float x, y;
  if (view_ == lvwIcon) {
    int32_t across = std::max(1, width_ / (kCellWidth * TwipsPerPixel));
    x = static_cast<float>((at % across) * kCellWidth * TwipsPerPixel + kCellWidth * TwipsPerPixel / 2);
    y = static_cast<float>((at / across) * RowHeight() + RowHeight() / 2);
  } else {
    x = static_cast<float>(std::min(width_ / 2, 8 * TwipsPerPixel));
    // Counted from top_, so a row scrolled out of view gets a point outside the control; callers
    // scroll to it first.
    y = static_cast<float>(HeaderHeight() + (at - top_) * RowHeight() + RowHeight() / 2);
  }
  if (row.empty()) {
    // Empty space: the bottom right corner when the rows reach down that far.
    if (y >= static_cast<float>(height_) || x >= static_cast<float>(width_)) {
      x = static_cast<float>(width_ - TwipsPerPixel);
      y = static_cast<float>(height_ - TwipsPerPixel);
    }
  }
  return {x, y};
}

void ListView::UserSet(const std::string& row) {
  // Held here because the MouseDown handler may remove the row; the view_ check below then skips
  // the selection.
  auto item = Row(row).shared_from_this();
  bool moved = false;
  ScrollTo(*item, moved);
  auto [x, y] = EntryPoint(row);
  MouseDown.Raise(vbLeftButton, 0, x, y);
  // Raises ItemClick, so the whole order is MouseDown, ItemClick, Click, MouseUp.
  if (item->view_ == this) Select(item.get(), true);
  if (Live()) Click.Raise();
  if (Live()) MouseUp.Raise(vbLeftButton, 0, x, y);
}

void ListView::UserDblClick(const std::string& row) {
  if (!row.empty()) {
    UserSet(row);
  } else {
    // On empty space: the selection goes, the current row stays.
    auto [x, y] = EntryPoint(row);
    MouseDown.Raise(vbLeftButton, 0, x, y);
    for (const auto& item : items_.All()) item->selected_ = false;
    if (Live()) Click.Raise();
    if (Live()) MouseUp.Raise(vbLeftButton, 0, x, y);
  }
  // Comes after a complete click, on a row or on empty space alike.
  if (Live()) DblClick.Raise();
}

void ListView::UserRightClick(const std::string& row) {
  // The selection stays where it is; the handlers find the row under the pointer with HitTest.
  if (!row.empty()) {
    bool moved = false;
    // Brings the row into view first, so that the point handed to the handlers lies on it.
    ScrollTo(Row(row), moved);
  }
  auto [x, y] = EntryPoint(row);
  MouseDown.Raise(vbRightButton, 0, x, y);
  if (Live()) MouseUp.Raise(vbRightButton, 0, x, y);
}

void ListView::KeyAction(int16_t keyCode, int16_t shift) {
  if (editing_) {
    if (keyCode == vbKeyDelete)
      label_.Delete();
    else
      label_.MoveCaret(keyCode, (shift & vbShiftMask) != 0);
    return;
  }
  int32_t count = items_.Count();
  if (count == 0) return;
  // Without a current row at is -1, and both Down and Up then lead to the first row.
  int32_t at = current_ != nullptr ? current_->Index() - 1 : -1, to = at;
  switch (keyCode) {
    case vbKeyDown:
    case vbKeyRight: to = std::min(at + 1, count - 1); break;
    case vbKeyUp:
    case vbKeyLeft: to = std::max(at - 1, 0); break;
    case vbKeyHome: to = 0; break;
    case vbKeyEnd: to = count - 1; break;
    default: return;
  }
  // At either end the key does nothing more: on the last of 10 rows Down gives min(10, 9) = 9
  // again, and no ItemClick follows. A current row that is not selected goes on and is selected
  // again.
  if (to == at && current_ != nullptr && current_->selected_) return;
  auto item = items_.Item(to + 1);
  bool moved = false;
  ScrollTo(*item, moved);
  Select(item.get(), true);
}

void ListView::CharAction(int16_t keyAscii) {
  if (!editing_) return;
  if (keyAscii == 13 || keyAscii == 27)
    EndLabelEdit(keyAscii == 13);
  else if (keyAscii == 8)
    label_.Backspace();
  else if (keyAscii >= 32)
    label_.ReplaceSelection(std::string(1, static_cast<char>(keyAscii)));
}

bool ListView::OwnsKey(int16_t keyCode) const {
  return editing_ && (keyCode == vbKeyReturn || keyCode == vbKeyEscape || keyCode == vbKeyTab);
}

void ListView::FocusLeft() {
  // Leaving the row's editor keeps what was typed, as clicking elsewhere does.
  EndLabelEdit(true);
  // Runs after the edit has ended, so AfterLabelEdit comes before anything the base class does.
  Control::FocusLeft();
}

std::string ListView::ValueText() const {
  if (editing_) return label_.text;
  // A current row that is not selected counts as no value.
  return current_ != nullptr && current_->selected_ ? current_->text_ : std::string();
}

std::vector<std::string> ListView::ShownRows() const {
  std::vector<std::string> rows;
  if (view_ == lvwReport && !hide_headers_ && columns_.Count() > 0) {
    std::string header = "columns:";
    for (const auto& c : columns_.All())
      header.append(" \"").append(c->Text()).append("\" ").append(
          std::to_string(static_cast<int32_t>(c->Width())));
    rows.push_back(std::move(header));
  }
  for (const auto& item : items_.All()) {
    std::string row =
        "[" + item->Key() + "] \"" + (editing_ && item.get() == current_ ? label_.text : item->text_) + "\"";
    // One field for each column after the first, empty where nothing is stored: with 3 columns and
    // the single sub-item a, the row gets | "a" | "".
    if (view_ == lvwReport)
      for (int32_t i = 1; i < columns_.Count(); ++i) {
        auto s = static_cast<size_t>(i - 1);
        row += " | \"" + (s < item->sub_items_.size() ? item->sub_items_[s] : std::string()) + "\"";
      }
    if (!item->tag_.empty()) row += " tag=\"" + item->tag_ + "\"";
    if (item->fore_color_ != vbWindowText) row.append(" color=").append(ColorText(item->fore_color_));
    if (item->selected_) row += " selected";
    if (item.get() == current_) row += editing_ ? " editing" : " current";
    rows.push_back(std::move(row));
  }
  return rows;
}

void ListView::Reset() {
  Control::Reset();
  // Also resets current_, top_ and editing_, which is why they are not set below.
  items_.Clear();
  columns_.Clear();
  view_ = lvwIcon;
  label_edit_ = lvwAutomatic;
  hide_headers_ = false;
  icons_.reset();
  small_icons_.reset();
}

}  // namespace ui
