/*
 * Finds breaches of VB's rules that a parser lets through, such as names declared twice, values
 * that do not fit their type and members an object module may not have. Statements joins the text
 * into logical lines and Lex cuts those into tokens; Checker first reads all declarations into
 * lists and then runs its rules over them, so a name may be used above its declaration. Constant
 * expressions are worked out by Expression, which asks Checker for the value of a name, and that
 * may evaluate another expression in turn. Findings gather in a set ordered by line. The gap after
 * Select Case is judged by a separate pass over the same statements.
 */
#include "tests/support/vb6_rules.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "platform/vb/text.h"

namespace tests {

namespace {

// Names and keywords are compared through this, as VB ignores case. The cast matters: std::tolower
// is undefined for a negative char, which a Windows-1252 letter is where char is signed.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The accented letters of Windows-1252 lie from 0xC0 up, so a name such as Größe stays one word.
bool NameChar(char c) {
  const auto u = static_cast<unsigned char>(c);
  return std::isalnum(u) || c == '_' || u >= 0xC0;
}

// The text is stored without its delimiters: a string without its quotes, a date without its #
// signs, a bracketed name without its brackets. Is() matches words alone, so the string "End" is
// not taken for the keyword.
struct Token {
  enum Kind { Word, Number, Text, DateLiteral, Symbol } kind;
  std::string text;
  bool Is(std::string_view word) const { return kind == Word && Lower(text) == Lower(word); }
  bool IsSymbol(std::string_view symbol) const { return kind == Symbol && text == symbol; }
};
using Tokens = std::vector<Token>;

// Cuts one logical line into tokens and refuses nothing: a character no branch knows becomes a
// symbol of its own. `x = &HFF& + 1.5E3` gives the word x, the symbol =, the number &HFF&, the
// symbol + and the number 1.5E3. Number texts keep their type character, which NumberValue reads
// later.
Tokens Lex(std::string_view s) {
  Tokens out;
  size_t i = 0;
  // A # opens a date where a value may start; after a value it is a type sign.
  auto valueBefore = [&] {
    return !out.empty() && (out.back().kind != Token::Symbol || out.back().text == ")");
  };
  while (i < s.size()) {
    const char c = s[i];
    const auto u = static_cast<unsigned char>(c);
    if (c == ' ' || c == '\t') {
      ++i;
    } else if (c == '"') {
      std::string text;
      // A doubled quote stands for one quote and does not end the string: "a""b" yields a"b. A
      // string without a closing quote runs to the end of the line.
      for (++i; i < s.size(); ++i) {
        if (s[i] != '"') {
          text += s[i];
        } else if (i + 1 < s.size() && s[i + 1] == '"') {
          text += '"';
          ++i;
        } else {
          ++i;
          break;
        }
      }
      out.push_back({Token::Text, text});
    } else if (c == '#' && !valueBefore() && s.find('#', i + 1) != std::string_view::npos) {
      const size_t end = s.find('#', i + 1);
      out.push_back({Token::DateLiteral, std::string(s.substr(i + 1, end - i - 1))});
      i = end + 1;
    } else if (c == '[') {
      // Without a closing bracket find gives npos, and the minimum turns that into the end of the
      // text, so the rest becomes the name and the loop stops.
      const size_t end = std::min(s.find(']', i), s.size());
      out.push_back({Token::Word, std::string(s.substr(i + 1, end - i - 1))});
      i = end + 1;
    } else if (std::isalpha(u) || u >= 0xC0) {
      size_t j = i;
      while (j < s.size() && NameChar(s[j])) ++j;
      if (j < s.size() && s[j] == '$') ++j;
      out.push_back({Token::Word, std::string(s.substr(i, j - i))});
      // An & is also the joining operator, so it starts a number only when H or O and a digit
      // follow directly.
      i = j;
    } else if (c == '&' && i + 2 < s.size() && std::strchr("HhOo", s[i + 1]) && std::isxdigit(s[i + 2])) {
      size_t j = i + 2;
      while (j < s.size() && std::isxdigit(static_cast<unsigned char>(s[j]))) ++j;
      if (j < s.size() && std::strchr("&%", s[j])) ++j;
      out.push_back({Token::Number, std::string(s.substr(i, j - i))});
      i = j;
    } else if (std::isdigit(u) || (c == '.' && i + 1 < s.size() && std::isdigit(s[i + 1]))) {
      size_t j = i;
      while (j < s.size() && (std::isdigit(static_cast<unsigned char>(s[j])) || s[j] == '.')) ++j;
      // The letter belongs to the number only when a digit or a sign follows it, as in 1E3 or
      // 2D-5; otherwise it is left to start the next word.
      if (j + 1 < s.size() && std::strchr("eEdD", s[j]) &&
          (std::isdigit(static_cast<unsigned char>(s[j + 1])) || s[j + 1] == '+' || s[j + 1] == '-')) {
        j += 2;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
      }
      if (j < s.size() && std::strchr("%&!#@^", s[j])) ++j;
      out.push_back({Token::Number, std::string(s.substr(i, j - i))});
      i = j;
    } else {
      const std::string_view two = s.substr(i, 2);
      // Two-character operators must be one token, because Expression compares whole tokens: "<="
      // read as "<" and "=" would leave the second without a left operand.
      const bool pair = two == "<=" || two == ">=" || two == "<>" || two == ":=";
      out.push_back({Token::Symbol, std::string(s.substr(i, pair ? 2 : 1))});
      i += pair ? 2 : 1;
    }
  }
  return out;
}

struct Statement {
  int line;
  std::string text;
};

// Logical lines: comments cut, continued lines joined, numbered by their first line.
std::vector<Statement> Statements(std::string_view code) {
  std::vector<Statement> out;
  std::string pending;
  int pendingLine = 0, line = 0;
  size_t start = 0;
  while (start <= code.size()) {
    size_t end = code.find('\n', start);
    if (end == std::string_view::npos) end = code.size();
    std::string text(code.substr(start, end - start));
    start = end + 1;
    ++line;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    // A doubled quote flips this twice and so leaves it as it was; an apostrophe inside a string
    // therefore does not cut the line.
    bool quoted = false;
    for (size_t k = 0; k < text.size(); ++k) {
      if (text[k] == '"') quoted = !quoted;
      if (text[k] == '\'' && !quoted) {
        text.resize(k);
        break;
      }
    }
    const std::string trimmed = vb::Trim(text);
    if (pending.empty()) pendingLine = line;
    if (trimmed.size() >= 2 && trimmed.compare(trimmed.size() - 2, 2, " _") == 0) {
      // The underscore goes but the blank before it stays, so the words on both sides of the break
      // do not run together.
      pending += trimmed.substr(0, trimmed.size() - 1);
      continue;
    }
    pending += trimmed;
    // Tested on the joined line, so that the lines a Rem continues onto vanish with it.
    if (Lower(pending.substr(0, 4)) == "rem " || Lower(pending) == "rem") pending.clear();
    out.push_back({pendingLine, pending});
    pending.clear();
  }
  return out;
}

// The token lists between the top-level commas.
std::vector<Tokens> SplitCommas(const Tokens& tokens, size_t from, size_t to) {
  // Commas inside parentheses do not split: `a, b(1, 2)` gives two parts. An empty range gives no
  // part at all, so that `()` means no arguments, while an empty place between two commas stays as
  // an empty part.
  std::vector<Tokens> parts(1);
  int depth = 0;
  for (size_t k = from; k < to; ++k) {
    const Token& t = tokens[k];
    if (t.IsSymbol("(")) ++depth;
    if (t.IsSymbol(")")) --depth;
    if (depth == 0 && t.IsSymbol(","))
      parts.emplace_back();
    else
      parts.back().push_back(t);
  }
  if (parts.size() == 1 && parts[0].empty()) parts.clear();
  return parts;
}

// The index after the parenthesis that closes the one at `open`.
size_t Closing(const Tokens& tokens, size_t open) {
  // Nested parentheses are counted, so in `(a(1), b)` the inner one does not end the search. If
  // none closes, the end of the list is returned, which callers use as a limit.
  int depth = 0;
  for (size_t k = open; k < tokens.size(); ++k) {
    if (tokens[k].IsSymbol("(")) ++depth;
    if (tokens[k].IsSymbol(")") && --depth == 0) return k + 1;
  }
  return tokens.size();
}

// A type name after As, dotted parts joined; `at` moves past it.
std::string TypeName(const Tokens& tokens, size_t& at) {
  // For `ADODB.Recordset` the result is the whole dotted name. A dot is taken only when a token
  // follows it, and the name is empty when no word stands at `at`.
  std::string name;
  while (at < tokens.size() && tokens[at].kind == Token::Word) {
    name += tokens[at++].text;
    if (at + 1 < tokens.size() && tokens[at].IsSymbol(".")) {
      name += '.';
      ++at;
    } else {
      break;
    }
  }
  return name;
}

// The value is set when an = was written, so an argument with no default differs from one whose
// default is empty.
struct Argument {
  std::string name, type;
  bool optional = false, byVal = false, paramArray = false, array = false;
  std::optional<Tokens> value;
};

// One name of a Const, Dim or scope line; module constants, module variables and locals share this
// form. `array` is also true for `a()`, whose bounds stay empty, and `value` is filled for
// constants alone. `length` holds the tokens after the * of a fixed-length string.
struct Declarator {
  int line = 0;
  std::string scope, name, type;
  bool array = false, fixedLength = false, withEvents = false, isConst = false;
  Tokens value, bounds, length;
};

// An empty return type means that none was written, as for any Sub; where types are compared it
// counts as Variant.
struct Procedure {
  int line = 0;
  std::string scope, kind, name, returnType;  // kind "Sub", "Function", "Property Get" ...
  std::vector<Argument> arguments;
  std::vector<Declarator> locals;
};

struct Member {
  int line;
  std::string name;
  Tokens value;
  bool conditional = false;  // in an #If block: some builds leave it out
};

// Serves for both an Enum and a Type; isPrivate is true only when the word Private was written.
struct Block {
  int line;
  std::string name;
  std::vector<Member> members;
  bool isPrivate = false;
};

// Words VB keeps for itself: none names a member, an argument or a variable.
const std::set<std::string>& Reserved() {
  static const std::set<std::string> words = {
      "and",    "as",         "boolean",  "byref",      "byte",    "byval",      "call",  "case",
      "const",  "currency",   "declare",  "dim",        "do",      "double",     "each",  "else",
      "elseif", "empty",      "end",      "enum",       "eqv",     "erase",      "event", "exit",
      "false",  "for",        "friend",   "function",   "global",  "gosub",      "goto",  "if",
      "imp",    "in",         "integer",  "is",         "like",    "long",       "loop",  "me",
      "mod",    "new",        "next",     "not",        "nothing", "null",       "on",    "optional",
      "or",     "paramarray", "preserve", "private",    "public",  "raiseevent", "redim", "rem",
      "resume", "return",     "select",   "set",        "single",  "static",     "stop",  "string",
      "sub",    "then",       "to",       "true",       "type",    "typeof",     "until", "variant",
      "wend",   "while",      "with",     "withevents", "xor"};
  return words;
}

// VB takes no statement, label or line number between a Select Case and its first Case ("Statements
// and labels invalid between Select Case and first Case"), in any configuration of the #If blocks
// among them: read statement by statement, those after a colon too.
std::vector<std::pair<int, std::string>> SelectGapStatements(std::string_view code) {
  std::vector<std::pair<int, std::string>> found;
  struct If {
    // The gap is followed through all branches at once. `atIf` is the state when the block opened,
    // from which each branch starts again; `atAnEnd` tells that some finished branch ended inside
    // a gap; `hasElse` tells that no build can pass the block by without taking a branch.
    bool atIf, atAnEnd, hasElse;
  };
  std::vector<If> ifs;
  bool gap = false;
  for (const Statement& s : Statements(code)) {
    if (s.text.empty()) continue;
    if (s.text[0] == '#') {
      const Tokens tokens = Lex(s.text.substr(1));
      if (tokens.empty()) continue;
      if (tokens[0].Is("If")) {
        ifs.push_back({gap, false, false});
      } else if ((tokens[0].Is("ElseIf") || tokens[0].Is("Else")) && !ifs.empty()) {
        // The branch that ends here leaves its state behind before the next one starts from the
        // state at the #If; in the other order its result would be lost.
        ifs.back().atAnEnd = ifs.back().atAnEnd || gap;
        ifs.back().hasElse = ifs.back().hasElse || tokens[0].Is("Else");
        gap = ifs.back().atIf;
      } else if (tokens[0].Is("End") && !ifs.empty()) {
        // The gap goes on if it does so in at least one configuration. Take Select Case x, #If A,
        // Case 1, #End If, y = 2: the branch closes the gap, but there is no #Else and the gap was
        // open at the #If, so y = 2 is reported for the build without A.
        gap = gap || ifs.back().atAnEnd || (!ifs.back().hasElse && ifs.back().atIf);
        ifs.pop_back();
      }
      continue;
    }
    // The statements of the line, parted by the colons outside literals (not a named argument's :=).
    std::vector<std::string> parts(1);
    bool quoted = false;
    for (size_t k = 0; k < s.text.size(); ++k) {
      const char c = s.text[k];
      if (c == '"') quoted = !quoted;
      if (c == ':' && !quoted && (k + 1 >= s.text.size() || s.text[k + 1] != '='))
        parts.emplace_back();
      else
        parts.back() += c;
    }
    for (const std::string& part : parts) {
      const Tokens tokens = Lex(part);
      if (tokens.empty() || tokens[0].Is("Rem")) break;
      size_t at = 0;
      // Scope words are stepped over so that `Private Static Sub` is known as a header.
      while (at < tokens.size() && (tokens[at].Is("Public") || tokens[at].Is("Private") ||
                                    tokens[at].Is("Friend") || tokens[at].Is("Static")))
        ++at;
      const bool header = at < tokens.size() &&
                          (tokens[at].Is("Sub") || tokens[at].Is("Function") || tokens[at].Is("Property"));
      const bool end = tokens[0].Is("End") && tokens.size() > 1 &&
                       (tokens[1].Is("Sub") || tokens[1].Is("Function") || tokens[1].Is("Property"));
      if (header || end) {
        gap = false;
        // A procedure's start or end stops any gap, also the one remembered by open #If blocks;
        // otherwise an unfinished Select Case would carry over into the next procedure at the
        // block's #End If.
        for (If& block : ifs) block.atIf = block.atAnEnd = false;
        continue;
      }
      const bool closes =
          tokens[0].Is("Case") || (tokens[0].Is("End") && tokens.size() > 1 && tokens[1].Is("Select"));
      // Judged before this statement changes the state, so a Select Case is not reported for the
      // gap it opens itself, but is when it stands in the gap of an outer one.
      if (gap && !closes) found.emplace_back(s.line, vb::Trim(part));
      if (closes) gap = false;
      if (tokens[0].Is("Select") && tokens.size() > 1 && tokens[1].Is("Case")) gap = true;
    }
  }
  return found;
}

// Used in two steps: the constructor reads the module and Breaks judges it. The shape is kept by
// reference and must outlive the object.
class Checker {
 public:
  // The module must be read before the type sets are filled, as they join its own Types and Enums
  // with those the shape names. All lookups in them are by lower-case name.
  Checker(std::string_view code, const ModuleShape& shape) : shape_(shape) {
    Read(code);
    for (const auto& [line, what] : SelectGapStatements(code))
      Break(line, "a statement between Select Case and its first Case", what);
    for (const auto& t : types_) userTypes_.insert(Lower(t.name));
    for (const auto& t : shape.userTypes) userTypes_.insert(Lower(t));
    for (const auto& e : enums_) enumTypes_.insert(Lower(e.name));
    for (const auto& e : shape.enums) enumTypes_.insert(Lower(e));
  }

  // Meant for one call per object: DeclaredTwice adds the shape's controls to the shared names,
  // and a second call would count each of them twice. The order of the rules does not show in the
  // result, since the set of breaks sorts them by line and then by text.
  std::vector<std::string> Breaks() {
    ObjectModuleMembers();
    DeclaredTwice();
    for (const auto& p : procedures_) ProcedureRules(p);
    PropertiesAgree();
    for (const auto& c : constants_) ConstantRules(c, nullptr);
    for (const auto& v : variables_) VariableRules(v, nullptr);
    for (const auto& t : types_) {
      for (const auto& m : t.members)
        if (m.name.size() > 255)
          Break(m.line, "a name longer than 255 characters", m.name.substr(0, 20) + "...");
    }
    // An Enum's values are Longs, whatever expression gives them. They see no procedure's
    // constants, hence the null.
    for (const auto& e : enums_)
      for (const auto& m : e.members)
        if (!m.value.empty()) ValueRules(m.line, m.name, "Long", m.value, nullptr);
    std::vector<std::string> out;
    for (const auto& [line, text] : breaks_) out.push_back("line " + std::to_string(line) + ": " + text);
    return out;
  }

 private:
  // --- reading ---

  void Read(std::string_view code) {
    // A single pass in which the state says how a line is to be read: as a member inside an Enum
    // or Type, as a possible local in a procedure, as a declaration elsewhere. Conditions of #If
    // are not evaluated, so the declarations of all branches are read.
    enum { Module, InEnum, InType, InProcedure } state = Module;
    int ifs = 0;  // #If blocks open
    for (const Statement& s : Statements(code)) {
      if (!s.text.empty() && s.text[0] == '#') {
        // Seven characters are the length of "#end if", the longest directive looked for here.
        const std::string directive = Lower(s.text.substr(0, 7));
        if (directive.rfind("#if", 0) == 0) ++ifs;
        if (directive.rfind("#end if", 0) == 0 && ifs > 0) --ifs;
      }
      if (s.text.empty() || s.text[0] == '#') continue;
      const Tokens tokens = Lex(s.text);
      if (tokens.empty()) continue;
      if (state == InProcedure) {
        // The second word has to be checked, since End If, End With and a bare End leave the
        // procedure open.
        if (tokens[0].Is("End") && tokens.size() > 1 &&
            (tokens[1].Is("Sub") || tokens[1].Is("Function") || tokens[1].Is("Property")))
          state = Module;
        else
          LocalDeclarations(s.line, tokens);
        continue;
      }
      if (state == InEnum || state == InType) {
        auto& block = state == InEnum ? enums_.back() : types_.back();
        if (tokens[0].Is("End")) {
          state = Module;
        } else if (tokens[0].kind == Token::Word) {
          // In an Enum or Type the first word is a name whatever it spells, so a member called sUB
          // does not open a procedure. It is conditional when any #If is open, also one around the
          // whole block.
          Member m{s.line, tokens[0].text, {}, ifs > 0};
          if (state == InEnum && tokens.size() > 2 && tokens[1].IsSymbol("="))
            m.value.assign(tokens.begin() + 2, tokens.end());
          block.members.push_back(m);
        }
        continue;
      }
      size_t at = 0;
      std::string scope;
      for (const char* word : {"Public", "Private", "Global", "Friend", "Dim"})
        if (tokens[at].Is(word)) scope = tokens[at++].text;
      // Static is stepped over only in front of a procedure, where it says how locals are kept and
      // is no scope.
      if (at < tokens.size() && tokens[at].Is("Static") && at + 1 < tokens.size() &&
          (tokens[at + 1].Is("Sub") || tokens[at + 1].Is("Function") || tokens[at + 1].Is("Property")))
        ++at;
      if (at >= tokens.size()) continue;
      const Token& head = tokens[at];
      if (head.Is("Const")) {
        for (const Tokens& part : SplitCommas(tokens, at + 1, tokens.size()))
          constants_.push_back(ReadDeclarator(s.line, scope, part, true));
      } else if (head.Is("Enum") || head.Is("Type")) {
        if (at + 1 < tokens.size())
          (head.Is("Enum") ? enums_ : types_)
              .push_back({s.line, tokens[at + 1].text, {}, Is(scope, "Private")});
        state = head.Is("Enum") ? InEnum : InType;
      } else if (head.Is("Declare") || head.Is("Event")) {
        // `Declare PtrSafe Function Name` puts up to two words before the name.
        size_t k = at + 1;
        while (k < tokens.size() &&
               (tokens[k].Is("PtrSafe") || tokens[k].Is("Sub") || tokens[k].Is("Function")))
          ++k;
        // An Event beside a member of its name is left unjudged: it lives in the class's source interface.
        if (k >= tokens.size() || head.Is("Event")) continue;
        Declare(s.line, tokens[k].text, head.text);
        // A Declare without a scope word is Public, so it is kept for the rule on object modules
        // along with those that say so.
        if (!Is(scope, "Private")) declares_.push_back({s.line, tokens[k].text});
      } else if (head.Is("Sub") || head.Is("Function") || head.Is("Property")) {
        procedures_.push_back(ReadProcedure(s.line, scope, tokens, at));
        state = InProcedure;
      } else if (!scope.empty() || head.Is("WithEvents")) {
        // A scope word or WithEvents is what marks a variable here, so Option, Attribute and Def
        // lines fall through unrecorded.
        for (const Tokens& part : SplitCommas(tokens, at, tokens.size()))
          variables_.push_back(ReadDeclarator(s.line, scope, part, false));
      }
    }
    // The names share one module-level space. Enum members belong to it because VB lets them be
    // used without their Enum; Type members do not, as they are reached through a variable, and
    // arguments and locals are compared within their procedure by ProcedureRules.
    for (const auto& c : constants_) Declare(c.line, c.name, "constant");
    for (const auto& v : variables_) Declare(v.line, v.name, "variable");
    for (const auto& e : enums_) {
      Declare(e.line, e.name, "Enum");
      for (const auto& m : e.members) Declare(m.line, m.name, "Enum member");
    }
    for (const auto& t : types_) Declare(t.line, t.name, "Type");
    for (const auto& p : procedures_) Declare(p.line, p.name, p.kind);
  }

  static bool Is(std::string_view a, std::string_view b) { return Lower(a) == Lower(b); }

  // Records one use of a name and checks the name itself. Two uses are no fault yet, since a
  // Property Get and Let share theirs; DeclaredTwice decides once all uses are known.
  void Declare(int line, const std::string& name, const std::string& kind) {
    names_[Lower(name)].push_back({line, kind});
    if (Reserved().contains(Lower(name))) Break(line, "a reserved word as a name", name);
    if (name.size() > 255) Break(line, "a name longer than 255 characters", name.substr(0, 20) + "...");
  }

  // Reads the parts in the order VB writes them. `s(1 To 3) As String * 8` gives the name s, the
  // bounds `1 To 3`, the type String and the length 8. Absent parts leave their fields empty.
  Declarator ReadDeclarator(int line, const std::string& scope, const Tokens& part, bool isConst) {
    Declarator d;
    d.line = line;
    d.scope = scope;
    d.isConst = isConst;
    size_t at = 0;
    if (at < part.size() && part[at].Is("WithEvents")) {
      d.withEvents = true;
      ++at;
    }
    if (at < part.size()) d.name = part[at++].text;
    if (at < part.size() && part[at].IsSymbol("(")) {
      d.array = true;
      const size_t close = Closing(part, at);
      // The maximum keeps the range from running backwards when the parenthesis is the last token:
      // in `a(` the close less one lies before the first bound.
      d.bounds.assign(part.begin() + at + 1, part.begin() + std::max(at + 1, close - 1));
      at = close;
    }
    if (at < part.size() && part[at].Is("As")) {
      ++at;
      if (at < part.size() && part[at].Is("New")) ++at;
      d.type = TypeName(part, at);
      if (at < part.size() && part[at].IsSymbol("*")) {
        d.fixedLength = true;
        d.length.assign(part.begin() + at + 1, part.end());
        at = part.size();
      }
    }
    if (isConst && at < part.size() && part[at].IsSymbol("="))
      d.value.assign(part.begin() + at + 1, part.end());
    return d;
  }

  Procedure ReadProcedure(int line, const std::string& scope, const Tokens& tokens, size_t at) {
    Procedure p;
    p.line = line;
    p.scope = scope;
    p.kind = tokens[at++].text;
    // The kind of a property is made of two words, "Property Get", which the later rules tell
    // apart by that prefix.
    if (Is(p.kind, "Property") && at < tokens.size()) p.kind = "Property " + tokens[at++].text;
    if (at < tokens.size()) p.name = tokens[at++].text;
    if (at < tokens.size() && tokens[at].IsSymbol("(")) {
      const size_t close = Closing(tokens, at);
      for (const Tokens& part : SplitCommas(tokens, at + 1, close - 1))
        p.arguments.push_back(ReadArgument(part));
      at = close;
    }
    if (at < tokens.size() && tokens[at].Is("As")) {
      ++at;
      p.returnType = TypeName(tokens, at);
    }
    return p;
  }

  // The modifiers may come in any order. ByRef leaves no mark, as it is VB's default, and the
  // first other word is taken as the name.
  static Argument ReadArgument(const Tokens& part) {
    Argument a;
    size_t at = 0;
    for (; at < part.size(); ++at) {
      if (part[at].Is("Optional"))
        a.optional = true;
      else if (part[at].Is("ByVal"))
        a.byVal = true;
      else if (part[at].Is("ParamArray"))
        a.paramArray = true;
      else if (!part[at].Is("ByRef"))
        break;
    }
    if (at < part.size()) a.name = part[at++].text;
    if (at < part.size() && part[at].IsSymbol("(")) {
      a.array = true;
      at = Closing(part, at);
    }
    if (at < part.size() && part[at].Is("As")) {
      ++at;
      a.type = TypeName(part, at);
    }
    if (at < part.size() && part[at].IsSymbol("=")) a.value = Tokens(part.begin() + at + 1, part.end());
    return a;
  }

  void LocalDeclarations(int line, const Tokens& tokens) {
    const bool isConst = tokens[0].Is("Const");
    // Other statements, ReDim among them, declare nothing here. The caller is inside a procedure
    // at this point, so there is a last one to add the locals to.
    if (!isConst && !tokens[0].Is("Dim") && !tokens[0].Is("Static")) return;
    for (const Tokens& part : SplitCommas(tokens, 1, tokens.size()))
      procedures_.back().locals.push_back(ReadDeclarator(line, "", part, isConst));
  }

  // --- rules ---

  void Break(int line, const std::string& rule, const std::string& what) {
    // Being a set, it also drops a finding that two rules report in the same words for the same
    // line.
    breaks_.insert({line, rule + ": " + what});
  }

  bool ObjectModule() const { return shape_.kind != ModuleShape::Standard; }
  bool UserType(const std::string& type) const { return userTypes_.contains(Lower(type)); }
  // Decided by exclusion: a type that is neither built in nor a known Type or Enum counts as a
  // class. The empty name is in the list because an omitted type is Variant.
  bool ObjectType(const std::string& type) const {
    static const std::set<std::string> values = {"byte",     "integer",  "long",    "single", "double",
                                                 "currency", "boolean",  "string",  "date",   "variant",
                                                 "decimal",  "longlong", "longptr", "any",    ""};
    const std::string t = Lower(type);
    return !values.contains(t) && !UserType(t) && !enumTypes_.contains(t);
  }

  void ObjectModuleMembers() {
    for (const auto& v : variables_) {
      if (v.withEvents && !ObjectModule()) Break(v.line, "WithEvents outside an object module", v.name);
      // WithEvents has been judged above for any scope; the rules below concern what an object
      // module shows to others, so variables under Dim or Private pass.
      if (!ObjectModule() || !(Is(v.scope, "Public") || Is(v.scope, "Global"))) continue;
      if (v.array) Break(v.line, "a Public array in an object module", v.name);
      if (v.fixedLength) Break(v.line, "a Public fixed-length string in an object module", v.name);
      if (UserType(v.type)) Break(v.line, "a Public user-defined type in an object module", v.name);
    }
    if (!ObjectModule()) return;
    for (const auto& c : constants_)
      if (Is(c.scope, "Public") || Is(c.scope, "Global"))
        Break(c.line, "a Public Const in an object module", c.name);
    for (const auto& [line, name] : declares_) Break(line, "a Public Declare in an object module", name);
  }

  void DeclaredTwice() {
    for (const auto& control : shape_.controls) names_[Lower(control)].push_back({0, "control"});
    for (const auto& member : shape_.designerMembers) names_[Lower(member)].push_back({0, "designer member"});
    for (const auto& [name, uses] : names_) {
      if (uses.size() < 2) continue;
      std::set<std::string> kinds;
      bool properties = true;
      for (const auto& [line, kind] : uses) {
        properties = properties && kind.rfind("Property ", 0) == 0;
        kinds.insert(Lower(kind));
      }
      // Get, Let and Set may share a name as long as no kind comes twice. Get and Let give two
      // kinds for two uses and pass; two Gets give one kind for two uses and are reported.
      if (properties && kinds.size() == uses.size()) continue;
      std::string what = name + " (";
      int line = 0;
      for (const auto& [at, kind] : uses) {
        what += (what.back() == '(' ? "" : ", ") + kind + (at ? " line " + std::to_string(at) : "");
        line = std::max(line, at);
      }
      Break(line, "a name declared twice", what + ")");
    }
    for (const auto& block : types_) {
      std::set<std::string> seen;
      // Members clash only within their own Type, so the set starts afresh for each block.
      for (const auto& m : block.members)
        if (!seen.insert(Lower(m.name)).second) Break(m.line, "a Type member declared twice", m.name);
    }
  }

  void ProcedureRules(const Procedure& p) {
    if (Is(p.scope, "Friend") && !ObjectModule()) Break(p.line, "Friend in a standard module", p.name);
    bool optionalSeen = false;
    // Counts arguments and locals together, because a local may not repeat an argument's name.
    // Comparing with exactly 2 reports a name once, however often it returns.
    std::map<std::string, int> local;
    for (size_t k = 0; k < p.arguments.size(); ++k) {
      const Argument& a = p.arguments[k];
      const std::string what = p.name + "(" + a.name + ")";
      if (Reserved().contains(Lower(a.name))) Break(p.line, "a reserved word as a name", what);
      if (++local[Lower(a.name)] == 2) Break(p.line, "an argument declared twice", what);
      // A Function's or Property Get's name is its result's variable.
      if ((Is(p.kind, "Function") || Is(p.kind, "Property Get")) && Is(a.name, p.name))
        Break(p.line, "an argument declared twice, as its procedure's result", what);
      if (a.array && a.byVal) Break(p.line, "an array passed ByVal", what);
      TypeSeen(p.line, a.type, what);
      if (UserType(a.type) && a.byVal) Break(p.line, "a user-defined type passed ByVal", what);
      if (UserType(a.type) && a.optional) Break(p.line, "an Optional user-defined type", what);
      if (a.paramArray && k + 1 != p.arguments.size()) Break(p.line, "a ParamArray not last", what);
      if (a.paramArray && (!a.array || !(a.type.empty() || Is(a.type, "Variant"))))
        Break(p.line, "a ParamArray that is no Variant array", what);
      // A ParamArray may follow Optional arguments without being Optional itself.
      if (optionalSeen && !a.optional && !a.paramArray)
        Break(p.line, "a required argument after an Optional one", what);
      optionalSeen = optionalSeen || a.optional;
      if (!a.optional || !a.value) continue;
      if (ObjectType(a.type)) {
        // No expression yields an object at compile time, so the only default it can have is the
        // word Nothing, standing alone.
        if (a.value->size() != 1 || !(*a.value)[0].Is("Nothing"))
          Break(p.line, "an object's default other than Nothing", what);
      } else if (!UserType(a.type)) {
        ValueRules(p.line, what, a.type, *a.value, &p);
      }
    }
    TypeSeen(p.line, p.returnType, p.name);
    // A procedure without a scope word is Public in VB, so what counts is the absence of Private;
    // Friend procedures are held to the same rule.
    if (!Is(p.scope, "Private")) {
      std::vector<std::string> types = {p.returnType};
      for (const auto& a : p.arguments) types.push_back(a.type);
      for (const auto& type : types)
        if (PrivateType(type))
          Break(p.line, "a Private Enum or Type in a Public member", p.name + ": " + type);
    }
    for (const auto& d : p.locals) {
      VariableRules(d, &p);
      // Locals do not pass through Declare, so the reserved words have to be checked here.
      if (Reserved().contains(Lower(d.name))) Break(d.line, "a reserved word as a name", d.name);
      if (++local[Lower(d.name)] == 2) Break(d.line, "a local declared twice", p.name + "." + d.name);
      if (d.isConst) ConstantRules(d, &p);
    }
  }

  // The module's own Private Enum or Type (a Type of an object module is always its own).
  bool PrivateType(const std::string& type) const {
    for (const auto& e : enums_)
      if (Lower(e.name) == Lower(type) && e.isPrivate) return true;
    for (const auto& t : types_)
      if (Lower(t.name) == Lower(type) && (t.isPrivate || ObjectModule())) return true;
    return false;
  }

  void TypeSeen(int line, const std::string& type, const std::string& what) {
    // The hidden types are those the caller lists in the shape; a type that is merely unknown is
    // not reported.
    for (const auto& hidden : shape_.hiddenTypes)
      if (Lower(hidden) == Lower(type)) Break(line, "a type the module cannot see", what + ": " + type);
  }

  // Bounds, a fixed length, the type: what VB asks of a variable's declaration.
  void VariableRules(const Declarator& v, const Procedure* in) {
    TypeSeen(v.line, v.type, v.name);
    if (!in && (Is(v.scope, "Public") || Is(v.scope, "Global")) && PrivateType(v.type))
      Break(v.line, "a Private Enum or Type in a Public member", v.name + ": " + v.type);
    if (v.fixedLength) {
      const Value n = Evaluate(v.length, in);
      if (!n.refused.empty() || n.kind != Value::Number)
        Break(v.line, "a fixed-length string's length no constant", v.name);
      else if (n.known && (n.number < 1 || n.number > 65526))
        Break(v.line, "a fixed-length string's length out of range", v.name);
    }
    // Neither a plain variable nor a dynamic array has bounds to check.
    if (v.bounds.empty()) return;
    for (const Tokens& dimension : SplitCommas(v.bounds, 0, v.bounds.size())) {
      // Finds the To that parts the bounds. Without one the whole dimension is the upper bound and
      // the lower is taken as 0, so `a(-1)` has no values; in `a(5 To 3)` 5 lies above 3 with the
      // same result. Unknown bounds are not compared.
      size_t to = 0;
      while (to < dimension.size() && !dimension[to].Is("To")) ++to;
      // Without a To the index is already at the end, and one more would pass it; the minimum
      // keeps the range valid though its result is not used.
      const Tokens upper(dimension.begin() + static_cast<std::ptrdiff_t>(std::min(to + 1, dimension.size())),
                         dimension.end());
      const Tokens lower(dimension.begin(), dimension.begin() + static_cast<std::ptrdiff_t>(to));
      const Value high = Evaluate(to < dimension.size() ? upper : dimension, in);
      const Value low = to < dimension.size() ? Evaluate(lower, in) : Value{Value::Number, true, 0, {}, {}};
      if (!high.refused.empty() || !low.refused.empty()) {
        Break(v.line, "an array's bound no constant expression", v.name);
      } else if (high.known && low.known && low.number > high.number) {
        Break(v.line, "an array's range with no values", v.name);
      }
    }
  }

  void PropertiesAgree() {
    std::map<std::string, std::map<std::string, const Procedure*>> byName;
    for (const auto& p : procedures_)
      if (p.kind.rfind("Property ", 0) == 0) byName[Lower(p.name)][Lower(p.kind)] = &p;
    // An omitted type and a written Variant are the same type and must compare equal.
    auto typeOf = [](const std::string& type) { return type.empty() ? std::string("variant") : Lower(type); };
    for (const auto& [name, kinds] : byName) {
      const auto get = kinds.find("property get");
      if (get == kinds.end()) continue;
      for (const char* setter : {"property let", "property set"}) {
        const auto put = kinds.find(setter);
        if (put == kinds.end()) continue;
        const Procedure& g = *get->second;
        const Procedure& s = *put->second;
        // A Let or Set takes the Get's arguments and then the new value: `Get Item(i)` has one,
        // `Let Item(i, v)` two. Once the counts agree there is at least one argument, which makes
        // the back() in the next test valid.
        if (s.arguments.size() != g.arguments.size() + 1)
          Break(s.line, "property procedures with different arguments", s.kind + " " + s.name);
        else if (typeOf(s.arguments.back().type) != typeOf(g.returnType))
          Break(s.line, "a property whose Let or Set type differs from its Get's", s.kind + " " + s.name);
      }
    }
  }

  void ConstantRules(const Declarator& c, const Procedure* in) {
    static const std::set<std::string> constTypes = {"",     "byte",     "boolean", "integer",
                                                     "long", "currency", "single",  "double",
                                                     "date", "string",   "variant"};
    if (!constTypes.contains(Lower(c.type))) {
      Break(c.line, "a Const of a type no constant has", c.name + " As " + c.type);
      // Without a type a constant can have there is nothing to measure the value against, so one
      // message is enough.
      return;
    }
    ValueRules(c.line, c.name, c.type, c.value, in);
  }

  // --- values ---

  struct Value {
    // A value is in one of three states. With `refused` set it is no constant expression; with
    // `known` false it is one, but its value cannot be told here and range checks are skipped;
    // otherwise `number` or `text` holds it. The default is the middle state. A truth value and a
    // date also keep their value in `number`.
    enum Kind { Number, Text, Date, Boolean, Any } kind = Any;
    bool known = false;
    double number = 0;
    std::string text;
    std::string refused;  // why it is no constant expression
    // The whole-number type VB works a number out in: 1 Byte, 2 Integer, 3 Long; 0 for another or none
    // known. 200 is an Integer, 40000 and 200& Longs.
    int whole = 0;
  };

  // A type's place among the whole-number types, 0 for any other.
  static int WholeRank(std::string type) {
    type = Lower(vb::Trim(type));
    return type == "byte" ? 1 : type == "integer" ? 2 : type == "long" ? 3 : 0;
  }

  // The day number of a date written m/d/yyyy, counted from 30 December 1899 as VB counts; nothing
  // for any other form.
  static std::optional<double> DayNumber(const std::string& text) {
    int month = 0, day = 0, year = 0;
    char slash1 = 0, slash2 = 0;
    std::istringstream in(vb::Trim(text));
    // Reading the year has to reach the end of the text, so a date followed by a time gives
    // nothing, and the caller treats it as a date of unknown value.
    if (!(in >> month >> slash1 >> day >> slash2 >> year) || slash1 != '/' || slash2 != '/' || !in.eof())
      return std::nullopt;
    // Days from 1 March of year 0, by the civil calendar.
    auto days = [](int y, int m, int d) {
      // January and February count as the end of the year before, which puts the leap day last.
      // For 1/31/2020 the year becomes 2019, with 19 years into its block of 400 and day 336 of a
      // year begun in March; the count is 737760. 12/30/1899 gives 693899, and the difference is
      // 43861.
      y -= m <= 2;
      const int era = (y >= 0 ? y : y - 399) / 400;
      const int yoe = y - era * 400;
      const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
      return era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy;
    };
    return static_cast<double>(days(year, month, day) - days(1899, 12, 30));
  }

  // A recursive descent over the tokens with one position that moves forward. The tokens are held
  // by reference and must outlive the object; names are resolved through the function passed in,
  // so this class knows nothing of the module.
  class Expression {
   public:
    Expression(const Tokens& tokens, std::function<Value(const std::string&)> name)
        : t_(tokens), name_(std::move(name)) {}
    Value Whole() {
      if (t_.empty()) return Refused("no value");
      Value v = Binary(0);
      // Tokens left over mean that the text was not one expression, as in `1 2`. An earlier
      // refusal is kept, since it names the first cause.
      if (v.refused.empty() && at_ < t_.size()) return Refused("no expression at " + t_[at_].text);
      return v;
    }

   private:
    static Value Refused(std::string why) {
      Value v;
      v.refused = std::move(why);
      return v;
    }
    // Symbols and word operators go through the same test, so Mod and + are handled alike. The
    // position moves only on a match.
    bool Take(std::string_view op) {
      if (at_ < t_.size() && (t_[at_].IsSymbol(op) || t_[at_].Is(op))) {
        ++at_;
        return true;
      }
      return false;
    }
    // Lowest to highest: Imp Eqv Xor Or And, Not, comparisons, &, + -, Mod, \, * /, unary -, ^.
    Value Binary(int level) {
      static const std::vector<std::vector<std::string_view>> ops = {
          {"Imp"}, {"Eqv"},    {"Xor"}, {"Or"}, {"And"},   {}, {"=", "<>", "<", ">", "<=", ">=", "Like"},
          {"&"},   {"+", "-"}, {"Mod"}, {"\\"}, {"*", "/"}};
      // The empty entry in the table holds the place of Not, which stands before its operand and
      // so cannot be read by the loop below. Calling the same level again allows `Not Not x`.
      if (level == 5) {
        if (Take("Not")) return Numeric(Binary(5), {}, "Not");
        return Binary(6);
      }
      if (level >= static_cast<int>(ops.size())) return Unary();
      Value left = Binary(level + 1);
      for (;;) {
        std::string_view op;
        for (std::string_view candidate : ops[static_cast<size_t>(level)])
          if (Take(candidate)) {
            op = candidate;
            break;
          }
        if (op.empty()) return left;
        // Joining the result so far with the next operand makes operators of one level work from
        // left to right: 10 - 4 - 3 is 6 - 3. The right side is read one level higher, so in `1 +
        // 2 * 3` the product is formed first.
        left = Combine(left, Binary(level + 1), op);
      }
    }
    Value Unary() {
      // The sign is applied to all that Unary reads after it, the power included, so -2 ^ 2 is -4.
      // The right side of ^ is read by Unary too, which admits 2 ^ -1.
      if (Take("-")) return Numeric(Unary(), {}, "-");
      if (Take("+")) return Unary();
      Value v = Primary();
      while (v.refused.empty() && Take("^")) v = Combine(v, Unary(), "^");
      return v;
    }
    // Applies an operator to one operand, with `b` empty, or to two. A refusal passes through
    // unchanged, the left one first. With an unknown operand or a text the result is a number of
    // unknown value, since a text's conversion is not worked out here.
    static Value Numeric(const Value& a, const std::optional<Value>& b, std::string_view op) {
      if (!a.refused.empty()) return a;
      if (b && !b->refused.empty()) return *b;
      Value v;
      v.kind = Value::Number;
      v.known = a.known && (!b || b->known) && a.kind != Value::Text && (!b || b->kind != Value::Text);
      if (!v.known) return v;
      const double x = a.number, y = b ? b->number : 0;
      // Whole numbers are added, taken away, multiplied, divided by \ or Mod in the wider of their
      // types (a truth value an Integer, and for \ and Mod a fraction a Long), and overflow there; a
      // sign keeps its number's type, but a Byte's, which goes to an Integer.
      const bool rounds = op == "\\" || op == "Mod";
      auto rank = [&](const Value& u) {
        if (u.kind == Value::Boolean) return 2;
        if (u.kind != Value::Number) return 0;
        if (u.whole == 0 && rounds && u.known) return 3;
        return u.whole;
      };
      // The result's type decides whether it overflows: 200 * 200 is worked out as an Integer,
      // where 40000 is too large, while 200& * 200 is a Long and fits. Rank 0 on either side, or
      // the operators / and ^, leave the type open and the result unchecked.
      if (op == "-" && !b)
        v.whole = rank(a) == 1 ? 2 : rank(a);
      else if (b && (op == "+" || op == "-" || op == "*" || rounds) && rank(a) && rank(*b))
        v.whole = std::max(rank(a), rank(*b));
      // \, Mod and the logical operators round their operands to a Long at the widest.
      auto pastLong = [](double n) {
        return std::nearbyint(n) < -2147483648.0 || std::nearbyint(n) > 2147483647.0;
      };
      const bool logical =
          op == "Not" || op == "And" || op == "Or" || op == "Xor" || op == "Eqv" || op == "Imp";
      // Applied to the operands before any work is done, as VB has to round them to a Long first.
      if ((rounds || logical) && (pastLong(x) || pastLong(y)))
        return Refused("an overflow of Long, the type VB works it out in");
      if (op == "-" && !b)
        v.number = -x;
      else if (op == "Not")
        v.number = static_cast<double>(~static_cast<int64_t>(x));
      else if (op == "+")
        v.number = x + y;
      else if (op == "-")
        v.number = x - y;
      else if (op == "*")
        v.number = x * y;
      else if (op == "/" || op == "\\" || op == "Mod") {
        if (y == 0) return Refused("a division by zero");
        v.number = op == "/"    ? x / y
                   : op == "\\" ? std::trunc(std::nearbyint(x) / std::nearbyint(y))
                                : std::fmod(std::nearbyint(x), std::nearbyint(y));
      } else if (op == "^")
        v.number = std::pow(x, y);
      else
        v.known = false;  // a comparison or a logical operator: some number
      // Indexed by the whole-number type; the first entry only fills the place of 0, for which no
      // range is checked.
      static constexpr double kHighest[] = {0, 255, 32767, 2147483647.0};
      static constexpr double kLowest[] = {0, 0, -32768, -2147483648.0};
      if (v.known && v.whole && (v.number < kLowest[v.whole] || v.number > kHighest[v.whole]))
        return Refused("an overflow of " +
                       std::string(v.whole == 1   ? "Byte"
                                   : v.whole == 2 ? "Integer"
                                                  : "Long") +
                       ", the type VB works it out in");
      return v;
    }
    // Decides between text and number. & makes a text of anything, + only of two texts; the rest
    // goes to Numeric.
    static Value Combine(const Value& a, const Value& b, std::string_view op) {
      if (!a.refused.empty()) return a;
      if (!b.refused.empty()) return b;
      if (op == "&" || (op == "+" && a.kind == Value::Text && b.kind == Value::Text)) {
        Value v;
        v.kind = Value::Text;
        // The text form of a number is not worked out, so `1 & "a"` is a text of unknown content,
        // and its `text` must not be read.
        v.known = a.known && b.known && a.kind == Value::Text && b.kind == Value::Text;
        v.text = a.text + b.text;
        return v;
      }
      return Numeric(a, b, op);
    }
    Value Primary() {
      if (at_ >= t_.size()) return Refused("a missing value");
      const Token& t = t_[at_++];
      Value v;
      switch (t.kind) {
        case Token::Number: return NumberValue(t.text);
        case Token::Text:
          v.kind = Value::Text;
          v.known = true;
          v.text = t.text;
          return v;
        case Token::DateLiteral:
          v.kind = Value::Date;
          if (const auto day = DayNumber(t.text)) {
            v.known = true;
            v.number = *day;
          }
          return v;
        case Token::Symbol:
          if (t.text == "(") {
            // Parentheses start again at the lowest level, so any operator may stand inside them.
            v = Binary(0);
            if (v.refused.empty() && !Take(")")) return Refused("no closing parenthesis");
            return v;
          }
          return Refused("no value at " + t.text);
        case Token::Word:
          if (t.Is("True") || t.Is("False")) {
            v.kind = Value::Boolean;
            v.whole = 2;
            v.known = true;
            // True is -1 in VB, with all bits set, and counts as an Integer in arithmetic.
            v.number = t.Is("True") ? -1 : 0;
            return v;
          }
          // VB allows no function in a constant expression, not even one of its own such as Chr.
          if (at_ < t_.size() && t_[at_].IsSymbol("(")) return Refused("a function call " + t.text);
          std::string name = t.text;
          // Of a dotted name only the last part is looked up: `Color.Red` asks for Red.
          while (at_ + 1 < t_.size() && t_[at_].IsSymbol(".") && t_[at_ + 1].kind == Token::Word) {
            name = t_[at_ + 1].text;
            at_ += 2;
          }
          return name_(name);
      }
      return Refused("no value");
    }
    static Value NumberValue(std::string text) {
      Value v;
      v.kind = Value::Number;
      v.known = true;
      if (text[0] == '&') {
        const bool isLong = text.back() == '&';
        if (text.back() == '&' || text.back() == '%') text.pop_back();
        // The letter after the & gives the base, and both characters are skipped before the digits
        // are read.
        const int base = (text[1] == 'H' || text[1] == 'h') ? 16 : 8;
        const unsigned long long raw = std::strtoull(text.c_str() + 2, nullptr, base);
        if (raw > 0xFFFFFFFFull) return Refused("an overflowing literal " + text);
        // Up to four hex digits without a closing & make an Integer, whose top bit is the sign:
        // &HFFFF is -1, but &HFFFF& is 65535. &H10000 no longer fits and is a Long, for which
        // &HFFFFFFFF is -1 in the same way.
        if (!isLong && raw <= 0xFFFF) {
          v.number = static_cast<int16_t>(static_cast<uint16_t>(raw));
          v.whole = 2;
        } else {
          v.number = static_cast<int32_t>(static_cast<uint32_t>(raw));
          v.whole = 3;
        }
        return v;
      }
      const char suffix = std::strchr("%&!#@^", text.back()) ? text.back() : '\0';
      if (suffix) text.pop_back();
      // VB also writes a Double's exponent with D, which strtod does not know: 1D3 has to be read
      // as 1e3.
      for (char& c : text)
        if (c == 'd' || c == 'D') c = 'e';
      v.number = std::strtod(text.c_str(), nullptr);
      // Without a type character, a whole number is the first of Integer and Long that holds it.
      const bool integral = text.find_first_of(".eE") == std::string::npos;
      // 32767 is an Integer, 32768 a Long, and 3000000000 neither, so its type stays 0 as for a
      // fraction.
      if (suffix == '%' || (!suffix && integral && v.number <= 32767))
        v.whole = 2;
      else if (suffix == '&' || (!suffix && integral && v.number <= 2147483647.0))
        v.whole = 3;
      return v;
    }

    const Tokens& t_;
    size_t at_ = 0;
    std::function<Value(const std::string&)> name_;
  };

  // The value of a name in a constant expression: the module's or procedure's constants, Enum members,
  // the constants the project declares elsewhere; anything else is refused.
  Value NameValue(const std::string& name, const Procedure* in) {
    const std::string key = Lower(name);
    auto constantIn = [&](const std::vector<Declarator>& list) -> const Declarator* {
      for (const auto& c : list)
        if (c.isConst && Lower(c.name) == key) return &c;
      return nullptr;
    };
    // A procedure's own constant hides the module's of the same name, so the locals are searched
    // first. They hold variables too, which the search leaves out.
    const Declarator* c = in ? constantIn(in->locals) : nullptr;
    if (!c) c = constantIn(constants_);
    if (c) {
      // Guards against constants defined through each other: with A = B and B = A, the second
      // request for A gives an unknown value instead of recursing without end. The name is taken
      // out again once its value is found, so that later uses are evaluated.
      if (!evaluating_.insert(key).second) return Value{};
      Value v = Evaluate(c->value, in);
      evaluating_.erase(key);
      if (!v.refused.empty()) v = Value{};  // reported at its own declaration
      // A constant of a type is that type's; one of none, its value's.
      if (!vb::Trim(c->type).empty()) v.whole = WholeRank(c->type);
      return v;
    }
    for (const auto& e : enums_) {
      // A member is its value, or the one before's plus one, from 0; one some builds leave out, and
      // those after it, of no value known.
      Value member{Value::Number, true, -1, {}, {}, 3};
      for (const auto& m : e.members) {
        // The start at -1 makes the first member 0. For A, B = 5, C the values are 0, 5 and 6.
        member.number += 1;
        if (m.conditional) {
          member.known = false;
        } else if (!m.value.empty()) {
          // The key joins the Enum and the member, and the dot keeps it apart from a constant of
          // the same name. A member defined through itself ends up with no known value.
          if (!evaluating_.insert(Lower(e.name + "." + m.name)).second) {
            member.known = false;
          } else {
            const Value v = Evaluate(m.value, nullptr);
            evaluating_.erase(Lower(e.name + "." + m.name));
            // A value of its own makes the count known again after a member some builds leave out,
            // so those behind it can be told once more.
            member.known = v.refused.empty() && v.known && v.kind != Value::Text;
            member.number = std::nearbyint(v.number);
          }
        }
        if (Lower(m.name) == key) return member;
      }
    }
    // Constants from elsewhere come last: those with a number can be calculated with, those known
    // by name alone are accepted with an unknown value.
    for (const auto& [known, number] : shape_.constantNumbers)
      if (Lower(known) == key) return Value{Value::Number, true, number, {}, {}};
    for (const auto& known : shape_.constants)
      if (Lower(known) == key) return Value{};
    Value v;
    v.refused = "no constant the module knows: " + name;
    return v;
  }

  // The other half of the recursion: NameValue comes back here for a constant's own expression.
  // `in` is passed along so that names are looked up from the same procedure.
  Value Evaluate(const Tokens& tokens, const Procedure* in) {
    return Expression(tokens, [this, in](const std::string& name) { return NameValue(name, in); }).Whole();
  }

  static std::optional<double> NumericText(const std::string& text) {
    const std::string t = vb::Trim(text);
    if (t.empty()) return std::nullopt;
    char* end = nullptr;
    const double d = std::strtod(t.c_str(), &end);
    // The whole trimmed text has to be a number, so "12a" gives nothing rather than 12.
    if (*end) return std::nullopt;
    return d;
  }

  // Judges a constant, a default or an Enum member against its declared type. A refused expression
  // is reported whatever the type; after that String and Variant take anything, and the other
  // types ask for a fitting kind and then a fitting range.
  void ValueRules(int line, const std::string& what, const std::string& type, const Tokens& tokens,
                  const Procedure* in) {
    Value v = Evaluate(tokens, in);
    if (!v.refused.empty()) {
      Break(line,
            v.refused.starts_with("an overflow of ") ? "an arithmetic overflow" : "no constant expression",
            what + ": " + v.refused);
      return;
    }
    std::string t = Lower(type);
    if (enumTypes_.contains(t)) t = "long";
    auto wrongKind = [&] { Break(line, "a value of the wrong kind for " + type, what); };
    if (t == "string" || t == "variant" || t.empty()) return;
    if (t == "date") {
      // An unknown value of kind Any passes here, since nothing is known against it.
      if (v.kind == Value::Text || v.kind == Value::Boolean) wrongKind();
      if (v.kind == Value::Number && v.known && (v.number < -657434 || v.number > 2958465.99999))
        Break(line, "a value out of range for Date", what);
      return;
    }
    if (v.kind == Value::Text && v.known) {
      // VB converts a text to the declared type where it can: "12" passes for an Integer and is
      // then held to its range, "True" passes for a Boolean, and "abc" is of the wrong kind.
      const auto number = NumericText(v.text);
      if (t == "boolean" && (Lower(vb::Trim(v.text)) == "true" || Lower(vb::Trim(v.text)) == "false")) return;
      if (!number) return wrongKind();
      v.number = *number;
    }
    // A date is its day number: #1/31/2020# is 43861.
    if (!v.known) return;
    // VB rounds on the way into a whole-number type, and only the rounded value has to fit: 255.4
    // is a Byte, while 255.5 becomes 256 and is not.
    const double rounded = std::nearbyint(v.number);
    bool fits = true;
    if (t == "byte") fits = rounded >= 0 && rounded <= 255;
    if (t == "integer") fits = rounded >= -32768 && rounded <= 32767;
    if (t == "long") fits = rounded >= -2147483648.0 && rounded <= 2147483647.0;
    if (t == "single") fits = std::fabs(v.number) <= 3.402823466e38;
    if (t == "double") fits = std::isfinite(v.number);
    if (t == "currency") fits = std::fabs(v.number) <= 922337203685477.5807;
    if (!fits) Break(line, "a value out of range for " + type, what);
  }

  const ModuleShape& shape_;
  std::vector<Declarator> constants_, variables_;
  std::vector<Block> enums_, types_;
  std::vector<Procedure> procedures_;
  std::vector<std::pair<int, std::string>> declares_;
  // The uses of each module-level name, by its lower-case form, with the line and kind of each
  // use.
  std::map<std::string, std::vector<std::pair<int, std::string>>> names_;
  // The last of these holds the constants and Enum members being worked out at the moment and is
  // empty between two evaluations.
  std::set<std::string> userTypes_, enumTypes_, evaluating_;
  std::set<std::pair<int, std::string>> breaks_;
};

}  // namespace

std::vector<std::string> VbRuleBreaks(std::string_view code, const ModuleShape& shape) {
  // The temporary lives to the end of this statement, and the result is a list of its own, so
  // nothing refers back to it.
  return Checker(code, shape).Breaks();
}

// Runs the one rule that needs no knowledge of the module's kind or project. The breaks come in
// the order of the text, in the same wording as the full check.
std::vector<std::string> SelectGapBreaks(std::string_view code) {
  std::vector<std::string> out;
  for (const auto& [line, what] : SelectGapStatements(code))
    out.push_back("line " + std::to_string(line) +
                  ": a statement between Select Case and its first Case: " + what);
  return out;
}

::testing::AssertionResult KeepsVbRules(std::string_view code, const ModuleShape& shape) {
  const std::vector<std::string> breaks = VbRuleBreaks(code, shape);
  if (breaks.empty()) return ::testing::AssertionSuccess();
  auto failure = ::testing::AssertionFailure() << "VB refuses the module:";
  for (const std::string& b : breaks) failure << "\n  " << b;
  // The module is Windows-1252, so it is converted before it goes into the test's output.
  failure << "\n--- code ---\n" << vb::ToUtf8(code);
  return failure;
}

}  // namespace tests
