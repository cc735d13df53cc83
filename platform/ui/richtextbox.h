#pragma once
// RichTextBox: an edit field whose characters each carry a colour and a bold flag, set through the
// selection (SelColor, SelBold). It sees Tab in KeyDown before the focus moves: KeyCode = 0 keeps the
// focus, and the Tab character then reaches KeyPress without being typed.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/control.h"
#include "platform/ui/edittext.h"
#include "platform/vb/variant.h"

namespace ui {

class RichTextBox : public Control, public EditField {
 public:
  RichTextBox(Form& form, std::string name)
      : Control(form, std::move(name), "RichTextBox", "RichTextWndClass") {}
  const std::string& Text() const;
  void SetText(std::string value);  // new text is black and not bold
  void SetSelText(const std::string& value);
  // The selection's colour and boldness; Null when it mixes several. An empty selection sets what
  // is typed next.
  vb::Variant SelColor() const;
  void SetSelColor(int32_t value);
  vb::Variant SelBold() const;
  void SetSelBold(bool value);
  bool Locked() const;
  void SetLocked(bool value);

  Event<> Change;

  void UserSet(const std::string& value) override;
  bool CaretPos(int32_t& x, int32_t& y) const override;
  bool OwnsKey(int16_t keyCode) const override { return keyCode == vbKeyTab; }
  // The text, one line a row, then the runs of colour or bold: "run 0+3 &H7F0000& bold".
  std::vector<std::string> ShownRows() const override;

 protected:
  struct CharFormat {
    int32_t color = 0;
    bool bold = false;
    bool operator==(const CharFormat&) const = default;
  };
  void TouchEdit() const override { Touch(); }
  void Reset() override;
  void KeyAction(int16_t keyCode, int16_t shift) override;
  void CharAction(int16_t keyAscii) override;
  // Puts text in place of the selection, in the format of the text it replaces or follows.
  void Replace(const std::string& with);
  // A deletion made by the edit field (Backspace, Delete): the formats follow it.
  void Deleted(size_t before);
  void Changed();
  // The format at the caret: what was set for typing, else that of the character before it.
  CharFormat AtCaret() const;
  template <class F>
  void Format(F&& apply);
  std::vector<CharFormat> formats_;
  CharFormat typing_;  // set at an empty selection: the format of what is typed next
  bool typing_set_ = false;
  bool locked_ = false;
};

}  // namespace ui
