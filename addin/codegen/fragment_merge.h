#pragma once
// A fragment split at its markers and merged into a procedure: the part before "<end_of_top>" after
// the declarations, the part after "<begin_of_bottom>" before the Exit statement (or the End line),
// the rest at the caret; in generated procedure text also a part before the exit label's line
// ("<BeforeHandleExitLabel>").
#include <cstdint>
#include <string>

class clsScanProc;

namespace basGlobal {

// Merges the fragment into the procedure at the caret of the active pane, declaring its fields first;
// the "<cursor>" markers are then removed and the caret put where the last one stood. Nothing without
// a scan, nor into a procedure written on one line, nor when a bottom part has no End line to go
// above or one it cannot split (ProcEndLineSplittable). Reports and stops on an error; what was written
// stays. False when it stopped, wrote nothing or had no scan.
bool FragmentToProcedureAdd(std::string& fragment, clsScanProc* scan);

// Whether the scanned procedure has its End line; without one the user is told so, the procedure
// named, for a command that needs the End line and writes nothing then.
bool ProcEndLinePresent(const clsScanProc& scan);

// Whether what goes above the End line of the scanned procedure can go there: an End statement that
// follows others after a colon ("F6 = 1: End Function") is split off onto a line of its own first, so
// the statements before it still run before it; one written over several lines is not split, and the
// user is told so, for a command that writes above the End line and writes nothing then.
bool ProcEndLineSplittable(const clsScanProc& scan);

// Whether the procedure named has a line for its body; one written on one line ("Function F(): F = 1:
// End Function") has none, and the user is told so, for a command that writes into the body and writes
// nothing then.
bool ProcBodyPresent(const std::string& procName, bool oneLine);

// Merges the fragment into procedure text being generated (lines joined by CR LF).
void FragmentToTextOfProcedureAdd(std::string& fragment, std::string& text, const std::string& procType);

// Every line, blank ones too, indented by indent blanks (-1: the indentation at the caret), CR LF
// after each but the last.
void IndentAddToFragment(std::string& text, int16_t indent);

}  // namespace basGlobal
