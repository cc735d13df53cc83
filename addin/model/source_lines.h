#pragma once
// Reading VB code line by line: statements, comma pieces, literals and names, on the language's
// statement rules (platform/vb/code_text). Trimming removes blanks only, never tabs, and a literal is
// tracked with one flag that every double quote flips.
#include <cstdint>
#include <deque>
#include <list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vb/code_text.h"

namespace basGlobal {

// vb::Trim without the copy: blanks off both ends, tabs kept.
inline std::string_view BlankTrimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Statements read from a module's lines, from 1. Each is a view of the line it stands on, or of the
// joined text of a statement continued over several lines, which the list keeps: long lines are
// read without a copy of their text.
class Statements {
 public:
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  std::string_view Item(int32_t index) const;
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  void Add(std::string_view statement) { items_.push_back(statement); }
  // Keeps text for the statements that will be views of it.
  std::string_view Keep(std::string&& text) { return joined_.emplace_back(std::move(text)); }

 private:
  // A deque grows without moving what it holds: a line of a million statements is not copied as its
  // list grows. A view of a kept text stays valid in the list, which costs nothing until a statement
  // continued over several lines is kept: most declarations have none.
  std::deque<std::string_view> items_;
  std::list<std::string> joined_;
};

// The first statement of a line, trimmed: parts[0] of LineDisjunction, without the others.
inline std::string_view FirstStatement(std::string_view line) {
  std::string_view first;
  bool found = false;
  vb::ForEachStatement(line, [&](std::string_view statement) {
    if (!found) first = statement;
    found = true;
  });
  return BlankTrimmed(first);
}

// Splits a line into its statements (parts[0] is the first), trimmed, as vb::ForEachStatement
// finds them, and returns their number.
int32_t LineDisjunction(std::string_view line, std::vector<std::string>& parts);

// Appends current, trimmed, as statement number ++count and empties it.
void StatementAppend(int32_t& count, std::string_view& current, std::vector<std::string>& parts);

// Splits at commas outside literals; parentheses do not protect a comma. Pieces are views of text
// trimmed of blanks; an empty last piece is dropped.
int32_t CommaSplitOutsideQuotes(std::string_view text, std::vector<std::string_view>& parts);

// Splits a declaration's declarators at commas outside literals and parentheses, so that the bounds
// of a multi-dimensional array stay with their name. Pieces are trimmed views of text; an empty last
// piece is dropped.
int32_t DeclaratorSplit(std::string_view text, std::vector<std::string_view>& parts);

// The type named by a type-declaration character ("!" Single ... "@" Currency); "" for others.
std::string TypeFromSuffix(std::string_view suffix);

// Whether position (from 1) lies inside a string literal of the line.
bool IsInsideString(std::string_view line, int32_t position);

// The name after "Dim", "Const", "Property", "Enum", "Type", "Sub" or "Function" in line.
std::string KindNameGet(const std::string& kind, const std::string& line);

// The last word in front of the first "(" of a header.
std::string HeaderNameGet(std::string_view header);

}  // namespace basGlobal
