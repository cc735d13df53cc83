#pragma once
// ListView: rows with keys (compared with case), texts, tags, colours and sub-items under column
// headers, shown as icons or as a report. A person's click on a row raises ItemClick, then Click; a
// click on empty space raises Click alone. The selected row (Selected) and the current row
// (SelectedItem) are kept apart, as the control keeps them: a row unselected stays current. A
// right-button press leaves the selection where it is.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/control.h"
#include "platform/ui/edittext.h"
#include "platform/ui/imagelist.h"
#include "platform/ui/keyed_list.h"

namespace ui {

enum ListViewConstants : int16_t { lvwIcon = 0, lvwSmallIcon = 1, lvwList = 2, lvwReport = 3 };
enum ListLabelEditConstants : int16_t { lvwAutomatic = 0, lvwManual = 1 };

class ListView;

class ColumnHeader : public KeyedItem, public std::enable_shared_from_this<ColumnHeader> {
 public:
  const std::string& Text() const noexcept { return text_; }
  void SetText(std::string value) { text_ = std::move(value); }
  float Width() const noexcept { return width_; }
  void SetWidth(float value);
  const std::string& Tag() const noexcept { return tag_; }
  void SetTag(std::string value) { tag_ = std::move(value); }

 private:
  friend class ColumnHeaders;
  std::string text_, tag_;
  float width_ = 1440;
};

class ColumnHeaders : public KeyedList<ColumnHeader> {
 public:
  explicit ColumnHeaders(ListView& view) : view_(view) {}
  // Add([index], [key], [text], [width]): a column 1440 twips wide unless a width is given.
  std::shared_ptr<ColumnHeader> Add(int32_t index = 0, std::string key = {}, std::string text = {},
                                    float width = -1);
  void Remove(const vb::Variant& indexOrKey);
  void Clear() { KeyedListBase::Clear(); }

 private:
  ListView& view_;
};

class ListItem : public KeyedItem, public std::enable_shared_from_this<ListItem> {
 public:
  const std::string& Text() const noexcept { return text_; }
  void SetText(std::string value) { text_ = std::move(value); }
  void SetKey(std::string value);
  const std::string& Tag() const noexcept { return tag_; }
  void SetTag(std::string value) { tag_ = std::move(value); }
  int32_t ForeColor() const noexcept { return fore_color_; }
  void SetForeColor(int32_t value) { fore_color_ = value; }
  const vb::Variant& Icon() const noexcept { return icon_; }
  void SetIcon(const vb::Variant& value);
  const vb::Variant& SmallIcon() const noexcept { return small_icon_; }
  void SetSmallIcon(const vb::Variant& value);
  // SubItems(n), n from 1 to the number of columns less one (380 outside).
  std::string SubItems(int32_t index) const;
  void SetSubItems(int32_t index, std::string value);
  bool Selected() const noexcept { return selected_; }
  void SetSelected(bool value);
  // Scrolls the row into view; True when it moved.
  bool EnsureVisible();

 private:
  friend class ListView;
  friend class ListItems;
  void CheckSubItem(int32_t index) const;
  ListView* view_ = nullptr;
  std::string text_, tag_;
  std::vector<std::string> sub_items_;
  vb::Variant icon_, small_icon_;
  int32_t fore_color_ = vbWindowText;
  bool selected_ = false;
};

class ListItems : public KeyedList<ListItem> {
 public:
  explicit ListItems(ListView& view) : view_(view) {}
  // Add([index], [key], [text], [icon], [smallIcon]): icons of the Icons and SmallIcons lists.
  std::shared_ptr<ListItem> Add(int32_t index = 0, std::string key = {}, std::string text = {},
                                const vb::Variant& icon = {}, const vb::Variant& smallIcon = {});
  void Remove(const vb::Variant& indexOrKey);
  void Clear();

 private:
  friend class ListItem;
  friend class ListView;
  ListView& view_;
};

class ListView : public Control {
 public:
  ListView(Form& form, std::string name) : Control(form, std::move(name), "ListView", "ListView20WndClass") {}
  ~ListView() override;

  int16_t View() const;
  void SetView(int16_t value);
  bool HideColumnHeaders() const;
  void SetHideColumnHeaders(bool value);
  ui::ColumnHeaders& ColumnHeaders();
  ui::ListItems& ListItems();
  // The current row; Nothing when there is none. Setting it selects the row.
  std::shared_ptr<ListItem> SelectedItem() const;
  void SetSelectedItem(const std::shared_ptr<ListItem>& item);
  std::shared_ptr<ImageList> Icons() const;
  void SetIcons(std::shared_ptr<ImageList> value);  // Nothing detaches the list
  std::shared_ptr<ImageList> SmallIcons() const;
  void SetSmallIcons(std::shared_ptr<ImageList> value);
  int16_t LabelEdit() const;
  void SetLabelEdit(int16_t value);
  // The person now types the current row's new text: Enter ends it with AfterLabelEdit, Esc drops it.
  void StartLabelEdit();
  bool Editing() const noexcept { return editing_; }
  // The row at a point (twips inside the control), or Nothing for empty space.
  std::shared_ptr<ListItem> HitTest(float x, float y) const;

  Event<std::shared_ptr<ListItem>> ItemClick;
  Event<int16_t&, std::string&> AfterLabelEdit;  // Cancel, NewString

  std::string ValueText() const override;
  // A person clicks the row with this key (or, failing that, this text).
  void UserSet(const std::string& row) override;
  // A person double-clicks a row, or empty space when none is named.
  void UserDblClick(const std::string& row) override;
  void UserRightClick(const std::string& row) override;
  std::pair<float, float> EntryPoint(const std::string& row) const override;
  // The column headers when shown, then one line a row: key, text, sub-items, tag, colour, selection.
  std::vector<std::string> ShownRows() const override;
  // While a row's text is being edited, Enter, Esc and Tab belong to the editor.
  bool OwnsKey(int16_t keyCode) const override;

 protected:
  friend class ListItem;
  friend class ui::ListItems;
  friend class ui::ColumnHeaders;
  void Reset() override;
  void KeyAction(int16_t keyCode, int16_t shift) override;
  void CharAction(int16_t keyAscii) override;
  void FocusLeft() override;
  void Select(ListItem* item, bool click);
  void EndLabelEdit(bool keep);
  ListItem& Row(const std::string& row) const;  // a person's row by key or text, or a clear error
  int32_t RowHeight() const;
  int32_t HeaderHeight() const;
  int32_t RowsInView() const;
  void ScrollTo(const ListItem& item, bool& moved);

  ui::ColumnHeaders columns_{*this};
  ui::ListItems items_{*this};
  ListItem* current_ = nullptr;
  int32_t top_ = 0;  // the first row in view, from 0
  int16_t view_ = lvwIcon;
  int16_t label_edit_ = lvwAutomatic;
  bool hide_headers_ = false;
  bool editing_ = false;
  EditText label_;
  std::shared_ptr<ImageList> icons_, small_icons_;
};

}  // namespace ui
