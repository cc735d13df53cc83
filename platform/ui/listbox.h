#pragma once
// ListBox and ComboBox. Setting ListIndex (or choosing an entry) raises Click; the list messages
// (LB_..., CB_...) act on the entries without raising events, as on Windows.
#include "platform/ui/control.h"
#include "platform/ui/edittext.h"
#include "platform/ui/list_entries.h"

namespace ui {

// What list boxes and combo boxes share: the entries and their members.
class ListControl : public Control {
 public:
  using Control::Control;
  std::string List(int32_t index) const;  // "" outside the list
  void SetList(int32_t index, std::string text);
  int32_t ListCount() const;
  int32_t ListIndex() const;
  virtual void SetListIndex(int32_t index);  // -1 to ListCount - 1, else 380
  int32_t ItemData(int32_t index) const;     // 381 outside the list
  void SetItemData(int32_t index, int32_t data);
  int32_t NewIndex() const;
  bool Sorted() const;
  void SetSorted(bool value);
  // AddItem text [, index]: an index past the end raises 5; without one a sorted list sorts it in.
  void AddItem(std::string text, int32_t index = -1);
  void RemoveItem(int32_t index);
  void Clear();
  std::vector<std::string> Choices() const override;

 protected:
  void Reset() override;
  void CopyTo(Control& element) const override;
  // The messages both kinds answer alike; false when the message is not a list message.
  int32_t ListMessage(const Message& m, bool combo, bool& handled);
  // Selects an entry: text and index follow; click raises Click.
  virtual void Select(int32_t index, bool click);
  int32_t Choose(const std::string& value) const;  // the entry a person names, or a clear error
  void MoveSelection(int16_t keyCode);
  void JumpTo(char c);

  ListEntries items_;
  int32_t list_index_ = -1;
  int32_t new_index_ = -1;
  bool sorted_ = false;
};

class ListBox : public ListControl {
 public:
  ListBox(Form& form, std::string name)
      : ListControl(form, std::move(name), "ListBox", "ThunderRT6ListBox") {}
  std::string Text() const;  // the selected entry's text
  int16_t MultiSelect() const;
  void SetMultiSelect(int16_t value);  // 0 none, 1 simple, 2 extended
  bool Selected(int32_t index) const;
  void SetSelected(int32_t index, bool value);
  int32_t SelCount() const;
  int32_t TopIndex() const;
  void SetTopIndex(int32_t value);

  std::string ValueText() const override;
  void UserSet(const std::string& value) override;
  int32_t WindowProc(const Message& message) override;
  // A person double-clicks an entry (the selected one when no text is given).
  void UserDblClick(const std::string& value) override;
  // Rows are one line of text high, from TopIndex down.
  std::pair<float, float> EntryPoint(const std::string& entry) const override;

 protected:
  void Reset() override;
  void Select(int32_t index, bool click) override;
  void KeyAction(int16_t keyCode, int16_t shift) override;
  void CharAction(int16_t keyAscii) override;
  void Pressed(const std::string& entry) override;
  int16_t multi_select_ = 0;
  int32_t top_index_ = 0;
};

enum ComboStyle : int16_t { vbComboDropdown = 0, vbComboSimple = 1, vbComboDropdownList = 2 };

class ComboBox : public ListControl, public EditField {
 public:
  ComboBox(Form& form, std::string name)
      : ListControl(form, std::move(name), "ComboBox", "ThunderRT6ComboBox") {}
  int16_t Style() const;
  void SetStyle(int16_t value);
  // Text: in a drop-down list (style 2) only an entry's text, else error 383.
  const std::string& Text() const;
  void SetText(std::string value);
  bool Locked() const;
  void SetLocked(bool value);
  void SetSelText(const std::string& value);
  void SetListIndex(int32_t index) override;

  Event<> Change;
  Event<> DropDown;

  std::string ValueText() const override { return edit_.text; }
  std::string WindowText() const override { return edit_.text; }
  void UserSet(const std::string& value) override;
  int32_t WindowProc(const Message& message) override;

 protected:
  void TouchEdit() const override { Touch(); }
  void Reset() override;
  void CopyTo(Control& element) const override;
  void Select(int32_t index, bool click) override;
  void KeyAction(int16_t keyCode, int16_t shift) override;
  void CharAction(int16_t keyAscii) override;
  void Type(const std::string& text);
  int16_t style_ = vbComboDropdown;
  bool locked_ = false;
};

}  // namespace ui
