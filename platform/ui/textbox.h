#pragma once
// TextBox: Change on every change of Text, from code as from typing; Locked and MaxLength bind typing only.
#include "platform/ui/control.h"
#include "platform/ui/edittext.h"

namespace ui {

class TextBox : public Control, public EditField {
 public:
  TextBox(Form& form, std::string name) : Control(form, std::move(name), "TextBox", "ThunderRT6TextBox") {}
  const std::string& Text() const;
  void SetText(std::string value);
  bool MultiLine() const;
  void SetMultiLine(bool value);
  bool Locked() const;
  void SetLocked(bool value);
  int32_t MaxLength() const;
  void SetMaxLength(int32_t value);
  void SetSelText(const std::string& value);

  Event<> Change;

  std::string ValueText() const override { return edit_.text; }
  std::string WindowText() const override { return edit_.text; }
  void UserSet(const std::string& value) override;
  // The caret at the end of the selection, from a fixed-pitch reading of the box's font.
  bool CaretPos(int32_t& x, int32_t& y) const override;

 protected:
  void TouchEdit() const override { Touch(); }
  void Reset() override;
  void CopyTo(Control& element) const override;
  void KeyAction(int16_t keyCode, int16_t shift) override;
  void CharAction(int16_t keyAscii) override;
  void Changed(bool changed);
  // Typing: the text goes in unless the box is locked or full.
  void Type(const std::string& text);
  bool multi_line_ = false;
  bool locked_ = false;
  int32_t max_length_ = 0;
};

}  // namespace ui
