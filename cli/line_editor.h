#pragma once
// A line typed at a terminal: with the editing keys and the history of libedit where it is built in,
// else as the terminal itself reads a line. Ctrl-C (while CatchInterrupts lives) drops the line being
// typed and shows the prompt again.
#include <optional>
#include <string>

namespace cli {

// Shows the prompt and reads one line; nullopt at the end of input (Ctrl-D). With line editing, a line
// that is not blank goes into the history the Up and Down keys walk.
std::optional<std::string> EditLine(const std::string& prompt);

// Whether libedit's line editing is built in.
bool LineEditing();

}  // namespace cli
