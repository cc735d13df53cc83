#pragma once
// A fragment split at its markers and merged into a procedure: the part before "<end_of_top>" after
// the declarations, the part after "<begin_of_bottom>" before the Exit statement (or the End line),
// the rest at the caret; in generated procedure text also a part before the exit label's line
// ("<BeforeHandleExitLabel>").
#include <cstdint>
#include <string>

class clsScanProc;
namespace ide {
class CodeModule;
}

namespace basGlobal {

// Merges the fragment into the procedure at the caret of the active pane, declaring its fields first;
// the "<cursor>" markers are then removed and the caret put where the last one stood. Nothing without
// a scan, nor into a procedure written on one line, nor when a bottom part has no End line to go
// above or an exit line it cannot split (ProcExitLineSplittable). Reports and stops on an error; what was
// written stays. False when it stopped, wrote nothing or had no scan.
bool FragmentToProcedureAdd(std::string& fragment, clsScanProc* scan);

// Whether the scanned procedure has its End line; without one the user is told so, the procedure
// named, for a command that needs the End line and writes nothing then.
bool ProcEndLinePresent(const clsScanProc& scan);

// Whether what goes above the exit line of the scanned procedure (its exit section: the Exit statement
// that leads to it, clsScanProc::ProcExitLine, or else the End line) can go there: an Exit or End
// statement that follows others after a colon ("Case 1: Exit Sub", "Debug.Print a: Exit Sub", "F6 = 1:
// End Function") is split off onto a line of its own first (ProcExitLineSplit), so the statements
// before it still run before it and a Case keeps its place; one written over several lines is not
// split, and the user is told so, for a command that writes above the exit line and writes nothing then.
bool ProcExitLineSplittable(const clsScanProc& scan);
// Splits such an Exit or End statement off its line in the module, onto a line of its own below (the
// End indented as the header, an Exit as its line, one unit deeper below a Case): true when it split
// one, after which the procedure is to be scanned again.
bool ProcExitLineSplit(ide::CodeModule& code, const clsScanProc& scan);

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
