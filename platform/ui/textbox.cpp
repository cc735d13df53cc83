#include "platform/ui/textbox.h"

#include "platform/ui/action.h"
#include "platform/vb/error.h"
#include "platform/win/clipboard.h"

namespace ui {

const std::string& TextBox::Text() const {
  Touch();
  return edit_.text;
}
void TextBox::SetText(std::string value) {
  Touch();
  bool changed = value != edit_.text;
  edit_.Assign(std::move(value));
  Changed(changed);
}
bool TextBox::MultiLine() const {
  Touch();
  return multi_line_;
}
void TextBox::SetMultiLine(bool value) {
  Touch();
  multi_line_ = value;
}
bool TextBox::Locked() const {
  Touch();
  return locked_;
}
void TextBox::SetLocked(bool value) {
  Touch();
  locked_ = value;
}
int32_t TextBox::MaxLength() const {
  Touch();
  return max_length_;
}
void TextBox::SetMaxLength(int32_t value) {
  Touch();
  if (value < 0) vb::Raise(vb::errInvalidPropertyValue, name_);
  max_length_ = value;
}
void TextBox::SetSelText(const std::string& value) {
  Touch();
  Changed(edit_.ReplaceSelection(value));
}

bool TextBox::CaretPos(int32_t& x, int32_t& y) const {
  int32_t line = 0, column = 0;
  edit_.CaretLine(line, column);
  CaretPixels(font_, line, column, x, y);
  return true;
}

void TextBox::Changed(bool changed) {
  if (changed && Live()) Change.Raise();
}

void TextBox::Type(const std::string& text) {
  if (locked_) return;
  std::string in = text;
  if (max_length_ > 0) {
    auto room = static_cast<int64_t>(max_length_) - static_cast<int64_t>(edit_.text.size()) + edit_.selLength;
    if (room <= 0) return;
    if (static_cast<int64_t>(in.size()) > room) in.resize(static_cast<size_t>(room));
  }
  Changed(edit_.ReplaceSelection(in));
}

void TextBox::UserSet(const std::string& value) {
  if (locked_) Refuse(vb::errInvalidCall, "The text box " + name_ + " is locked");
  // Select everything and type the new text over it: one Change.
  edit_.selStart = 0;
  edit_.selLength = static_cast<int32_t>(edit_.text.size());
  if (value.empty()) {
    Changed(edit_.ReplaceSelection({}));
    return;
  }
  Type(value);
}

void TextBox::KeyAction(int16_t keyCode, int16_t shift) {
  if (keyCode == vbKeyDelete) {
    if (!locked_) Changed(edit_.Delete());
    return;
  }
  edit_.MoveCaret(keyCode, (shift & vbShiftMask) != 0);
}

void TextBox::CharAction(int16_t keyAscii) {
  switch (keyAscii) {
    case 8:
      if (!locked_) Changed(edit_.Backspace());
      return;
    case 13:
      if (multi_line_) Type("\r\n");
      return;
    case 3:  // Ctrl+C
      if (edit_.selLength > 0) win::clipboard::SetText(edit_.SelText());
      return;
    case 24:  // Ctrl+X
      if (edit_.selLength > 0 && !locked_) {
        win::clipboard::SetText(edit_.SelText());
        Changed(edit_.ReplaceSelection({}));
      }
      return;
    case 22:  // Ctrl+V: a one-line box takes the text up to the first line break
      if (win::clipboard::GetFormat(win::vbCFText)) {
        std::string text = win::clipboard::GetText();
        Type(multi_line_ ? text : text.substr(0, text.find_first_of("\r\n")));
      }
      return;
    default:
      if (keyAscii >= 32 || keyAscii == 9) Type(std::string(1, static_cast<char>(keyAscii)));
  }
}

void TextBox::Reset() {
  Control::Reset();
  edit_ = EditText{};
  multi_line_ = locked_ = false;
  max_length_ = 0;
}

void TextBox::CopyTo(Control& element) const {
  Control::CopyTo(element);
  auto& box = static_cast<TextBox&>(element);
  box.edit_.text = edit_.text;
  box.multi_line_ = multi_line_;
  box.locked_ = locked_;
  box.max_length_ = max_length_;
}

}  // namespace ui
