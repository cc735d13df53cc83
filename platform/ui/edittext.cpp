#include "platform/ui/edittext.h"

#include <algorithm>

#include "platform/ui/keys.h"
#include "platform/vb/error.h"

namespace ui {

namespace {
int32_t Length(const std::string& s) {
  return static_cast<int32_t>(s.size());
}
}  // namespace

void EditText::SetSelStart(int32_t value) {
  selStart = std::clamp(value, 0, Length(text));
  selLength = 0;
}

void EditText::SetSelLength(int32_t value) {
  selLength = std::clamp(value, 0, Length(text) - selStart);
}

std::string EditText::SelText() const {
  return text.substr(static_cast<size_t>(selStart), static_cast<size_t>(selLength));
}

bool EditText::ReplaceSelection(const std::string& with) {
  if (selLength == 0 && with.empty()) return false;
  text.replace(static_cast<size_t>(selStart), static_cast<size_t>(selLength), with);
  selStart += Length(with);
  selLength = 0;
  return true;
}

bool EditText::Backspace() {
  if (selLength == 0) {
    if (selStart == 0) return false;
    --selStart;
    selLength = 1;
    // A line break goes as one.
    if (selStart > 0 && text[static_cast<size_t>(selStart)] == '\n' &&
        text[static_cast<size_t>(selStart) - 1] == '\r') {
      --selStart;
      selLength = 2;
    }
  }
  return ReplaceSelection({});
}

bool EditText::Delete() {
  if (selLength == 0) {
    if (selStart >= Length(text)) return false;
    selLength = text.compare(static_cast<size_t>(selStart), 2, "\r\n") == 0 ? 2 : 1;
  }
  return ReplaceSelection({});
}

void EditText::MoveCaret(int16_t keyCode, bool extend) {
  int32_t anchor = selStart, caret = selStart + selLength;
  int32_t to = caret;
  switch (keyCode) {
    case vbKeyLeft: to = extend ? caret - 1 : (selLength > 0 ? selStart : caret - 1); break;
    case vbKeyRight: to = extend ? caret + 1 : (selLength > 0 ? caret : caret + 1); break;
    case vbKeyHome: to = 0; break;
    case vbKeyEnd: to = Length(text); break;
    default: return;
  }
  to = std::clamp(to, 0, Length(text));
  if (!extend) {
    selStart = to;
    selLength = 0;
    return;
  }
  // The selection keeps its start; a caret before it selects backwards (VB reports it from the left).
  selStart = std::min(anchor, to);
  selLength = std::max(anchor, to) - selStart;
}

void EditText::Assign(std::string value) {
  text = std::move(value);
  selStart = 0;
  selLength = 0;
}

void EditText::CaretLine(int32_t& line, int32_t& column) const {
  auto caret = std::min(static_cast<size_t>(selStart + selLength), text.size());
  size_t lineStart = text.rfind('\n', caret == 0 ? 0 : caret - 1);
  lineStart = caret == 0 || lineStart == std::string::npos ? 0 : lineStart + 1;
  line = static_cast<int32_t>(
      std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(lineStart), '\n'));
  column = static_cast<int32_t>(caret - lineStart);
}

int32_t EditField::SelStart() const {
  TouchEdit();
  return edit_.selStart;
}
void EditField::SetSelStart(int32_t value) {
  TouchEdit();
  if (value < 0) vb::Raise(vb::errInvalidPropertyValue, "SelStart");
  edit_.SetSelStart(value);
}
int32_t EditField::SelLength() const {
  TouchEdit();
  return edit_.selLength;
}
void EditField::SetSelLength(int32_t value) {
  TouchEdit();
  if (value < 0) vb::Raise(vb::errInvalidPropertyValue, "SelLength");
  edit_.SetSelLength(value);
}
std::string EditField::SelText() const {
  TouchEdit();
  return edit_.SelText();
}

}  // namespace ui
