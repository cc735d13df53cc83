/*
 * Cuts lines of VB code into statements, comma pieces and names by scanning their characters. The
 * two comma splitters return views, so the text passed in must outlive the pieces, while the
 * statement splitter copies each statement into strings. Positions taken from VB functions count
 * from 1, those of string_view from 0.
 */
#include "addin/model/source_lines.h"

#include <algorithm>

#include "addin/services/text_utilities.h"
#include "platform/vb/code_text.h"
#include "platform/vb/data_types.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace basGlobal {

std::string_view Statements::Item(int32_t index) const {
  if (index < 1 || index > Count()) vb::Raise(vb::errSubscript);
  return items_[static_cast<size_t>(index - 1)];
}

int32_t LineDisjunction(std::string_view line, std::vector<std::string>& parts) {
  int32_t count = 0;
  vb::Handler h("basGlobal.LineDisjunction");
  h.Trap([&] {
    vb::ForEachStatement(line, [&](std::string_view current) { StatementAppend(count, current, parts); });
  });
  return count;
}

// Sizes parts to count, so entries left from an earlier line go once a new count starts at 1. The
// text is copied before current is emptied.
void StatementAppend(int32_t& count, std::string_view& current, std::vector<std::string>& parts) {
  ++count;
  parts.resize(static_cast<size_t>(count));
  parts.back().assign(BlankTrimmed(current));
  current = {};
}

int32_t CommaSplitOutsideQuotes(std::string_view text, std::vector<std::string_view>& parts) {
  parts.clear();
  // One piece more than the commas, those in literals included: room for all at once.
  if (!text.empty()) parts.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), ',')) + 1);
  // Trim: spaces only, as VB's.
  auto trimmed = [](std::string_view piece) {
    const size_t first = piece.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view()
                                           : piece.substr(first, piece.find_last_not_of(' ') - first + 1);
  };
  bool in_string = false;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"') in_string = !in_string;
    if (text[i] == ',' && !in_string) {
      parts.push_back(trimmed(text.substr(start, i - start)));
      start = i + 1;
    }
  }
  // A comma at the very end adds no piece: "a," gives one, while "a, " gives two, the second
  // empty.
  if (start < text.size()) parts.push_back(trimmed(text.substr(start)));
  return static_cast<int32_t>(parts.size());
}

int32_t DeclaratorSplit(std::string_view text, std::vector<std::string_view>& parts) {
  parts.clear();
  bool in_string = false;
  int32_t depth = 0;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') in_string = !in_string;
    // Inside a literal neither parentheses nor commas count.
    if (in_string) continue;
    if (c == '(') ++depth;
    // An unmatched ")" leaves the depth at 0; below it no later comma would split. In "a(1, 2), b"
    // the first comma stands at depth 1, so the pieces are "a(1, 2)" and "b".
    if (c == ')' && depth > 0) --depth;
    if (c == ',' && depth == 0) {
      parts.push_back(BlankTrimmed(text.substr(start, i - start)));
      start = i + 1;
    }
  }
  const std::string_view last = BlankTrimmed(text.substr(start));
  if (!last.empty()) parts.push_back(last);
  return static_cast<int32_t>(parts.size());
}

std::string TypeFromSuffix(std::string_view suffix) {
  // The size is tested first because front() needs a character.
  const vb::DataType* type = suffix.size() == 1 ? vb::DataTypeOf(suffix.front()) : nullptr;
  return type ? std::string(type->name) : std::string();
}

bool IsInsideString(std::string_view line, int32_t position) {
  if (position < 1) return false;
  // An odd number of quotes up to position means a literal is open, and a quote from there on must
  // close it. In x = "ab" positions 5 to 7 are inside; at 8, the closing quote, the count is 2.
  return CountOccurrences(vb::Left(line, position), "\"") % 2 == 1 && vb::InStr(position, line, "\"") > 0;
}

std::string KindNameGet(const std::string& kind, const std::string& line) {
  static const char* const kKinds[] = {"Dim", "Const", "Property", "Enum", "Type", "Sub", "Function"};
  std::string name;
  vb::Handler h("basGlobal.KindNameGet");
  h.Trap([&] {
    if (std::none_of(std::begin(kKinds), std::end(kKinds),
                     [&](const char* k) { return vb::TextEquals(kind, k); }))
      return;
    const int32_t p = vb::InStr(line, kind + " ", vb::vbTextCompare);
    if (p == 0) return;
    // Starts behind the kind and its blank: for "Sub" in "Public Sub Foo()" p is 8 and i starts at
    // 11, the "F".
    for (size_t i = static_cast<size_t>(p - 1) + kind.size() + 1; i < line.size(); ++i) {
      if (!vb::IsNameChar(line[i])) break;
      name += line[i];
    }
  });
  return name;
}

std::string HeaderNameGet(std::string_view header) {
  const size_t p = header.find('(');
  if (p == std::string_view::npos) return {};
  const std::string_view words = BlankTrimmed(header.substr(0, p));
  // The last of the words split at blanks: what follows the last blank.
  const size_t blank = words.rfind(' ');
  return std::string(blank == std::string_view::npos ? words : words.substr(blank + 1));
}

}  // namespace basGlobal
