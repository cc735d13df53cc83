#include "platform/vb/code_expression.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "platform/vb/code_text.h"
#include "platform/vb/convert.h"
#include "platform/vb/data_types.h"
#include "platform/vb/date.h"
#include "platform/vb/text.h"

namespace vb {

namespace {

using Kind = ConstantValue::Kind;
using Refusal = ConstantReading::Refusal;

ConstantValue NumberOf(std::optional<double> number, Kind kind = Kind::Number,
                       const DataType* type = nullptr) {
  ConstantValue v;
  v.kind = kind;
  v.number = number;
  v.type = type;
  return v;
}

// The whole-number type VB works the value out in as an operand: a truth value as an Integer, and with
// `fractions` (for \, Mod and the logical operators, which round their operands) a number with a fraction
// as a Long; nullptr when it is not known.
const DataType* WholeOf(const ConstantValue& v, bool fractions) {
  if (v.kind == Kind::Boolean) return DataTypeNamed("Integer");
  if (v.kind != Kind::Number || !v.type) return nullptr;
  if (v.type->kind == DataType::Kind::Whole) return v.type;
  return fractions && v.type->kind == DataType::Kind::Fraction ? DataTypeNamed("Long") : nullptr;
}

// The wider of two whole-number types (Byte, Integer, Long: kDataTypes holds them in that order).
const DataType* Wider(const DataType* a, const DataType* b) {
  return a < b ? b : a;
}

// The operators of one precedence level, lowest first: Imp Eqv Xor Or And, (Not), the comparisons,
// &, + -, Mod, \, * /, (unary - and +), ^.
enum Level {
  kImp,
  kEqv,
  kXor,
  kOr,
  kAnd,
  kNot,
  kCompare,
  kConcat,
  kAdd,
  kMod,
  kIntDivide,
  kMultiply,
  kNegate,
  kPower
};

class Reader {
 public:
  Reader(std::string_view text, const ConstantLookup* lookup,
         const std::function<void(std::string_view)>* name)
      : s_(text), lookup_(lookup), name_(name) {}

  ConstantValue Expression(int depth = 0) { return Operation(kImp, depth); }
  bool AtEnd() {
    Blanks();
    return s_.empty();
  }
  bool TakeTo() {
    Blanks();
    return TakeWord(s_, "To");
  }
  bool TakeComma() {
    Blanks();
    return Symbol(",");
  }
  bool Failed() const { return syntax_; }
  void Fail() { syntax_ = true; }
  // The reading of what was read so far.
  ConstantReading Reading(const ConstantValue& value) const {
    ConstantReading reading;
    reading.compound = compound_;
    if (syntax_) {
      reading.refusal = Refusal::Syntax;
    } else if (!call_.empty()) {
      reading.refusal = Refusal::Call;
      reading.what = call_;
    } else {
      reading.refusal = refusal_;
      reading.what = what_;
    }
    if (reading.refusal == Refusal::None) reading.value = value;
    return reading;
  }
  std::string_view Call() const { return call_; }
  std::string_view Rest() const { return s_; }

 private:
  void Blanks() {
    while (!s_.empty() && IsBlankOrTab(s_.front())) s_.remove_prefix(1);
  }
  bool Symbol(std::string_view symbol) {
    if (s_.substr(0, symbol.size()) != symbol) return false;
    s_.remove_prefix(symbol.size());
    return true;
  }
  void Refuse(Refusal refusal, std::string_view what = {}) {
    if (refusal_ != Refusal::None) return;
    refusal_ = refusal;
    what_ = std::string(what);
  }

  // The operator of the level that stands next, taken; "" when none does.
  std::string_view Operator(int level) {
    Blanks();
    auto symbols = [&](std::initializer_list<std::string_view> list) -> std::string_view {
      for (std::string_view symbol : list)
        if (Symbol(symbol)) return symbol;
      return {};
    };
    auto word = [&](std::string_view w) -> std::string_view {
      return TakeWord(s_, w) ? w : std::string_view();
    };
    switch (level) {
      case kImp: return word("Imp");
      case kEqv: return word("Eqv");
      case kXor: return word("Xor");
      case kOr: return word("Or");
      case kAnd: return word("And");
      // Is compares objects, and no constant is one.
      case kCompare: {
        const std::string_view symbol = symbols({"<=", ">=", "<>", "=", "<", ">"});
        return symbol.empty() ? word("Like") : symbol;
      }
      case kConcat: return symbols({"&"});
      case kAdd: return symbols({"+", "-"});
      case kMod: return word("Mod");
      case kIntDivide: return symbols({"\\"});
      case kMultiply: return symbols({"*", "/"});
      default: return {};
    }
  }

  ConstantValue Operation(int level, int depth) {
    if (syntax_) return {};
    if (level == kNot) {
      Blanks();
      if (TakeWord(s_, "Not")) {
        compound_ = true;
        return Logical(Operation(kNot, depth), std::nullopt, "Not");
      }
      return Operation(kCompare, depth);
    }
    if (level == kNegate) {
      Blanks();
      if (Symbol("-")) {
        compound_ = true;
        // Worked out as 0 minus it, the 0 an Integer: -200 * 200 is an Integer's.
        return Arithmetic(NumberOf(0, Kind::Number, DataTypeNamed("Integer")), Operation(kNegate, depth),
                          "-");
      }
      if (Symbol("+")) return Operation(kNegate, depth);
      return Operation(kPower, depth);
    }
    if (level == kPower) {
      ConstantValue left = Operand(depth);
      // Left to right, and the exponent may carry a sign: 2 ^ -1.
      while (!syntax_) {
        Blanks();
        if (!Symbol("^")) break;
        compound_ = true;
        left = Arithmetic(left, Operation(kNegate, depth), "^");
      }
      return left;
    }
    ConstantValue left = Operation(level + 1, depth);
    while (!syntax_) {
      const std::string_view op = Operator(level);
      if (op.empty()) break;
      compound_ = true;
      const ConstantValue right = Operation(level + 1, depth);
      left = Combine(left, right, op, level);
    }
    return left;
  }

  ConstantValue Operand(int depth) {
    Blanks();
    if (s_.empty()) return Syntax();
    const char c = s_.front();
    if (c == '(') {
      s_.remove_prefix(1);
      if (depth > 64) return Syntax();
      ConstantValue v = Expression(depth + 1);
      Blanks();
      if (!Symbol(")")) return Syntax();
      return v;
    }
    // A sign or Not after an operator: 1 + -2, 1 = Not 0.
    if (c == '-' || c == '+') return Operation(kNegate, depth);
    if (TakeWord(s_, "Not")) {
      compound_ = true;
      return Logical(Operation(kNot, depth), std::nullopt, "Not");
    }
    if (c == '"') return Text();
    if (c == '#') {
      // A date literal holds a date VB reads: #1/31/2020#, day 43861.
      const size_t end = s_.find('#', 1);
      if (end == std::string_view::npos || !IsDate(s_.substr(1, end - 1))) return Syntax();
      const double serial = CDate(s_.substr(1, end - 1)).serial;
      s_.remove_prefix(end + 1);
      return NumberOf(serial, Kind::Date);
    }
    if (c == '&') return Radix();
    if (IsDigit(c) || c == '.') return Number();
    if (IsCharAlpha(c)) return Name(depth);
    return Syntax();
  }

  ConstantValue Syntax() {
    syntax_ = true;
    return {};
  }

  ConstantValue Text() {
    std::string text;
    // "" inside a string is one quote.
    for (size_t i = 1; i < s_.size(); ++i) {
      if (s_[i] != '"') {
        text += s_[i];
        continue;
      }
      if (i + 1 < s_.size() && s_[i + 1] == '"') {
        text += '"';
        ++i;
        continue;
      }
      s_.remove_prefix(i + 1);
      ConstantValue v;
      v.kind = Kind::Text;
      v.text = std::move(text);
      return v;
    }
    return Syntax();
  }

  ConstantValue Name(int depth) {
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
      Arguments(depth);
      return {};
    }
    if (TextEquals(word, "True") || TextEquals(word, "False"))
      return NumberOf(TextEquals(word, "True") ? -1.0 : 0.0, Kind::Boolean, DataTypeNamed("Boolean"));
    if (name_ && *name_) (*name_)(word);
    if (!lookup_ || !*lookup_) return {};
    if (auto value = (*lookup_)(word)) return *value;
    Refuse(Refusal::NotConstant, word);
    return {};
  }

  // After a call's "(": its arguments, none or expressions apart by commas, and the ")".
  void Arguments(int depth) {
    Blanks();
    if (Symbol(")")) return;
    do {
      if (depth > 64) {
        Syntax();
        return;
      }
      Expression(depth + 1);
      if (syntax_) return;
      Blanks();
    } while (Symbol(","));
    if (!Symbol(")")) Syntax();
  }

  ConstantValue Radix() {
    if (s_.size() < 3) return Syntax();
    const char kind = static_cast<char>(s_[1] | 0x20);
    if (kind != 'h' && kind != 'o') return Syntax();
    const std::string_view literal = s_;
    size_t n = 2;
    uint64_t bits = 0;
    bool overflow = false;
    for (; n < s_.size(); ++n) {
      const char d = static_cast<char>(s_[n] | 0x20);
      int digit = -1;
      if (d >= '0' && d <= '9') digit = d - '0';
      if (kind == 'h' && d >= 'a' && d <= 'f') digit = d - 'a' + 10;
      if (digit < 0 || (kind == 'o' && digit > 7)) break;
      bits = bits * (kind == 'h' ? 16 : 8) + static_cast<uint64_t>(digit);
      if (bits > 0xFFFFFFFFull) {
        overflow = true;
        bits = 0;
      }
    }
    if (n == 2) return Syntax();
    s_.remove_prefix(n);
    const char type = TypeCharacter();
    const std::string_view text = literal.substr(0, literal.size() - s_.size());
    // Up to &HFFFF an Integer unless it says Long, its bits read with their sign; beyond, a Long.
    if (overflow || (type == '%' && bits > 0xFFFF)) {
      Refuse(Refusal::Overflow, text);
      return NumberOf(std::nullopt);
    }
    if (bits <= 0xFFFF && type != '&')
      return NumberOf(static_cast<int16_t>(static_cast<uint16_t>(bits)), Kind::Number,
                      DataTypeNamed("Integer"));
    return NumberOf(static_cast<int32_t>(static_cast<uint32_t>(bits)), Kind::Number, DataTypeNamed("Long"));
  }

  ConstantValue Number() {
    size_t n = 0, digits = 0;
    while (n < s_.size() && IsDigit(s_[n])) ++n, ++digits;
    if (n < s_.size() && s_[n] == '.') ++n;
    while (n < s_.size() && IsDigit(s_[n])) ++n, ++digits;
    if (digits == 0) return Syntax();
    std::string clean(s_.substr(0, n));
    if (n < s_.size() && (s_[n] == 'E' || s_[n] == 'e' || s_[n] == 'D' || s_[n] == 'd')) {
      size_t e = n + 1;
      if (e < s_.size() && (s_[e] == '+' || s_[e] == '-')) ++e;
      if (e < s_.size() && IsDigit(s_[e])) {
        while (e < s_.size() && IsDigit(s_[e])) ++e;
        clean += 'E';
        clean += s_.substr(n + 1, e - n - 1);
        n = e;
      }
    }
    const std::string_view literal = s_;
    s_.remove_prefix(n);
    const char type = TypeCharacter();
    const std::string_view text = literal.substr(0, literal.size() - s_.size());
    // A name may not follow a number without a blank or an operator between them.
    if (!s_.empty() && IsNameChar(s_.front())) return Syntax();
    const double value = std::strtod(clean.c_str(), nullptr);
    const DataType* typed = DataTypeOf(type);
    if (!std::isfinite(value) || (typed && !typed->Fits(value))) {
      Refuse(Refusal::Overflow, text);
      return NumberOf(std::nullopt);
    }
    // Without a type character, a whole number is the first of Integer and Long it fits, else a Double.
    if (!typed) {
      const bool whole = clean.find_first_of(".E") == std::string::npos;
      typed = DataTypeNamed(whole && value <= 32767        ? "Integer"
                            : whole && value <= 2147483647 ? "Long"
                                                           : "Double");
    }
    return NumberOf(value, Kind::Number, typed);
  }

  // A type-declaration character after a literal or a name: returned, or '\0'.
  char TypeCharacter() {
    if (!s_.empty() && DataTypeOf(s_.front()) && (s_.size() == 1 || !IsNameChar(s_[1]))) {
      const char c = s_.front();
      s_.remove_prefix(1);
      return c;
    }
    return '\0';
  }

  // A text operand of an arithmetic or logical operator: its number when it reads as one; "Type
  // mismatch" when it is known and does not.
  std::optional<ConstantValue> AsNumber(const ConstantValue& v) {
    if (v.kind != Kind::Text) return v;
    if (!v.text) return NumberOf(std::nullopt);
    double number = 0;
    if (IsNumeric(*v.text)) {
      number = CDbl(*v.text);
      return NumberOf(number);
    }
    Refuse(Refusal::TypeMismatch, "\"" + *v.text + "\"");
    return std::nullopt;
  }

  ConstantValue Arithmetic(const ConstantValue& a, const ConstantValue& b, std::string_view op) {
    const auto x = AsNumber(a), y = AsNumber(b);
    if (!x || !y) return NumberOf(std::nullopt);
    // A date and a number of days make a date.
    const Kind kind = (op == "+" || op == "-") && (x->kind == Kind::Date) != (y->kind == Kind::Date)
                          ? Kind::Date
                          : Kind::Number;
    if (kind == Kind::Date && (x->kind == Kind::Any || y->kind == Kind::Any))
      return NumberOf(std::nullopt, kind);
    if (x->kind == Kind::Any || y->kind == Kind::Any) return {};
    // Whole numbers are added, taken away, multiplied and divided by \ or Mod in the wider of their types.
    const bool rounds = op == "\\" || op == "Mod";
    const DataType* type = nullptr;
    if (kind == Kind::Number && op != "/" && op != "^")
      if (const DataType* s = WholeOf(*x, rounds), *t = WholeOf(*y, rounds); s && t) type = Wider(s, t);
    if (!x->number || !y->number) return NumberOf(std::nullopt, kind, type);
    const double p = *x->number, q = *y->number;
    if (rounds && !RoundsToLong(p, q)) return NumberOf(std::nullopt);
    if ((op == "/" || op == "\\" || op == "Mod") && (op == "/" ? q == 0 : std::nearbyint(q) == 0)) {
      Refuse(Refusal::DivisionByZero);
      return NumberOf(std::nullopt);
    }
    double r = 0;
    if (op == "+") r = p + q;
    if (op == "-") r = p - q;
    if (op == "*") r = p * q;
    if (op == "/") r = p / q;
    if (op == "\\") r = std::trunc(std::nearbyint(p) / std::nearbyint(q));
    if (op == "Mod") r = std::fmod(std::nearbyint(p), std::nearbyint(q));
    if (op == "^") r = std::pow(p, q);
    if (!std::isfinite(r) || (kind == Kind::Date && !DataTypeNamed("Date")->Fits(r))) {
      Refuse(Refusal::Overflow);
      return NumberOf(std::nullopt);
    }
    if (type && !type->Fits(r)) {
      Refuse(Refusal::Overflow, type->name);
      return NumberOf(std::nullopt);
    }
    return NumberOf(r, kind, type);
  }

  // Whether both operands of \, Mod or a logical operator round to a Long, the widest whole number VB
  // has: "Overflow" when not.
  bool RoundsToLong(double p, double q) {
    const DataType* whole = DataTypeNamed("Long");
    if (whole->Fits(p) && whole->Fits(q)) return true;
    Refuse(Refusal::Overflow, whole->name);
    return false;
  }

  ConstantValue Logical(const ConstantValue& a, const std::optional<ConstantValue>& b, std::string_view op) {
    const auto x = AsNumber(a);
    const auto y = b ? AsNumber(*b) : std::optional<ConstantValue>(NumberOf(0, Kind::Boolean));
    if (!x || !y) return NumberOf(std::nullopt);
    if (x->kind == Kind::Any || y->kind == Kind::Any) return {};
    const Kind kind = x->kind == Kind::Boolean && y->kind == Kind::Boolean ? Kind::Boolean : Kind::Number;
    const DataType *s = WholeOf(*x, true), *t = WholeOf(*y, true);
    const DataType* type = kind == Kind::Boolean ? DataTypeNamed("Boolean") : s && t ? Wider(s, t) : nullptr;
    if (!x->number || !y->number) return NumberOf(std::nullopt, kind, type);
    if (!RoundsToLong(*x->number, *y->number)) return NumberOf(std::nullopt);
    const auto p = static_cast<int64_t>(std::nearbyint(*x->number));
    const auto q = static_cast<int64_t>(std::nearbyint(*y->number));
    int64_t r = 0;
    if (op == "Not") r = ~p;
    if (op == "And") r = p & q;
    if (op == "Or") r = p | q;
    if (op == "Xor") r = p ^ q;
    if (op == "Eqv") r = ~(p ^ q);
    if (op == "Imp") r = ~p | q;
    return NumberOf(static_cast<double>(r), kind, type);
  }

  ConstantValue Combine(const ConstantValue& a, const ConstantValue& b, std::string_view op, int level) {
    // A text and a value of a kind not known (a constant of no type) may be joined by "+" as well.
    const auto textual = [](const ConstantValue& v) { return v.kind == Kind::Text || v.kind == Kind::Any; };
    if (level == kConcat ||
        (op == "+" && (a.kind == Kind::Text || b.kind == Kind::Text) && textual(a) && textual(b))) {
      ConstantValue v;
      v.kind = Kind::Text;
      if (a.kind == Kind::Text && b.kind == Kind::Text && a.text && b.text) v.text = *a.text + *b.text;
      return v;
    }
    if (level == kCompare) return NumberOf(std::nullopt, Kind::Boolean, DataTypeNamed("Boolean"));
    if (level <= kAnd) return Logical(a, b, op);
    return Arithmetic(a, b, op);
  }

  std::string_view s_;
  const ConstantLookup* lookup_;
  const std::function<void(std::string_view)>* name_;
  bool syntax_ = false;
  bool compound_ = false;
  Refusal refusal_ = Refusal::None;
  std::string what_;
  std::string_view call_;
};

// VB's message for what the reading refuses.
std::string BoundMessage(const ConstantReading& reading) {
  switch (reading.refusal) {
    case Refusal::None: return {};
    case Refusal::Syntax: return "Syntax error";
    case Refusal::Call:
    case Refusal::NotConstant: return "Constant expression required";
    case Refusal::Overflow: return "Overflow";
    case Refusal::TypeMismatch: return "Type mismatch";
    case Refusal::DivisionByZero: return "Division by zero";
  }
  return {};
}

// A bound's whole number, or VB's message for why it is none.
std::string BoundRefusal(const ConstantReading& reading, std::optional<double>& number) {
  number.reset();
  if (std::string message = BoundMessage(reading); !message.empty()) return message;
  const ConstantValue& v = reading.value;
  if (v.kind == Kind::Text && v.text && !IsNumeric(*v.text)) return "Type mismatch";
  if (v.kind == Kind::Date) return {};
  if (const std::string refusal = ConstantTypeRefusal(v, "Long"); !refusal.empty()) return refusal;
  if (v.kind == Kind::Text && v.text) number = std::nearbyint(CDbl(*v.text));
  if (v.kind == Kind::Number || v.kind == Kind::Boolean)
    if (v.number) number = std::nearbyint(*v.number);
  return {};
}

}  // namespace

ConstantReading ReadConstantExpression(std::string_view text, const ConstantLookup& lookup) {
  Reader reader(text, &lookup, nullptr);
  if (reader.AtEnd()) reader.Fail();
  const ConstantValue value = reader.Failed() ? ConstantValue{} : reader.Expression();
  if (!reader.AtEnd()) reader.Fail();
  return reader.Reading(value);
}

std::string ConstantTypeRefusal(const ConstantValue& value, std::string_view type) {
  const DataType* data = DataTypeNamed(TrimBlanks(type));
  if (!data || data->kind == DataType::Kind::Text) return {};
  std::optional<double> number = value.number;
  if (value.kind == Kind::Text) {
    // A text of a number converts; one VB cannot read as the type is refused. One nobody knows is
    // left to VB.
    if (!value.text) return {};
    const std::string word = Trim(*value.text);
    if (data->kind == DataType::Kind::Truth && (TextEquals(word, "True") || TextEquals(word, "False")))
      return {};
    if (data->kind == DataType::Kind::Date && IsDate(word)) return {};
    if (!IsNumeric(word)) return "Type mismatch";
    number = CDbl(word);
  }
  // A date is its day number: #1/31/2020# overflows a Byte.
  if (value.kind == Kind::Any || !number) return {};
  return data->Fits(*number) ? std::string() : "Overflow";
}

bool ReadsAsConstantExpression(std::string_view text, const std::function<void(std::string_view)>& name,
                               std::string* call) {
  Reader reader(text, nullptr, &name);
  bool reads = !reader.AtEnd();
  if (reads) {
    reader.Expression();
    reads = !reader.Failed() && reader.AtEnd();
  }
  if (call) *call = std::string(reader.Call());
  return reads && reader.Call().empty();
}

std::optional<BoundsRefusal> ArrayBoundsRefusal(std::string_view dimensions, const ConstantLookup& lookup) {
  Reader reader(dimensions, &lookup, nullptr);
  if (reader.AtEnd()) return std::nullopt;
  do {
    reader.AtEnd();
    const std::string_view start = reader.Rest();
    std::optional<double> low, high;
    std::string message = BoundRefusal(reader.Reading(reader.Expression()), low);
    if (message.empty() && reader.TakeTo()) {
      message = BoundRefusal(reader.Reading(reader.Expression()), high);
    } else if (message.empty()) {
      // A bound alone is the upper one, above the base of 0 or 1.
      high = low;
      if (high) low = 0;
    }
    if (message.empty() && low && high && *low > *high) message = "Range has no values";
    if (!message.empty())
      return BoundsRefusal{message,
                           std::string(TrimBlanks(start.substr(0, start.size() - reader.Rest().size())))};
  } while (reader.TakeComma());
  if (!reader.AtEnd()) return BoundsRefusal{"Syntax error", std::string(TrimBlanks(reader.Rest()))};
  return std::nullopt;
}

std::optional<BoundsRefusal> FixedLengthRefusal(std::string_view length, const ConstantLookup& lookup) {
  std::optional<double> number;
  std::string message = BoundRefusal(ReadConstantExpression(length, lookup), number);
  if (message.empty() && number && (*number < 1 || *number > kMaxFixedLength))
    message = "Invalid length for fixed-length string";
  if (message.empty()) return std::nullopt;
  return BoundsRefusal{message, std::string(TrimBlanks(length))};
}

}  // namespace vb
