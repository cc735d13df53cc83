#pragma once
// Putting generated text into the active code module at the caret: into the caret line, as whole
// lines at the caret line, or in place of the selection. Each moves the caret after what it wrote,
// so the next step goes on from there.
#include <cstdint>
#include <memory>
#include <string>

namespace ide {
class CodePane;
}

namespace basGlobal {

// Puts text into the caret line of the pane in place of the selected characters, with a blank on a
// side that would otherwise run into a word (none next to "(" or ")" or a blank); text receives what
// went in. Nothing without a selection unless insertWithoutSelection; nothing over several lines; nor
// where it would begin or break a statement VB refuses (module_lines::UntypableAt): in front of the
// text of a line between a Select Case and its first Case, or inside a directive. For those two it
// gives back why, a clause ("it would stand inside the directive #If DBG Then"); "" otherwise.
// retype sends " {BACKSPACE}" to the active window afterwards. Reports and stops on an error.
std::string InstanceAdd(const std::shared_ptr<ide::CodePane>& pane, std::string& text,
                        bool insertWithoutSelection, bool retype);

// The block in place of a blank caret line where VB takes a statement, or below the statement on another
// (below all its lines; below a Select Case line or a line of the gap after it, below its first Case); then
// the caret on its first line at caretColumn (not moved with 0). Failing steps are passed over.
void CurrentLineReplace(const std::string& block, int32_t caretColumn);

// The text in place of the selection; text receives the whole new line, and the caret goes right
// after the inserted text. Reports and stops on an error.
void CodeReplace(std::string& text);

}  // namespace basGlobal
