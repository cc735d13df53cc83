#pragma once
// Line numbers in front of the selected lines of the active code pane, and their removal. Numbers go
// only where the compiler takes them: statements inside a procedure body that are not declarations,
// block ends, jumps, labels, directives or comments, and never on a later line of a continued
// statement. The selection is given back unchanged.
#include <cstdint>
#include <string>
#include <string_view>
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
// The line without its leading digits and, after them, one ":" and one blank.
std::string GetLineWithoutNumber(std::string_view line);
// Line n as removal writes it back: without its number when it starts a statement, one blank for an
// empty line, else as it stands.
std::string LineUnnumbered(const module_lines::Lines& lines, int32_t n);
// The lines from first to last (within the module) that take a number, in order.
std::vector<int32_t> LinesToNumber(const module_lines::Lines& lines, int32_t first, int32_t last);

// The module under its name, for basCommands' late-bound calls.
void Register();

}  // namespace modNumbering
