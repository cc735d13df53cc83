#include "platform/ui/richtextbox.h"

#include <algorithm>

#include "platform/ui/action.h"
#include "platform/ui/form.h"
#include "platform/vb/error.h"

namespace ui {

namespace {
using Offset = std::vector<int>::difference_type;
}

const std::string& RichTextBox::Text() const {
  Touch();
  return edit_.text;
}

void RichTextBox::SetText(std::string value) {
  Touch();
  bool changed = value != edit_.text;
  formats_.assign(value.size(), CharFormat{});
  typing_ = CharFormat{};
  typing_set_ = false;
  edit_.Assign(std::move(value));
  Painted();
  if (changed) Changed();
}

void RichTextBox::SetSelText(const std::string& value) {
  Touch();
  Replace(value);
}

void RichTextBox::Replace(const std::string& with) {
  if (edit_.selLength == 0 && with.empty()) return;
  auto start = static_cast<size_t>(edit_.selStart);
  CharFormat format = edit_.selLength > 0 ? formats_[start] : AtCaret();
  typing_set_ = false;
  auto from = formats_.begin() + static_cast<Offset>(start);
  if (with.size() == static_cast<size_t>(edit_.selLength)) {
    // A change of letter case, word by word over a long text: nothing after it moves.
    std::fill(from, from + edit_.selLength, format);
  } else {
    formats_.erase(from, from + edit_.selLength);
    formats_.insert(formats_.begin() + static_cast<Offset>(start), with.size(), format);
  }
  edit_.ReplaceSelection(with);
  Painted();
  Changed();
}

RichTextBox::CharFormat RichTextBox::AtCaret() const {
  if (typing_set_) return typing_;
  return edit_.selStart > 0 ? formats_[static_cast<size_t>(edit_.selStart - 1)] : CharFormat{};
}

void RichTextBox::Deleted(size_t before) {
  size_t gone = before - edit_.text.size();
  if (gone == 0) return;
  auto start = formats_.begin() + edit_.selStart;
  formats_.erase(start, start + static_cast<Offset>(gone));
  Painted();
  Changed();
}

void RichTextBox::Changed() {
  if (Live()) Change.Raise();
}

template <class F>
void RichTextBox::Format(F&& apply) {
  Touch();
  if (edit_.selLength == 0) {
    apply(typing_);
    typing_set_ = true;
    return;
  }
  for (int32_t i = edit_.selStart; i < edit_.selStart + edit_.selLength; ++i)
    apply(formats_[static_cast<size_t>(i)]);
  Painted();
}

vb::Variant RichTextBox::SelColor() const {
  Touch();
  if (edit_.selLength == 0) return AtCaret().color;
  int32_t color = formats_[static_cast<size_t>(edit_.selStart)].color;
  for (int32_t i = edit_.selStart; i < edit_.selStart + edit_.selLength; ++i)
    if (formats_[static_cast<size_t>(i)].color != color) return vb::Variant::Null();
  return color;
}
void RichTextBox::SetSelColor(int32_t value) {
  Format([value](CharFormat& f) { f.color = value; });
}
vb::Variant RichTextBox::SelBold() const {
  Touch();
  if (edit_.selLength == 0) return AtCaret().bold;
  bool bold = formats_[static_cast<size_t>(edit_.selStart)].bold;
  for (int32_t i = edit_.selStart; i < edit_.selStart + edit_.selLength; ++i)
    if (formats_[static_cast<size_t>(i)].bold != bold) return vb::Variant::Null();
  return bold;
}
void RichTextBox::SetSelBold(bool value) {
  Format([value](CharFormat& f) { f.bold = value; });
}
bool RichTextBox::Locked() const {
  Touch();
  return locked_;
}
void RichTextBox::SetLocked(bool value) {
  Touch();
  locked_ = value;
}

void RichTextBox::UserSet(const std::string& value) {
  if (locked_) Refuse(vb::errInvalidCall, "The rich text box " + name_ + " is locked");
  edit_.selStart = 0;
  edit_.selLength = static_cast<int32_t>(edit_.text.size());
  Replace(value);
}

bool RichTextBox::CaretPos(int32_t& x, int32_t& y) const {
  int32_t line = 0, column = 0;
  edit_.CaretLine(line, column);
  CaretPixels(font_, line, column, x, y);
  return true;
}

void RichTextBox::KeyAction(int16_t keyCode, int16_t shift) {
  if (keyCode == vbKeyTab) {
    // Not swallowed in KeyDown: the focus moves on, as from any other control.
    if ((shift & (vbCtrlMask | vbAltMask)) != 0 || form_ == nullptr) return;
    Control* next = form_->NextInTabOrder(this, (shift & vbShiftMask) != 0);
    if (next != nullptr && next != this) form_->MoveFocus(next);
    return;
  }
  if (keyCode == vbKeyDelete) {
    if (locked_) return;
    size_t before = edit_.text.size();
    if (edit_.selLength == 0 && edit_.selStart < static_cast<int32_t>(before)) {
      edit_.Delete();
      Deleted(before);
    } else if (edit_.selLength > 0) {
      Replace({});
    }
    return;
  }
  edit_.MoveCaret(keyCode, (shift & vbShiftMask) != 0);
}

void RichTextBox::CharAction(int16_t keyAscii) {
  if (locked_ || keyAscii == 9) return;
  if (keyAscii == 8) {
    if (edit_.selLength > 0) {
      Replace({});
      return;
    }
    size_t before = edit_.text.size();
    edit_.Backspace();
    Deleted(before);
    return;
  }
  if (keyAscii == 13)
    Replace("\r\n");
  else if (keyAscii >= 32)
    Replace(std::string(1, static_cast<char>(keyAscii)));
}

std::vector<std::string> RichTextBox::ShownRows() const {
  std::vector<std::string> rows;
  size_t start = 0;
  const std::string& text = edit_.text;
  while (start <= text.size() && !text.empty()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    size_t length = end - start;
    if (length > 0 && text[end - 1] == '\r') --length;
    rows.push_back("| " + text.substr(start, length));
    start = end + 1;
  }
  for (size_t i = 0; i < formats_.size();) {
    size_t j = i;
    while (j < formats_.size() && formats_[j] == formats_[i]) ++j;
    if (formats_[i].color != 0 || formats_[i].bold) {
      std::string run = "run ";
      run.append(std::to_string(i)).append("+").append(std::to_string(j - i));
      if (formats_[i].color != 0) run.append(" ").append(ColorText(formats_[i].color));
      if (formats_[i].bold) run += " bold";
      rows.push_back(std::move(run));
    }
    i = j;
  }
  return rows;
}

void RichTextBox::Reset() {
  Control::Reset();
  edit_ = EditText{};
  formats_.clear();
  typing_ = CharFormat{};
  typing_set_ = false;
  locked_ = false;
}

}  // namespace ui
