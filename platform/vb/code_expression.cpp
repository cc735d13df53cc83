#include "platform/vb/code_expression.h"

#include "platform/vb/code_text.h"
#include "platform/vb/date.h"
#include "platform/vb/text.h"

namespace vb {

namespace {

class Reader {
 public:
  Reader(std::string_view text, const std::function<void(std::string_view)>& name) : s_(text), name_(name) {}

  bool Expression(int depth) {
    for (;;) {
      while (Unary()) {
      }
      if (!Operand(depth)) return false;
      if (!Binary()) return true;
    }
  }
  bool AtEnd() {
    Blanks();
    return s_.empty();
  }
  // The name of the first function called; "" when none is.
  std::string_view Call() const { return call_; }

 private:
  void Blanks() {
    while (!s_.empty() && IsBlankOrTab(s_.front())) s_.remove_prefix(1);
  }
  bool Symbol(std::string_view symbol) {
    if (s_.substr(0, symbol.size()) != symbol) return false;
    s_.remove_prefix(symbol.size());
    return true;
  }
  bool Unary() {
    Blanks();
    return Symbol("-") || Symbol("+") || TakeWord(s_, "Not");
  }
  bool Binary() {
    Blanks();
    for (std::string_view symbol : {"<=", ">=", "<>", "+", "-", "*", "/", "\\", "^", "&", "=", "<", ">"})
      if (Symbol(symbol)) return true;
    // Is compares objects, and no constant is one.
    for (std::string_view word : {"Mod", "And", "Or", "Xor", "Eqv", "Imp", "Like"})
      if (TakeWord(s_, word)) return true;
    return false;
  }
  bool Operand(int depth) {
    Blanks();
    if (s_.empty()) return false;
    const char c = s_.front();
    if (c == '(') {
      s_.remove_prefix(1);
      if (depth > 64 || !Expression(depth + 1)) return false;
      Blanks();
      return Symbol(")");
    }
    if (c == '"') {
      // "" inside a string is one quote.
      for (size_t i = 1; i < s_.size(); ++i)
        if (s_[i] == '"') {
          if (i + 1 < s_.size() && s_[i + 1] == '"') {
            ++i;
            continue;
          }
          s_.remove_prefix(i + 1);
          return true;
        }
      return false;
    }
    if (c == '#') {
      // A date literal holds a date VB reads: #1/31/2020#.
      const size_t end = s_.find('#', 1);
      if (end == std::string_view::npos || !IsDate(s_.substr(1, end - 1))) return false;
      s_.remove_prefix(end + 1);
      return true;
    }
    if (c == '&') return Radix();
    if (IsDigit(c) || c == '.') return Number();
    if (IsCharAlpha(c)) {
      std::string_view word = s_.substr(0, WordLength(s_));
      s_.remove_prefix(word.size());
      // A name qualified by its Enum or library (OrderState.osNew, VBA.vbCrLf) is its last part's.
      while (s_.size() > 1 && s_[0] == '.' && IsCharAlpha(s_[1])) {
        s_.remove_prefix(1);
        word = s_.substr(0, WordLength(s_));
        s_.remove_prefix(word.size());
      }
      TypeCharacter();
      size_t blanks = 0;
      while (blanks < s_.size() && IsBlankOrTab(s_[blanks])) ++blanks;
      if (blanks < s_.size() && s_[blanks] == '(') {
        if (call_.empty()) call_ = word;
        s_.remove_prefix(blanks + 1);
        return Arguments(depth);
      }
      if (name_) name_(word);
      return true;
    }
    return false;
  }
  // After a call's "(": its arguments, none or expressions apart by commas, and the ")".
  bool Arguments(int depth) {
    Blanks();
    if (Symbol(")")) return true;
    do {
      if (depth > 64 || !Expression(depth + 1)) return false;
      Blanks();
    } while (Symbol(","));
    return Symbol(")");
  }
  bool Radix() {
    if (s_.size() < 3) return false;
    const char kind = static_cast<char>(s_[1] | 0x20);
    if (kind != 'h' && kind != 'o') return false;
    size_t n = 2;
    while (n < s_.size() && (kind == 'h' ? IsHexDigit(s_[n]) : (s_[n] >= '0' && s_[n] <= '7'))) ++n;
    if (n == 2) return false;
    s_.remove_prefix(n);
    TypeCharacter();
    return true;
  }
  bool Number() {
    size_t n = 0, digits = 0;
    while (n < s_.size() && IsDigit(s_[n])) ++n, ++digits;
    if (n < s_.size() && s_[n] == '.') ++n;
    while (n < s_.size() && IsDigit(s_[n])) ++n, ++digits;
    if (digits == 0) return false;
    if (n < s_.size() && (s_[n] == 'E' || s_[n] == 'e' || s_[n] == 'D' || s_[n] == 'd')) {
      size_t e = n + 1;
      if (e < s_.size() && (s_[e] == '+' || s_[e] == '-')) ++e;
      if (e < s_.size() && IsDigit(s_[e])) {
        while (e < s_.size() && IsDigit(s_[e])) ++e;
        n = e;
      }
    }
    s_.remove_prefix(n);
    TypeCharacter();
    // A name may not follow a number without a blank or an operator between them.
    return s_.empty() || !IsNameChar(s_.front());
  }
  void TypeCharacter() {
    if (!s_.empty() && std::string_view("%&!#@$").find(s_.front()) != std::string_view::npos &&
        (s_.size() == 1 || !IsNameChar(s_[1])))
      s_.remove_prefix(1);
  }
  static bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

  std::string_view s_;
  const std::function<void(std::string_view)>& name_;
  std::string_view call_;
};

}  // namespace

bool ReadsAsConstantExpression(std::string_view text, const std::function<void(std::string_view)>& name,
                               std::string* call) {
  Reader reader(text, name);
  const bool reads = !reader.AtEnd() && reader.Expression(0) && reader.AtEnd();
  if (call) *call = std::string(reader.Call());
  return reads && reader.Call().empty();
}

}  // namespace vb
