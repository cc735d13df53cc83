#pragma once
// Line numbers in front of the selected lines of the active code pane, and their removal. Numbers go
// only where the compiler takes them: statements inside a procedure body that are not declarations,
// block ends, jumps, labels, directives or comments, never on a later line of a continued statement
// nor between a Select Case and its first Case (a Rem there). A number that a jump names stays, and when Add
// changes it the jumps follow. The selection is given back unchanged.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace module_lines {
class Lines;
}

namespace modNumbering {

// Numbers the selected lines with base + line followed by "0 " (a base of 0 becomes the selection's
// first line and is given back). Numbers already there are removed first.
void ReplaceLines(int32_t& base);
// Takes the leading number off every selected line.
void UnReplaceLines();

// The rules, on a module's lines as the reader sees them (numbering_rules.cpp).

// The numbers the jumps of a procedure name: after GoTo, GoSub and Resume (On Error GoTo and the lists
// of On ... GoTo and GoSub among them) and after the Then or Else of a one-line If. Each procedure is
// read once, when a line of it is first asked about.
class JumpTargets {
 public:
  explicit JumpTargets(const module_lines::Lines& lines);
  // A jump of the line's procedure names the number (digits, leading zeros or not) and the line is
  // one a jump leads to: a line of its body, or its End line.
  bool Named(int32_t line, std::string_view number) const;

 private:
  const module_lines::Lines& lines_;
  mutable std::unordered_map<int32_t, std::unordered_set<std::string>> named_;  // by header line
  mutable int32_t header_ = 0;                                                  // the last one asked about
  mutable const std::unordered_set<std::string>* current_ = nullptr;
};

// The line without its leading digits and, after them, one ":" and one blank.
std::string_view GetLineWithoutNumber(std::string_view line);
// Line n as removal writes it back: without its number when it starts a statement, unless a jump of
// its procedure names the number; one blank for an empty line; else as it stands.
std::string_view LineUnnumbered(const module_lines::Lines& lines, int32_t n, const JumpTargets& jumps);
// The lines from first to last (within the module) that take a number, in order.
std::vector<int32_t> LinesToNumber(const module_lines::Lines& lines, int32_t first, int32_t last);
// The lines Add changes, on a module whose lines first to last have had their numbers removed: each
// line that takes a number gets base + its line and "0", and so does a line whose number a jump names,
// the jumps of its procedure following it. With overflow set, base + a line overflowed, and the lines
// from there on are left as they are.
struct Numbered {
  std::vector<std::pair<int32_t, std::string>> lines;  // line, new text; in order
  bool overflow = false;
};
Numbered NumberedLines(const module_lines::Lines& lines, int32_t first, int32_t last, int32_t base);

// The module under its name, for basCommands' late-bound calls.
void Register();

}  // namespace modNumbering
