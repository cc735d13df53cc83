#include "platform/ide/code_scan.h"

#include <algorithm>
#include <array>

#include "platform/vb/text.h"

namespace ide {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view SkipBlanks(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && IsBlank(s[i])) ++i;
  return s.substr(i);
}

// Consumes `word` (of two letters or more) at the start of s when it stands as a whole word, without
// regard to case. Most statements differ from the word in their first two letters.
bool Take(std::string_view& s, std::string_view word) {
  if (s.size() < word.size() || vb::LCaseChar(s[0]) != vb::LCaseChar(word[0]) ||
      vb::LCaseChar(s[1]) != vb::LCaseChar(word[1]) || !vb::TextEquals(s.substr(0, word.size()), word))
    return false;
  if (s.size() > word.size() && IsIdentChar(s[word.size()])) return false;
  s = SkipBlanks(s.substr(word.size()));
  return true;
}

std::string_view Identifier(std::string_view s) {
  if (!s.empty() && s[0] == '[') {
    size_t close = s.find(']');
    return close == std::string_view::npos ? std::string_view{} : s.substr(1, close - 1);
  }
  size_t i = 0;
  while (i < s.size() && IsIdentChar(s[i])) ++i;
  return s.substr(0, i);
}

// A leading line number or label: "100 End Sub" and "Done: End Sub" are end lines too.
std::string_view SkipLineNumber(std::string_view s) {
  s = SkipBlanks(s);
  size_t i = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
  if (i > 0 && (i == s.size() || IsBlank(s[i]) || s[i] == ':')) {
    s = s.substr(i);
    if (!s.empty() && s[0] == ':') s = s.substr(1);
    return SkipBlanks(s);
  }
  // Statements that stand alone before a colon, and the words that open a declaration or a header,
  // are no labels.
  static constexpr std::array<std::string_view, 24> kStatements = {
      "Close",  "Do",     "Else",  "End",     "Loop",   "Next",     "Randomize", "Reset",
      "Resume", "Return", "Stop",  "Wend",    "Public", "Private",  "Friend",    "Static",
      "Global", "Dim",    "Const", "Declare", "Sub",    "Function", "Property",  "Option"};
  if (i == 0 && !s.empty() && vb::IsCharAlpha(s[0])) {
    while (i < s.size() && IsIdentChar(s[i])) ++i;
    const std::string_view name = s.substr(0, i);
    if (i < s.size() && s[i] == ':' && (i + 1 == s.size() || s[i + 1] != '=') &&
        std::none_of(kStatements.begin(), kStatements.end(),
                     [&](std::string_view w) { return vb::TextEquals(w, name); }))
      return SkipBlanks(s.substr(i + 1));
  }
  return s;
}

}  // namespace

bool IsIdentChar(char c) {
  return c == '_' || vb::IsCharAlphaNumeric(c);
}

bool IsContinued(std::string_view line) {
  size_t end = line.size();
  while (end > 0 && IsBlank(line[end - 1])) --end;
  if (end == 0 || line[end - 1] != '_') return false;
  return end == 1 || IsBlank(line[end - 2]);
}

bool IsBlankOrComment(std::string_view line) {
  std::string_view s = SkipBlanks(line);
  if (s.empty() || s[0] == '\'') return true;
  if (vb::LCaseChar(s[0]) != 'r') return false;
  std::string_view rest = s;
  return Take(rest, "Rem") || (s.size() == 3 && vb::TextEquals(s, "Rem"));
}

ProcHeader ParseProcHeader(std::string_view statement) {
  ProcHeader header;
  std::string_view s = SkipBlanks(statement);
  // Every header starts with Public, Private, Friend, Static, Sub, Function or Property: most
  // statements are turned away by their first letter.
  const char first = s.empty() ? '\0' : vb::LCaseChar(s[0]);
  if (first != 'p' && first != 'f' && first != 's') return header;
  if (!Take(s, "Public") && !Take(s, "Private")) Take(s, "Friend");
  Take(s, "Static");
  if (Take(s, "Sub") || Take(s, "Function")) {
    header.kind = vbext_pk_Proc;
  } else if (Take(s, "Property")) {
    if (Take(s, "Get"))
      header.kind = vbext_pk_Get;
    else if (Take(s, "Let"))
      header.kind = vbext_pk_Let;
    else if (Take(s, "Set"))
      header.kind = vbext_pk_Set;
    else
      return header;
  } else {
    return header;
  }
  std::string_view name = Identifier(s);
  // "sUB As Long" declares a member named Sub, not a procedure named As; a name begins with a letter.
  if (name.empty() || vb::TextEquals(name, "As") || (s[0] != '[' && !vb::IsCharAlpha(name[0]))) return header;
  header.found = true;
  header.name = name;
  return header;
}

bool IsProcEnd(std::string_view line) {
  std::string_view s = SkipLineNumber(line);
  if (s.empty() || vb::LCaseChar(s[0]) != 'e' || !Take(s, "End")) return false;
  if (!Take(s, "Sub") && !Take(s, "Function") && !Take(s, "Property")) return false;
  return s.empty() || s[0] == ':' || s[0] == '\'';
}

Directive DirectiveOf(std::string_view statement) {
  std::string_view s = SkipBlanks(statement);
  if (s.empty() || s[0] != '#') return Directive::Other;
  s = SkipBlanks(s.substr(1));
  if (s.size() < 2) return Directive::Other;
  if (Take(s, "If")) return Directive::If;
  if (Take(s, "ElseIf")) return Directive::ElseIf;
  if (Take(s, "Else")) return Directive::Else;
  if (Take(s, "End") && Take(s, "If")) return Directive::EndIf;
  return Directive::Other;
}

Block BlockStart(std::string_view statement) {
  std::string_view s = SkipBlanks(statement);
  if (!Take(s, "Public")) Take(s, "Private");
  const Block block = Take(s, "Type") ? Block::Type : Take(s, "Enum") ? Block::Enum : Block::None;
  return !s.empty() && vb::IsCharAlpha(s[0]) ? block : Block::None;
}

bool IsBlockEnd(std::string_view statement, Block block) {
  std::string_view s = SkipBlanks(statement);
  if (!Take(s, "End") || !Take(s, block == Block::Type ? "Type" : "Enum")) return false;
  return s.empty() || s[0] == ':' || s[0] == '\'';
}

std::string DeclaredMember(std::string_view statement) {
  ProcHeader header = ParseProcHeader(statement);
  if (header.found) return std::string(header.name);
  std::string_view s = SkipBlanks(statement);
  bool scoped = false;
  for (std::string_view word : {"Public", "Private", "Friend", "Global", "Dim", "Static"})
    if (Take(s, word)) scoped = true;
  if (Take(s, "Event") || Take(s, "Const") || Take(s, "WithEvents")) scoped = true;
  if (Take(s, "Declare")) {
    if (!Take(s, "Sub")) Take(s, "Function");
    scoped = true;
  }
  if (!scoped) return {};
  return std::string(Identifier(s));
}

}  // namespace ide
