#pragma once
// The parts of a procedure that the builders insert into: the declaration area at the top of its
// body and the Exit statement that leads to its exit section.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace module_lines {
class Lines;
}

namespace basGlobal {

// The one finder of a procedure's declaration area, which every writer into it asks: the comment
// and blank lines below the header, then its Const, Dim and Static lines (with with_on_error, an On
// Error line after them and the declarations below it too). area_start is the first declaration, where
// a Const goes; area_end its last, below which a Dim and code for the top of the body go. When the
// procedure declares nothing, area_end < area_start, and area_start is the line below the comment
// block that opens the body, or below the header.
// With header_line >= 1 reads the procedure at that line of the active code pane's module (text is
// set to it, results are module lines); otherwise works on text (results are its lines from 1).
void ProcDeclAreaGet(int32_t& area_start, int32_t& area_end, int32_t header_line, int32_t& header_count,
                     bool with_on_error, std::string& text);

// The line of the Exit statement ("Exit " & kind) that leads to the exit section, found from the
// bottom; the last line when there is none. With start_line > 0 reads the active module's lines
// start_line to end_line into text; otherwise reads text, and the line found is counted from 1.
int32_t ProcExitLineGet(int32_t start_line, int32_t end_line, const std::string& kind, std::string& text,
                        bool check_if);

// Whether the statement at the line opens an If block that an End If further down its procedure
// closes.
bool EndIfCloses(const module_lines::Lines& lines, int32_t line);

// Whether the statement at the line is a one-line If (continued or not) or lies inside an If block.
bool IsInIfBlock(const module_lines::Lines& lines, int32_t line);

}  // namespace basGlobal
