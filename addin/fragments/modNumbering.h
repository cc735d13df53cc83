#pragma once
// Line numbers in front of the selected lines of the active code pane, and their removal. Numbers go
// only where the compiler takes them: statements inside a procedure body that are not declarations,
// block ends, jumps, labels, comments or continuation lines. The selection is given back unchanged.
#include <cstdint>
#include <string>
#include <string_view>

namespace modNumbering {

// Numbers the selected lines with base + line followed by "0 " (a base of 0 becomes the selection's
// first line and is given back). Numbers already there are removed first.
void ReplaceLines(int32_t& base);
// Takes the leading number off every selected line.
void UnReplaceLines();

// The line without its leading digits and, after them, one ":" and one blank.
std::string GetLineWithoutNumber(std::string_view line);
// Whether a line opens a procedure: Sub, Function or Property, after Public, Private, Global or Friend
// and Static. A plain prefix test, so "Subtotal = 1" is one too.
bool IsProcedureHeader(std::string_view line);

// The module under its name, for basCommands' late-bound calls.
void Register();

}  // namespace modNumbering
