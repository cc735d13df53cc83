// Which lines take a line number and what removal leaves of a line, on the lines as the reader sees
// them, so that numbering a whole module of any shape still compiles; and the jumps that name the
// numbers, which keep them and follow them when they change.
#include <algorithm>
#include <array>
#include <map>

#include "addin/fragments/modNumbering.h"
#include "addin/model/module_lines.h"
#include "platform/vb/code_text.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace modNumbering {

namespace {

// Lines beginning with one of these (any case, as a prefix: "Dim" also takes "Dimension = 1") carry
// no number.
constexpr std::array<std::string_view, 18> kSkipWords = {
    "Dim",  "Const", "Static", "Case",   "Else", "End If", "End Select", "End With", "Wend",
    "Next", "Exit",  "End",    "Resume", "GoTo", "GoSub",  "Return",     "With",     "Doevents"};

bool StartsWithSkipWord(std::string_view trimmed) {
  // Asked of every line: most are turned away by their first letter.
  const char first = trimmed.empty() ? '\0' : vb::LCaseChar(trimmed.front());
  return std::any_of(kSkipWords.begin(), kSkipWords.end(), [&](std::string_view word) {
    return vb::LCaseChar(word.front()) == first && vb::TextEquals(trimmed.substr(0, word.size()), word);
  });
}

using vb::IsDigit;
using vb::IsNameChar;

// A number as a jump names it and a label is written: without leading zeros.
std::string_view Normal(std::string_view digits) {
  while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
  return digits;
}

// The line number that opens a line, as removal takes it: digits in column 1; "" when none does.
std::string_view LeadingNumber(std::string_view line) {
  size_t end = 0;
  while (end < line.size() && IsDigit(line[end])) ++end;
  if (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != ':') return {};
  return line.substr(0, end);
}

// Hands the place (from 0) and size of each line number a jump of the line's code names to
// target(at, size): after GoTo, GoSub or Resume (the list of an On ... GoTo or GoSub too), and right
// after the Then or Else of a one-line If. Literals and the comment are passed over, and so is the
// number that labels the line itself.
template <class F>
void ForEachJump(std::string_view line, F&& target) {
  size_t i = LeadingNumber(line).size();
  // No digit past the line's own number: no jump names one.
  if (std::none_of(line.begin() + static_cast<std::ptrdiff_t>(i), line.end(), IsDigit)) return;
  const size_t end = vb::CommentStart(line);
  auto blanks = [&] {
    while (i < end && (line[i] == ' ' || line[i] == '\t')) ++i;
  };
  auto number = [&]() -> bool {
    const size_t at = i;
    while (i < end && IsDigit(line[i])) ++i;
    if (i == at || (i < end && IsNameChar(line[i]))) return false;
    if (Normal(line.substr(at, i - at)) != "0") target(at, i - at);
    return true;
  };
  while (i < end) {
    const char c = line[i];
    if (c == '"') {
      const size_t close = line.find('"', i + 1);
      i = close == std::string_view::npos ? end : close + 1;
      continue;
    }
    if (!IsNameChar(c)) {
      ++i;
      continue;
    }
    const size_t at = i;
    while (i < end && IsNameChar(line[i])) ++i;
    const std::string_view word = line.substr(at, i - at);
    // The words looked for have four to six letters.
    if (word.size() < 4 || word.size() > 6) continue;
    if (vb::TextEquals(word, "GoTo") || vb::TextEquals(word, "GoSub") || vb::TextEquals(word, "Resume")) {
      for (;;) {
        blanks();
        if (!number()) break;
        blanks();
        if (i >= end || line[i] != ',') break;
        ++i;
      }
    } else if (vb::TextEquals(word, "Then") || vb::TextEquals(word, "Else")) {
      blanks();
      number();
    }
  }
}

// The physical lines of a procedure's body that hold code: not a later line of a statement whose
// comment began on an earlier one.
template <class F>
void ForEachCodeLine(const module_lines::Lines& lines, const module_lines::Procedure& procedure, F&& f) {
  for (int32_t n = procedure.header; n <= procedure.last; n = lines.Last(n) + 1) {
    if (lines.KindOf(n) != module_lines::Kind::Statement) continue;
    const int32_t last = lines.Last(n);
    for (int32_t i = n; i <= last; ++i) {
      f(i);
      if (i < last && vb::CommentStart(lines.Text(i)) < lines.Text(i).size()) break;
    }
  }
}

}  // namespace

JumpTargets::JumpTargets(const module_lines::Lines& lines) : lines_(lines) {}

bool JumpTargets::Named(int32_t line, std::string_view number) const {
  // Only a line of a body, or the End line, is one a jump leads to.
  const module_lines::Procedure* procedure = lines_.ProcedureOf(line);
  if (!procedure || number.empty() ||
      !(lines_.InBody(line) || lines_.KindOf(line) == module_lines::Kind::ProcEnd))
    return false;
  // Asked line after line: the procedure of the last line asked is at hand.
  if (procedure->header != header_) {
    const auto tried = named_.try_emplace(procedure->header);
    std::unordered_set<std::string>& named = tried.first->second;
    if (tried.second)
      ForEachCodeLine(lines_, *procedure, [&](int32_t n) {
        const std::string_view text = lines_.Text(n);
        ForEachJump(text, [&](size_t from, size_t size) { named.emplace(Normal(text.substr(from, size))); });
      });
    header_ = procedure->header;
    current_ = &named;
  }
  return !current_->empty() && current_->count(std::string(Normal(number))) > 0;
}

std::string_view GetLineWithoutNumber(std::string_view line) {
  size_t at = 0;
  while (at < line.size() && IsDigit(line[at])) ++at;
  if (at > 0) {
    if (at < line.size() && line[at] == ':') ++at;
    if (at < line.size() && line[at] == ' ') ++at;
  }
  return line.substr(at);
}

std::string_view LineUnnumbered(const module_lines::Lines& lines, int32_t n, const JumpTargets& jumps) {
  const std::string_view text = lines.Text(n);
  if (text.empty()) return " ";
  // Digits that open a later line of a statement are part of it ("a = Array(1, _" then "3, 4)"), and a
  // number a jump names stays, or the jump would lead nowhere.
  if (!lines.StartsStatement(n) || jumps.Named(n, LeadingNumber(text))) return text;
  const std::string_view bare = GetLineWithoutNumber(text);
  return bare.empty() ? " " : bare;
}

std::vector<int32_t> LinesToNumber(const module_lines::Lines& lines, int32_t first, int32_t last) {
  std::vector<int32_t> numbered;
  last = std::min(last, lines.LastLine());
  for (int32_t n = std::max(first, lines.FirstLine()); n <= last; ++n) {
    // Statements of a body only (Rem is one), each on its first line; a label keeps its line to itself,
    // and a line number goes by the statement after it.
    const std::string_view number = LeadingNumber(lines.Text(n));
    const std::string_view trimmed = vb::TrimBlanks(GetLineWithoutNumber(lines.Text(n)));
    const bool statement =
        lines.KindOf(n) == module_lines::Kind::Statement ||
        (lines.KindOf(n) == module_lines::Kind::Comment && !trimmed.empty() && trimmed.front() != '\'');
    if (!statement || !lines.StartsStatement(n) || !lines.InBody(n) || trimmed.empty()) continue;
    // A number is a label, which VB takes nowhere between a Select Case and its first Case (a Rem there).
    if (lines.InSelectGap(n)) continue;
    if (lines.HasLabel(n) && (number.empty() || lines.LabelOnly(n))) continue;
    if (StartsWithSkipWord(trimmed)) continue;
    // The line right above a header is never numbered.
    if (n < lines.LastLine() && lines.KindOf(n + 1) == module_lines::Kind::ProcHeader &&
        lines.StartsStatement(n + 1))
      continue;
    numbered.push_back(n);
  }
  return numbered;
}

Numbered NumberedLines(const module_lines::Lines& lines, int32_t first, int32_t last, int32_t base) {
  Numbered result;
  // The statements that take a number, and those whose number a jump names (a label line, an Exit),
  // which take a new one as well: numbers stay apart by line, and the jumps follow. In line order;
  // true for a line that takes a number of its own.
  std::vector<std::pair<int32_t, bool>> taking;
  {
    const std::vector<int32_t> own = LinesToNumber(lines, first, last);
    auto next = own.begin();
    for (int32_t n = std::max(first, lines.FirstLine()); n <= std::min(last, lines.LastLine()); ++n) {
      const bool takes = next != own.end() && *next == n;
      if (takes) ++next;
      if (takes ||
          (lines.StartsStatement(n) && (lines.InBody(n) || lines.KindOf(n) == module_lines::Kind::ProcEnd) &&
           !LeadingNumber(lines.Text(n)).empty()))
        taking.emplace_back(n, takes);
    }
  }
  // A number that labels several lines (which VB refuses) leaves them as they are: a jump that names it
  // names no one of them.
  std::map<std::pair<int32_t, std::string>, int32_t> labelled;
  auto label = [&](int32_t n) {
    const std::string_view old = LeadingNumber(lines.Text(n));
    return std::make_pair(lines.ProcedureOf(n)->header, std::string(Normal(old)));
  };
  for (const auto& taken : taking)
    if (!LeadingNumber(lines.Text(taken.first)).empty()) ++labelled[label(taken.first)];
  if (!labelled.empty())
    std::erase_if(taking, [&](const auto& taken) {
      return !LeadingNumber(lines.Text(taken.first)).empty() && labelled[label(taken.first)] > 1;
    });
  // The new number of each line, and per procedure the old numbers that change to new ones.
  std::vector<std::string> numbers;
  std::map<int32_t, std::map<std::string, std::string, std::less<>>> renamed;
  for (const auto& taken : taking) {
    int32_t number = 0;
    if (__builtin_add_overflow(base, taken.first, &number)) {
      result.overflow = true;
      taking.resize(numbers.size());
      break;
    }
    numbers.push_back(std::to_string(number) + "0");
    const std::string_view old = LeadingNumber(lines.Text(taken.first));
    if (!old.empty() && Normal(old) != numbers.back())
      renamed[lines.ProcedureOf(taken.first)->header].emplace(std::string(Normal(old)), numbers.back());
  }
  // The lines whose jumps follow a renamed number, each procedure read once.
  std::map<int32_t, std::string> rewritten;
  for (const auto& procedureNames : renamed) {
    const auto& names = procedureNames.second;
    ForEachCodeLine(lines, *lines.ProcedureOf(procedureNames.first), [&](int32_t n) {
      const std::string_view text = lines.Text(n);
      std::string line;
      size_t copied = 0;
      ForEachJump(text, [&](size_t at, size_t size) {
        const auto name = names.find(Normal(text.substr(at, size)));
        if (name == names.end()) return;
        line.append(text.substr(copied, at - copied)).append(name->second);
        copied = at + size;
      });
      if (copied > 0) rewritten[n] = line.append(text.substr(copied));
    });
  }
  for (size_t i = 0; i < taking.size(); ++i) {
    const auto [n, own] = taking[i];
    // The line as a jump rewrote it, else as it stands; built once, in place.
    std::string jumped;
    std::string_view text = lines.Text(n);
    if (const auto found = rewritten.find(n); found != rewritten.end()) {
      jumped = std::move(found->second);
      rewritten.erase(found);
      text = jumped;
    }
    const std::string_view rest = own ? GetLineWithoutNumber(text) : text.substr(LeadingNumber(text).size());
    std::string line;
    line.reserve(numbers[i].size() + 1 + rest.size());
    line.append(numbers[i]).append(own ? " " : "").append(rest);
    if (line != lines.Text(n)) result.lines.emplace_back(n, std::move(line));
  }
  // The lines only a jump changed, themselves in order, go among the others.
  const auto numberedEnd = static_cast<std::ptrdiff_t>(result.lines.size());
  for (auto& [n, text] : rewritten) result.lines.emplace_back(n, std::move(text));
  std::inplace_merge(result.lines.begin(), result.lines.begin() + numberedEnd, result.lines.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
  return result;
}

}  // namespace modNumbering
