// Which lines take a line number and what removal leaves of a line, on the lines as the reader sees
// them, so that numbering a whole module of any shape still compiles.
#include <algorithm>
#include <array>

#include "addin/fragments/modNumbering.h"
#include "addin/model/module_lines.h"
#include "platform/vb/text.h"

namespace modNumbering {

namespace {

// Lines beginning with one of these (any case, as a prefix: "Dim" also takes "Dimension = 1") carry
// no number.
constexpr std::array<std::string_view, 18> kSkipWords = {
    "Dim",  "Const", "Static", "Case",   "Else", "End If", "End Select", "End With", "Wend",
    "Next", "Exit",  "End",    "Resume", "GoTo", "GoSub",  "Return",     "With",     "Doevents"};

bool StartsWithSkipWord(std::string_view trimmed) {
  return std::any_of(kSkipWords.begin(), kSkipWords.end(), [&](std::string_view word) {
    return vb::TextEquals(trimmed.substr(0, word.size()), word);
  });
}

}  // namespace

std::string GetLineWithoutNumber(std::string_view line) {
  size_t at = 0;
  while (at < line.size() && line[at] >= '0' && line[at] <= '9') ++at;
  if (at > 0) {
    if (at < line.size() && line[at] == ':') ++at;
    if (at < line.size() && line[at] == ' ') ++at;
  }
  return std::string(line.substr(at));
}

std::string LineUnnumbered(const module_lines::Lines& lines, int32_t n) {
  const std::string_view text = lines.Text(n);
  if (text.empty()) return " ";
  // Digits that open a later line of a statement are part of it ("a = Array(1, _" then "3, 4)").
  if (!lines.StartsStatement(n)) return std::string(text);
  const std::string bare = GetLineWithoutNumber(text);
  return bare.empty() ? " " : bare;
}

std::vector<int32_t> LinesToNumber(const module_lines::Lines& lines, int32_t first, int32_t last) {
  std::vector<int32_t> numbered;
  last = std::min(last, lines.Count());
  for (int32_t n = std::max(first, 1); n <= last; ++n) {
    // Statements of a body only (Rem is one), each on its first line; a label keeps its line to itself.
    const std::string trimmed = vb::Trim(lines.Text(n));
    const bool statement = lines.KindOf(n) == module_lines::Kind::Statement ||
                           (lines.KindOf(n) == module_lines::Kind::Comment && trimmed.front() != '\'');
    if (!statement || !lines.StartsStatement(n) || !lines.InBody(n) || lines.HasLabel(n)) continue;
    if (StartsWithSkipWord(trimmed)) continue;
    // The line right above a header is never numbered.
    if (n < lines.Count() && lines.KindOf(n + 1) == module_lines::Kind::ProcHeader &&
        lines.StartsStatement(n + 1))
      continue;
    numbered.push_back(n);
  }
  return numbered;
}

}  // namespace modNumbering
