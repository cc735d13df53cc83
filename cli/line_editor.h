#pragma once
// A line typed at a terminal, with the editing keys and history a shell has (libedit).
#include <optional>
#include <string>

namespace cli {

// Shows the prompt and reads one line; nullopt at the end of input (Ctrl-D). A line that is not blank
// goes into the history the Up and Down keys walk.
std::optional<std::string> EditLine(const std::string& prompt);

}  // namespace cli
