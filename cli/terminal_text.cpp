/*
 * Filters output bytes on their way to a terminal, replacing control characters with visible
 * escapes. Both overflow and xsputn feed Put, which may hold one byte back, in cr_ or lead_, until
 * the next byte decides its meaning. The destructor settles a byte still held at the end.
 */
#include "cli/terminal_text.h"

#include "platform/ui/describe.h"
#include "platform/vb/text.h"

namespace cli {

std::string ForTerminal(const std::string& text) {
  return vb::ToUtf8(vb::Replace(text, "\r\n", "\n"));
}

TerminalText::~TerminalText() {
  if (cr_) Escape('\r');
  if (lead_) to_.put('\xC2');
  to_.flush();
}

void TerminalText::Escape(unsigned char ch) {
  to_ << ui::ShownControl(static_cast<char>(ch));
}

void TerminalText::Put(unsigned char ch) {
  if (cr_) {
    cr_ = false;
    if (ch == '\n') {
      to_.write("\r\n", 2);
      return;
    }
    // A lone CR is escaped, then `ch` still takes the normal path below.
    Escape('\r');
  }
  if (lead_) {
    lead_ = false;
    // C2 9B is the control U+009B, so one escape replaces both bytes; C2 A9 is an ordinary
    // character and passes whole.
    if (ch >= 0x80 && ch <= 0x9F) {
      Escape(ch);
      return;
    }
    to_.put('\xC2');
  }
  if (ch == '\r')
    cr_ = true;
  else if (ch == 0xC2)
    lead_ = true;
  else if (ui::IsControl(static_cast<char>(ch)) && ch != '\n' && ch != '\t')
    Escape(ch);
  else
    to_.put(static_cast<char>(ch));
}

TerminalText::int_type TerminalText::overflow(int_type ch) {
  if (!traits_type::eq_int_type(ch, traits_type::eof()))
    Put(static_cast<unsigned char>(traits_type::to_char_type(ch)));
  return to_ ? traits_type::not_eof(ch) : traits_type::eof();
}

std::streamsize TerminalText::xsputn(const char* text, std::streamsize count) {
  std::streamsize plain = 0;  // a run that needs no look: written in one go
  for (std::streamsize i = 0; i < count; ++i) {
    const auto ch = static_cast<unsigned char>(text[i]);
    const bool special = ui::IsControl(static_cast<char>(ch)) || ch == 0xC2;
    // While a byte is held, even a plain one must go through Put, or it would overtake the held
    // byte.
    if (!special && !cr_ && !lead_) {
      ++plain;
      continue;
    }
    // The pending run goes out before Put writes, which keeps the bytes in order.
    to_.write(text + i - plain, plain);
    plain = 0;
    Put(ch);
  }
  to_.write(text + count - plain, plain);
  return to_ ? count : 0;
}

int TerminalText::sync() {
  // A held CR or lead byte stays held across a flush, since its successor may still come.
  to_.flush();
  return to_ ? 0 : -1;
}

}  // namespace cli
