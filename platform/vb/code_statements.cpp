#include "platform/vb/code_statements.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/vb/code_text.h"
#include "platform/vb/text.h"

namespace vb {

namespace {

// The statement and marker keywords, operators, reserved function and type names and literals of the
// language, and the statements that stand alone before a colon (Randomize, Reset).
constexpr std::string_view kReserved[] = {
    "Abs",      "AddressOf",  "And",        "Any",      "Array",      "As",        "Attribute", "Boolean",
    "ByRef",    "Byte",       "ByVal",      "Call",     "Case",       "CBool",     "CByte",     "CCur",
    "CDate",    "CDbl",       "CDec",       "CDecl",    "CInt",       "Circle",    "CLng",      "CLngLng",
    "CLngPtr",  "Close",      "Const",      "CSng",     "CStr",       "Currency",  "CVar",      "CVErr",
    "Date",     "Debug",      "Decimal",    "Declare",  "DefBool",    "DefByte",   "DefCur",    "DefDate",
    "DefDbl",   "DefDec",     "DefInt",     "DefLng",   "DefLngLng",  "DefLngPtr", "DefObj",    "DefSng",
    "DefStr",   "DefVar",     "Dim",        "Do",       "DoEvents",   "Double",    "Each",      "Else",
    "ElseIf",   "Empty",      "End",        "EndIf",    "Enum",       "Eqv",       "Erase",     "Event",
    "Exit",     "False",      "Fix",        "For",      "Friend",     "Function",  "Get",       "Global",
    "GoSub",    "GoTo",       "If",         "Imp",      "Implements", "In",        "Input",     "InputB",
    "Int",      "Integer",    "Is",         "LBound",   "Len",        "LenB",      "Let",       "Like",
    "Lock",     "Long",       "LongLong",   "LongPtr",  "Loop",       "LSet",      "Me",        "Mod",
    "New",      "Next",       "Not",        "Nothing",  "Null",       "On",        "Open",      "Option",
    "Optional", "Or",         "ParamArray", "Preserve", "Print",      "Private",   "PSet",      "Public",
    "Put",      "RaiseEvent", "Randomize",  "ReDim",    "Rem",        "Reset",     "Resume",    "Return",
    "RSet",     "Scale",      "Seek",       "Select",   "Set",        "Sgn",       "Shared",    "Single",
    "Spc",      "Static",     "Stop",       "String",   "Sub",        "Tab",       "Then",      "To",
    "True",     "Type",       "TypeOf",     "UBound",   "Unlock",     "Until",     "Variant",   "Wend",
    "While",    "With",       "WithEvents", "Write",    "Xor"};

// The name at the front of s: a letter, then letters, digits and "_"; "" when there is none.
std::string_view NameAt(std::string_view s) {
  if (s.empty() || !IsCharAlpha(s.front())) return {};
  return s.substr(0, WordLength(s));  // a letter is a name character
}

}  // namespace

bool IsReserved(std::string_view name) {
  // Folded once, then looked up by bytes; most labels are turned away by their length and first
  // letter. Asked of every label read.
  struct Folded {
    std::vector<std::string> words;
    std::array<uint32_t, 16> firstLetters{};  // by length: bit n for a word that opens with 'a' + n
  };
  static const Folded folded = [] {
    Folded f;
    for (std::string_view word : kReserved) {
      f.words.push_back(LCase(word));
      f.firstLetters.at(word.size()) |= 1u << (f.words.back().front() - 'a');
    }
    std::sort(f.words.begin(), f.words.end());
    return f;
  }();
  if (name.empty() || name.size() >= folded.firstLetters.size()) return false;
  const unsigned letter = static_cast<unsigned char>(LCaseChar(name.front())) - 'a';
  if (letter >= 26 || !(folded.firstLetters[name.size()] >> letter & 1)) return false;
  char buffer[16];
  std::transform(name.begin(), name.end(), buffer, LCaseChar);
  return std::binary_search(folded.words.begin(), folded.words.end(), std::string_view(buffer, name.size()));
}

std::string NameInCode(std::string_view name) {
  if (!name.empty() && DeclaredNameAt(name) == name && !IsReserved(name)) return std::string(name);
  return "[" + std::string(name) + "]";
}

bool IsRefusedName(std::string_view name) {
  constexpr std::string_view kTaken[] = {"CLngLng",  "CLngPtr", "DefLngLng", "DefLngPtr",
                                         "LongLong", "LongPtr", "Randomize", "Reset"};
  if (!IsReserved(name)) return false;
  for (std::string_view word : kTaken)
    if (TextEquals(word, name)) return false;
  return true;
}

bool TakeLabel(std::string_view& statement) {
  const std::string_view s = TrimBlanks(statement);
  if (s.empty()) return false;
  size_t end = 0;
  if (IsDigit(s.front())) {
    while (end < s.size() && IsDigit(s[end])) ++end;
    if (end < s.size() && !IsBlankOrTab(s[end]) && s[end] != ':') return false;
    if (end < s.size() && s[end] == ':') ++end;
  } else {
    const std::string_view name = NameAt(s);
    end = name.size();
    if (end == 0 || end >= s.size() || s[end] != ':' || (end + 1 < s.size() && s[end + 1] == '='))
      return false;
    if (IsReserved(name)) return false;
    ++end;
  }
  statement = TrimBlanks(s.substr(end));
  return true;
}

std::string_view LabelAt(std::string_view statement) {
  const std::string_view s = TrimBlanks(statement);
  std::string_view rest = s;
  if (!TakeLabel(rest)) return {};
  size_t end = 0;
  while (end < s.size() && IsNameChar(s[end])) ++end;
  return s.substr(0, end);
}

bool IsLabel(std::string_view text) {
  return !text.empty() && LabelAt(std::string(text) + ":") == text;
}

Header HeaderOf(std::string_view statement) {
  Header header;
  std::string_view s = TrimBlanks(statement);
  if (!MayOpenHeader(s.substr(0, WordLength(s)))) return header;
  for (std::string_view scope : {"Public", "Private", "Friend"})
    if (header.scope.empty() && TakeWord(s, scope)) header.scope = scope;
  header.isStatic = TakeWord(s, "Static");
  if (TakeWord(s, "Sub")) {
    header.kind = "Sub";
  } else if (TakeWord(s, "Function")) {
    header.kind = "Function";
  } else if (TakeWord(s, "Property")) {
    for (std::string_view word : {"Get", "Let", "Set"})
      if (TakeWord(s, word)) header.property = word;
    if (header.property.empty()) return Header{};
    header.kind = "Property";
  } else {
    return Header{};
  }
  const std::string_view name = DeclaredNameAt(s);
  // "sUB As Long" is a member named Sub, not a procedure named As.
  if (name.empty() || TextEquals(name, "As")) return Header{};
  header.name = name;
  return header;
}

bool IsEndOf(std::string_view statement, std::string_view word) {
  std::string_view s = TrimBlanks(statement);
  if (!TakeWord(s, "End") || !TakeWord(s, word)) return false;
  return s.empty() || s.front() == ':' || s.front() == '\'';
}

bool IsProcEnd(std::string_view statement) {
  std::string_view s = TrimBlanks(statement);
  if (!TakeWord(s, "End")) return false;
  // End If, End With and the like are turned away by the first letter of their second word.
  if (const char c = s.empty() ? '\0' : LCaseChar(s.front()); c != 's' && c != 'f' && c != 'p') return false;
  if (!(TakeWord(s, "Sub") || TakeWord(s, "Function") || TakeWord(s, "Property"))) return false;
  return s.empty() || s.front() == ':' || s.front() == '\'';
}

bool EndsOnItsLine(std::string_view statement) {
  return EndAfterColonAt(statement) != std::string_view::npos;
}

size_t EndAfterColonAt(std::string_view statement) {
  if (statement.find(':') == std::string_view::npos) return std::string_view::npos;  // one statement
  // The End line among the statements after the first, labelled or not.
  bool first = true;
  size_t at = std::string_view::npos;
  ForEachStatement(statement, [&](std::string_view part) {
    if (!first && at == std::string_view::npos) {
      std::string_view rest = part;
      TakeLabel(rest);
      if (IsProcEnd(rest)) at = static_cast<size_t>(part.data() - statement.data()) + LeadingBlanks(part);
    }
    first = false;
  });
  return at;
}

namespace {

// Whether the statement s opens with the words of `opening`; s then holds what follows them. "On Local
// Error" is "On Error" to VB.
bool OpensWith(std::string_view& s, std::string_view opening) {
  s = TrimBlanks(s);
  for (size_t at = 0; at < opening.size();) {
    const size_t end = std::min(opening.find_first_of(" \t", at), opening.size());
    const std::string_view word = opening.substr(at, end - at);
    if (end > at && !TakeWord(s, word)) return false;
    if (TextEquals(word, "On")) {
      std::string_view local = s;
      if (TakeWord(local, "Local") && StartsWithWords(local, {"Error"})) s = local;
    }
    at = end + 1;
  }
  s = TrimBlanks(s);
  return true;
}

}  // namespace

size_t StatementAfterColonAt(std::string_view line, std::string_view opening) {
  // The statements after the line's label or line number: the first of them needs no colon.
  std::string_view body = line;
  TakeLabel(body);
  if (body.find(':') == std::string_view::npos) return std::string_view::npos;  // one statement
  bool first = true, done = false;
  size_t at = std::string_view::npos;
  ForEachStatement(body, [&](std::string_view part) {
    if (done) return;
    std::string_view s = part;
    if (OpensWith(s, opening)) {
      if (!first) at = static_cast<size_t>(part.data() - line.data()) + LeadingBlanks(part);
      done = true;
    }
    // An If followed by another statement on its line is a one-line If ("If a Then: Exit Sub" too),
    // which takes every statement after it.
    done = done || StartsWithWords(part, {"If"});
    first = false;
  });
  return at;
}

bool OpensSelectGap(std::string_view statement) {
  // Most statements hold no colon: one Select Case, or none.
  if (statement.find(':') == std::string_view::npos) {
    std::string_view s = statement;
    TakeLabel(s);
    return StartsWithWords(s, {"Select", "Case"});
  }
  bool open = false;
  ForEachStatement(statement, [&](std::string_view part) {
    TakeLabel(part);
    if (StartsWithWords(part, {"Select", "Case"}))
      open = true;
    else if (StartsWithWords(part, {"Case"}) || StartsWithWords(part, {"End", "Select"}))
      open = false;
  });
  return open;
}

bool HoldsStatement(std::string_view code, std::string_view opening,
                    const std::function<bool(std::string_view rest)>& found) {
  // The statement s opens with the words, and found takes what follows them.
  auto opens = [&](std::string_view s) { return OpensWith(s, opening) && (!found || found(s)); };
  bool holds = false;
  ForEachStatement(code, [&](std::string_view statement) {
    if (holds) return;
    TakeLabel(statement);
    holds = opens(statement);
    // The statements of a one-line If follow its Then and its Else.
    for (size_t i = 0; i < statement.size() && !holds;) {
      if (statement[i] == '"') {
        const size_t close = statement.find('"', i + 1);
        i = close == std::string_view::npos ? statement.size() : close + 1;
      } else if (!IsNameChar(statement[i])) {
        ++i;
      } else {
        const size_t start = i;
        while (i < statement.size() && IsNameChar(statement[i])) ++i;
        const std::string_view word = statement.substr(start, i - start);
        if (TextEquals(word, "Then") || TextEquals(word, "Else")) holds = opens(statement.substr(i));
      }
    }
  });
  return holds;
}

std::string_view BlockName(std::string_view statement, std::string_view keyword) {
  std::string_view s = TrimBlanks(statement);
  if (!TakeWord(s, "Public")) TakeWord(s, "Private");
  return TakeWord(s, keyword) ? NameAt(s) : std::string_view();
}

bool IsOption(std::string_view statement) {
  static constexpr std::array<std::string_view, 15> kWords = {
      "Option", "DefBool", "DefByte", "DefInt",  "DefLng", "DefLngLng", "DefLngPtr", "DefCur",
      "DefSng", "DefDbl",  "DefDec",  "DefDate", "DefStr", "DefObj",    "DefVar"};
  const std::string_view s = TrimBlanks(statement);
  // Most statements are turned away by their first letter.
  const char first = s.empty() ? '\0' : LCaseChar(s.front());
  if (first != 'o' && first != 'd') return false;
  return std::any_of(kWords.begin(), kWords.end(), [&](std::string_view w) {
    std::string_view rest = s;
    return TakeWord(rest, w);
  });
}

Directive DirectiveOf(std::string_view statement) {
  std::string_view s = TrimBlanks(statement);
  if (s.empty() || s.front() != '#') return Directive::Other;
  s = TrimBlanks(s.substr(1));
  if (TakeWord(s, "If")) return Directive::If;
  if (TakeWord(s, "ElseIf")) return Directive::ElseIf;
  if (TakeWord(s, "Else")) return Directive::Else;
  if (TakeWord(s, "End") && TakeWord(s, "If")) return Directive::EndIf;
  return Directive::Other;
}

}  // namespace vb
