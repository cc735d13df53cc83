/*
 * Turns the text of a type library description into a LibraryData, or raises an error at the first
 * thing it cannot accept. Parser cuts the text into lines and wraps each in a LineReader, which
 * hands out one token at a time. A header line opens a type and the lines after it become that
 * type's members until "end"; current_ tells the two states apart. Constants and type numbers
 * gather in two maps on the way. A constant must be described before the line that uses it, but a
 * type may be named before its description, because type names are checked after the last line.
 */
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/com/typelib_data.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace com {

// Walks the types in order and returns the first match, so the number is an index into types; -1
// when no type has the name.
int32_t LibraryData::TypeNumber(std::string_view name) const {
  for (size_t i = 0; i < types.size(); ++i)
    if (vb::TextEquals(types[i].name, name)) return static_cast<int32_t>(i);
  return -1;
}

namespace {

constexpr std::string_view kSource = "com.TypeLibInfo";

// Descriptions are ASCII: the run time's character classes are not asked.
constexpr bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
constexpr bool IsAlpha(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
// What may follow in a number (letters for &H and exponents) and in a name, by byte.
enum : uint8_t { kInNumber = 1, kInName = 2 };
constexpr std::array<uint8_t, 256> kFollows = [] {
  std::array<uint8_t, 256> table{};
  for (int c = 0; c < 256; ++c) {
    const char ch = static_cast<char>(c);
    if (IsDigit(ch) || IsAlpha(ch) || ch == '.') table[static_cast<size_t>(c)] = kInNumber | kInName;
    if (ch == '_' || ch == '$') table[static_cast<size_t>(c)] = kInName;
  }
  return table;
}();

// A token is a view of its line: a text keeps its quotes and doubled quotes until Value() asks.
struct Token {
  enum Kind { Word, Number, Text, Punct, End } kind = End;
  std::string_view text;

  // A text's value: the quotes taken off, "" read as one quote.
  std::string Value() const {
    if (kind != Text) return std::string(text);
    // An unclosed text reported by Fail can be a single quote. Its size - 2 then wraps to a huge
    // count, which substr clamps to an empty view, and the size test below keeps it off the short
    // path.
    const std::string_view inside = text.substr(1, text.size() - 2);
    if (text.size() >= 2 && text.back() == '"' && inside.find('"') == std::string_view::npos)
      return std::string(inside);  // closed, no quote inside
    std::string value;
    value.reserve(text.size());
    for (size_t i = 1; i < text.size(); ++i) {
      // The ++i in the test steps onto the character after a quote: a second quote is appended
      // once, anything else ends the text. So "a""b" gives a"b.
      if (text[i] == '"' && (i + 1 == text.size() || text[++i] != '"')) break;
      value += text[i];
    }
    return value;
  }
};

// One line of a description, read token by token.
class LineReader {
 public:
  // The first token is read here, so construction itself raises when the line opens with an
  // unclosed text. The file name is kept by reference and must outlive the reader.
  LineReader(std::string_view line, const std::string& file, int32_t number)
      : line_(line), file_(file), number_(number) {
    Next();
  }

  const Token& Peek() const { return token_; }
  Token Take() {
    // Copied before Next() overwrites token_; the text stays valid because it is a view of the
    // line, not of the token.
    Token t = token_;
    Next();
    return t;
  }
  bool AtEnd() const { return token_.kind == Token::End; }
  // Moves on only when it matches, so callers can try one optional word after another. A quoted
  // text never matches, which keeps "end" in quotes from being read as the keyword.
  bool TakeIf(std::string_view punct_or_word) {
    if (token_.kind == Token::End || token_.kind == Token::Text ||
        !vb::TextEquals(token_.text, punct_or_word))
      return false;
    Next();
    return true;
  }
  void Expect(std::string_view what) {
    if (!TakeIf(what)) Fail("\"" + std::string(what) + "\" expected");
  }
  std::string_view Word() {
    if (token_.kind != Token::Word) Fail("a name expected");
    return Take().text;
  }
  [[noreturn]] void Fail(const std::string& what) const {
    // Line number 0 stands for no single line and is left out of the message. The token quoted is
    // the one not yet taken, so a caller that wants a token named must fail before taking it.
    vb::Raise(vb::errInvalidCall, std::string(kSource),
              file_ + (number_ > 0 ? " line " + std::to_string(number_) : std::string()) + ": " + what +
                  (token_.kind == Token::End ? " at the end of the line" : " at \"" + token_.Value() + "\""));
  }

 private:
  size_t Span(size_t from, uint8_t kind) const {
    while (from < line_.size() && (kFollows[static_cast<unsigned char>(line_[from])] & kind)) ++from;
    return from;
  }

  void Next() {
    while (pos_ < line_.size() && (line_[pos_] == ' ' || line_[pos_] == '\t')) ++pos_;
    token_ = Token{};
    // A # outside a text starts a comment. The position stays where it is, so further calls keep
    // giving End.
    if (pos_ >= line_.size() || line_[pos_] == '#') return;
    const char c = line_[pos_];
    const size_t start = pos_;
    if (c == '"') {
      for (++pos_;;) {
        const size_t quote = line_.find('"', pos_);
        if (quote == std::string_view::npos) {
          // Fail quotes token_, so it has to be set before the call.
          token_ = {Token::Text, line_.substr(start)};  // named in the message
          Fail("a text without its closing quote");
        }
        pos_ = quote + 1;
        if (pos_ >= line_.size() || line_[pos_] != '"') break;
        ++pos_;  // "" stands for a quote
      }
      token_ = {Token::Text, line_.substr(start, pos_ - start)};
      return;
    }
    Token::Kind kind = Token::Punct;
    if (IsDigit(c) || c == '-' || c == '&') {
      kind = Token::Number;
      ++pos_;
      pos_ = Span(pos_, kInNumber);
      // An & directly followed by a letter or digit starts a number such as &HFF; alone it is the
      // joining operator. That is why joining needs a space: A & B has the operator, A &B does
      // not.
      if (pos_ - start == 1 && c == '&') kind = Token::Punct;
    } else if (IsAlpha(c) || c == '_') {
      kind = Token::Word;
      pos_ = Span(pos_, kInName);
    } else {
      ++pos_;
    }
    token_ = {kind, line_.substr(start, pos_ - start)};
  }

  std::string_view line_;
  const std::string& file_;
  int32_t number_;
  size_t pos_ = 0;
  Token token_;
};

struct VbTypeName {
  std::string_view name;
  int32_t var_type;
};
// Type() compares these names exactly, case included. A name not found here is taken as the name
// of a described type.
const VbTypeName kVbTypes[] = {
    {"Byte", VT_UI1},        {"Integer", VT_I2},      {"Long", VT_I4},         {"Single", VT_R4},
    {"Double", VT_R8},       {"Currency", VT_CY},     {"Date", VT_DATE},       {"String", VT_BSTR},
    {"Object", VT_DISPATCH}, {"Boolean", VT_BOOL},    {"Variant", VT_VARIANT}, {"Unknown", VT_UNKNOWN},
    {"Decimal", VT_DECIMAL}, {"HRESULT", VT_HRESULT},
};

class Parser {
 public:
  Parser(std::string_view text, const std::string& file) : text_(text), file_(file) {}

  std::shared_ptr<const LibraryData> Parse() {
    auto lib = std::make_shared<LibraryData>();
    // The test is <= so that a last line without a line feed is read too. For "ab\ncd", size 5,
    // the lines start at 0 and 3, then at becomes 6 and the loop ends. A text ending in a line
    // feed gives one more, empty line.
    for (size_t at = 0; at <= text_.size();) {
      const size_t end = std::min(text_.find('\n', at), text_.size());
      std::string_view line = text_.substr(at, end - at);
      at = end + 1;
      ++number_;
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      LineReader r(line, file_, number_);
      if (r.AtEnd()) continue;
      try {
        if (current_) {
          // Tested before the member is read, so an enum or record member cannot itself be called
          // end.
          if (r.TakeIf("end")) {
            current_ = nullptr;
          } else {
            Member(r, *lib);
          }
        } else {
          Header(r, line, *lib);
        }
      } catch (const vb::Error& e) {
        // A value the run time refuses (an overflowing number) is named with its line too.
        if (e.Source() == kSource) throw;
        // Errors raised by Fail already carry the file and line and pass through unchanged; the
        // others are raised again here with both added.
        r.Fail(e.Description());
      }
      if (!r.AtEnd()) r.Fail("unexpected text");
    }
    // Reported at the last line read, since the text ran out inside a block.
    if (current_) LineReader("", file_, number_).Fail("\"end\" missing for " + current_->name);
    if (lib->name.empty()) LineReader("", file_, 1).Fail("\"library\" line missing");
    // Has to wait until all types are in numbers_, or a reference to a type described further down
    // would be refused.
    Check(*lib);
    return lib;
  }

 private:
  void Header(LineReader& r, std::string_view line, LibraryData& lib) {
    const std::string keyword = vb::LCase(r.Word());
    if (keyword == "library") {
      lib.name = r.Word();
      if (r.Peek().kind == Token::Text) lib.description = r.Take().Value();
      return;
    }
    if (keyword == "guid" || keyword == "file" || keyword == "helpfile") {
      // The rest of the line, as written.
      const std::string rest = vb::Trim(vb::Trim(line).substr(keyword.size()));
      while (!r.AtEnd()) r.Take();
      if (rest.empty()) r.Fail("a value expected");
      if (keyword == "guid")
        lib.guid = rest;
      else if (keyword == "file")
        lib.files.push_back(rest);
      else
        lib.help_file = rest;
      return;
    }
    TypeData type;
    if (keyword == "enum")
      type.kind = TKIND_ENUM;
    else if (keyword == "module")
      type.kind = TKIND_MODULE;
    else if (keyword == "interface")
      type.kind = TKIND_INTERFACE;
    else if (keyword == "dispinterface")
      type.kind = TKIND_DISPATCH;
    else if (keyword == "coclass")
      type.kind = TKIND_COCLASS;
    else if (keyword == "record")
      type.kind = TKIND_RECORD;
    else if (keyword == "union")
      type.kind = TKIND_UNION;
    else if (keyword == "alias")
      type.kind = TKIND_ALIAS;
    else
      r.Fail("unknown keyword");
    if (lib.name.empty()) r.Fail("\"library\" must come first");
    const std::string_view name = r.Word();
    type.name = name;
    type.line = number_;
    // The number is the index the type gets in the push_back below. The key is the view of the
    // text, not type.name, which is moved away with the type.
    if (!numbers_.emplace(name, static_cast<int32_t>(lib.types.size())).second)
      r.Fail("type " + type.name + " described twice");
    if (type.kind == TKIND_ALIAS) {
      r.Expect("=");
      type.alias_of = Type(r);
    }
    if (type.kind == TKIND_COCLASS && r.TakeIf("appobject")) type.app_object = true;
    if (r.Peek().kind == Token::Text) type.help_string = r.Take().Value();
    lib.types.push_back(std::move(type));
    // A pointer into lib.types. It stays valid because types are added only by Header, which runs
    // only while current_ is null. An alias is complete on its one line and opens no block.
    if (lib.types.back().kind != TKIND_ALIAS) current_ = &lib.types.back();
  }

  void Member(LineReader& r, LibraryData& lib) {
    TypeData& type = *current_;
    MemberData m;
    if (type.kind == TKIND_ENUM) {
      m.invoke_kind = INVOKE_CONST;
      const std::string_view name = r.Word();
      m.name = name;
      r.Expect("=");
      m.value = Value(r, TypeDesc{VT_I4, {}, true});
      // Term makes a Long only of a whole number that fits 32 bits; 2.5 or 3000000000 comes back
      // as a Double.
      if (!m.value.Get<int32_t>()) r.Fail("an enum member's value must be a whole number");
      m.return_type.var_type = VT_I4;
      // Constants of all types share one map, and a later one of the same name replaces the
      // earlier for the lines that follow.
      constants_.insert_or_assign(name, m.value);
      Help(r, m);
      type.members.push_back(std::move(m));
      return;
    }
    if (type.kind == TKIND_COCLASS) {
      r.Expect("default");
      type.default_interface = r.Word();
      return;
    }
    if (type.kind == TKIND_RECORD || type.kind == TKIND_UNION) {
      m.invoke_kind = INVOKE_PROPERTYGET;
      m.name = r.Word();
      r.Expect("As");
      m.return_type = Type(r);
      type.members.push_back(std::move(m));
      return;
    }
    const std::string kind = vb::LCase(r.Word());
    if (kind == "const") {
      m.invoke_kind = INVOKE_CONST;
      const std::string_view name = r.Word();
      m.name = name;
      r.Expect("As");
      m.return_type = Type(r);
      r.Expect("=");
      m.value = Value(r, m.return_type);
      // Stored after its value is read, so a constant cannot refer to itself.
      constants_.insert_or_assign(name, m.value);
    } else {
      if (kind == "sub") {
        m.invoke_kind = INVOKE_FUNC;
        m.return_type.var_type = VT_VOID;
      } else if (kind == "function") {
        m.invoke_kind = INVOKE_FUNC;
      } else if (kind == "property") {
        const std::string accessor = vb::LCase(r.Word());
        m.invoke_kind = accessor == "get"   ? INVOKE_PROPERTYGET
                        : accessor == "let" ? INVOKE_PROPERTYPUT
                        : accessor == "set" ? INVOKE_PROPERTYPUTREF
                                            : 0;
        if (!m.invoke_kind) r.Fail("Get, Let or Set expected");
        if (m.invoke_kind != INVOKE_PROPERTYGET) m.return_type.var_type = VT_VOID;
      } else {
        r.Fail("sub, function, property or const expected");
      }
      m.name = r.Word();
      // The parentheses may be left out or empty. Only when something follows the opening one does
      // the loop read parameters, at least one.
      if (r.TakeIf("(") && !r.TakeIf(")")) {
        do Param(r, m);
        while (r.TakeIf(","));
        r.Expect(")");
      }
      // VT_VOID, set above for Sub, Let and Set, doubles as the sign that no As clause follows.
      if (m.return_type.var_type != VT_VOID) {
        r.Expect("As");
        m.return_type = Type(r);
      }
    }
    Help(r, m);
    type.members.push_back(std::move(m));
  }

  void Param(LineReader& r, MemberData& m) {
    // Checked at the start of the next parameter, as only its arrival shows that the ParamArray
    // was not the last.
    if (m.param_array) r.Fail("ParamArray must be the last parameter");
    ParamData p;
    p.type.by_val = false;
    if (r.TakeIf("Optional")) p.optional = true;
    if (r.TakeIf("ByVal"))
      p.type.by_val = true;
    else
      r.TakeIf("ByRef");
    if (r.TakeIf("ParamArray")) {
      m.param_array = true;
      p.optional = true;
    }
    p.name = r.Word();
    const bool array = r.TakeIf("(");
    if (array) r.Expect(")");
    r.Expect("As");
    // Type() returns a fresh description, so the passing mode read before the name must be saved
    // and put back.
    const bool by_val = p.type.by_val;
    p.type = Type(r);
    p.type.by_val = by_val;
    if (array) p.type.var_type |= VT_ARRAY;
    if (m.param_array && p.type.var_type != (VT_ARRAY | VT_VARIANT))
      r.Fail("a ParamArray is an array of Variant");
    if (r.TakeIf("=")) {
      if (!p.optional) r.Fail("only an Optional parameter has a default");
      p.has_default = true;
      p.default_value = Value(r, p.type);
    }
    m.params.push_back(std::move(p));
  }

  TypeDesc Type(LineReader& r) {
    TypeDesc t;
    const std::string_view name = r.Word();
    // VT_EMPTY marks a name not found in the table and stays as the code of a user-defined type,
    // with VT_ARRAY added when parentheses follow.
    t.var_type = VT_EMPTY;
    for (const auto& vb_type : kVbTypes)
      if (vb_type.name == name) {
        t.var_type = vb_type.var_type;
        break;
      }
    if (t.var_type == VT_EMPTY) t.user_type = name;
    if (r.TakeIf("(")) {
      r.Expect(")");
      t.var_type |= VT_ARRAY;
    }
    return t;
  }

  // term [& term ...]: numbers, "texts", Chr(n), True, False and constants described above.
  vb::Variant Value(LineReader& r, const TypeDesc& type) {
    vb::Variant value = Term(r, type);
    // A single term keeps its own type; joining turns both sides into text, so 1 & 2 gives the
    // text 12.
    while (r.TakeIf("&")) {
      const vb::Variant next = Term(r, type);
      value = vb::Variant(vb::CStr(value) + vb::CStr(next));
    }
    return value;
  }

  vb::Variant Term(LineReader& r, const TypeDesc& type) {
    const Token t = r.Take();
    if (t.kind == Token::Text) return vb::Variant(t.Value());
    if (t.kind == Token::Number) {
      const std::optional<double> whole = WholeNumber(t.text);
      const double number = whole ? *whole : vb::Val(t.text);
      if (!whole && !vb::IsNumeric(t.text) && t.text.rfind("&H", 0) != 0) r.Fail("a number expected");
      switch (type.var_type) {
        // A number too large for an Integer, such as 40000, makes CInt raise, and Parse adds the
        // line to that error.
        case VT_I2: return vb::Variant(vb::CInt(number));
        case VT_BOOL: return vb::Variant(number != 0);
        case VT_R4:
        case VT_R8:
        case VT_CY:
        case VT_DATE: return vb::Variant(number);
        default:
          // Other types get a Long when nothing is lost by it: 5 becomes a Long, 2.5 and
          // 3000000000 stay Double. The range is tested before the cast, which is undefined for a
          // double outside it.
          if (number >= INT32_MIN && number <= INT32_MAX && number == std::trunc(number))
            return vb::Variant(static_cast<int32_t>(number));
          return vb::Variant(number);
      }
    }
    if (t.kind == Token::Word) {
      if (vb::TextEquals(t.text, "True")) return vb::Variant(true);
      if (vb::TextEquals(t.text, "False")) return vb::Variant(false);
      if (vb::TextEquals(t.text, "Chr")) {
        r.Expect("(");
        const double code = vb::Val(r.Take().text);
        if (!(code >= 0 && code <= 255)) r.Fail("Chr takes a character code of 0 to 255");
        r.Expect(")");
        return vb::Variant(vb::Chr(static_cast<int32_t>(code)));
      }
      // Looked up last, so a constant named True, False or Chr is never reached by its name.
      auto found = constants_.find(t.text);
      if (found != constants_.end()) return found->second;
    }
    r.Fail("a value expected");
  }

  // Digits with perhaps a minus, as most values are, read as Val reads them without its general
  // parse; up to 15 digits a double holds them exactly.
  static std::optional<double> WholeNumber(std::string_view text) {
    const bool negative = text.starts_with('-');
    const std::string_view digits = text.substr(negative ? 1 : 0);
    // Longer numbers, and those with a point, exponent or &H, return nothing here and are left to
    // Val in Term.
    if (digits.empty() || digits.size() > 15) return std::nullopt;
    double number = 0;
    for (char c : digits) {
      if (c < '0' || c > '9') return std::nullopt;
      number = number * 10 + (c - '0');
    }
    return negative ? -number : number;
  }

  static void Help(LineReader& r, MemberData& m) {
    if (r.Peek().kind == Token::Text) m.help_string = r.Take().Value();
    if (!r.TakeIf("context")) return;
    const double context = vb::Val(r.Peek().text);
    // Read with Peek so that the message can name the number. Tested before the cast below, which
    // is undefined for a value that does not fit.
    if (!(context >= INT32_MIN && context <= INT32_MAX)) r.Fail("a help context must fit a Long");
    r.Take();
    m.help_context = static_cast<int32_t>(context);
  }

  // Every type named inside the library is described in it.
  void Check(const LibraryData& lib) const {
    // `member` names the place in the message: the type's own when null.
    auto check = [&](const TypeDesc& t, const TypeData& type, const MemberData* member) {
      // Built-in types have no user_type. A name with a dot belongs to another library and is not
      // looked up here.
      if (t.user_type.empty() || t.user_type.find('.') != std::string::npos || Number(t.user_type) >= 0)
        return;
      const std::string where = member ? type.name + "." + member->name : type.name;
      LineReader("", file_, 0).Fail(where + " names the type " + t.user_type + ", which is not described");
    };
    for (const TypeData& type : lib.types) {
      if (type.kind == TKIND_ALIAS) check(type.alias_of, type, nullptr);
      if (type.kind == TKIND_COCLASS) {
        // A coclass without a default line gets -1 here and is refused too. The n < 0 test must
        // come first, as n is then used as an index.
        const int32_t n = Number(type.default_interface);
        if (n < 0 || (lib.types[static_cast<size_t>(n)].kind != TKIND_INTERFACE &&
                      lib.types[static_cast<size_t>(n)].kind != TKIND_DISPATCH))
          LineReader("", file_, 0).Fail("coclass " + type.name + " needs a described default interface");
      }
      for (const MemberData& m : type.members) {
        check(m.return_type, type, &m);
        for (const ParamData& p : m.params) check(p.type, type, &m);
      }
    }
    CheckAliasChains(lib);
  }

  // Every chain of aliases inside the library ends: one that comes back to itself would be followed
  // for ever. Each alias is walked once.
  void CheckAliasChains(const LibraryData& lib) const {
    // Not visited yet, on the chain being walked, or known to end. Meeting kOnChain again means a
    // circle: with A = B and B = A, the walk from A marks both and comes back to A.
    enum State : char { kUnseen, kOnChain, kEnds };
    std::vector<State> state(lib.types.size(), kUnseen);
    std::vector<size_t> chain;
    for (size_t first = 0; first < lib.types.size(); ++first) {
      chain.clear();
      for (int32_t at = static_cast<int32_t>(first); at >= 0;) {
        const TypeData& type = lib.types[static_cast<size_t>(at)];
        if (type.kind != TKIND_ALIAS || state[static_cast<size_t>(at)] == kEnds) break;
        if (state[static_cast<size_t>(at)] == kOnChain)
          LineReader("", file_, type.line).Fail("alias " + type.name + " stands for itself");
        state[static_cast<size_t>(at)] = kOnChain;
        chain.push_back(static_cast<size_t>(at));
        // A built-in type, or one from another library, gives -1 and ends the walk.
        at = Number(type.alias_of.user_type);
      }
      // Without this a later alias leading into a finished chain would meet kOnChain and be
      // reported as a circle.
      for (size_t at : chain) state[at] = kEnds;
    }
  }

  // The map keys below point into this text, so it must outlive the parser.
  std::string_view text_;
  const std::string& file_;
  int32_t number_ = 0;
  // The type whose block is open; null between blocks.
  TypeData* current_ = nullptr;
  // Names are compared without case; the keys are views of the text.
  template <class V>
  using ByName = std::unordered_map<std::string_view, V, vb::TextHasher, vb::TextKeyEqual>;
  ByName<vb::Variant> constants_;
  ByName<int32_t> numbers_;  // the types' numbers

  // The number of the type of that name, or -1.
  int32_t Number(std::string_view name) const {
    const auto found = numbers_.find(name);
    return found == numbers_.end() ? -1 : found->second;
  }
};

}  // namespace

// Each call uses a new Parser, so no names carry over from one description to the next. The file
// name serves only the error messages.
std::shared_ptr<const LibraryData> ParseTypeLibDescription(std::string_view text,
                                                           const std::string& file_name) {
  return Parser(text, file_name).Parse();
}

}  // namespace com
