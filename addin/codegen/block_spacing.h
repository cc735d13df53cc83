#pragma once
// A procedure, a property's procedures, an Enum or a Type that a builder adds stands one blank line
// apart from the code around it, as a developer keeps it: never glued to an End line or to the
// declarations, never with a second blank line of its own.
#include <cstdint>
#include <string>
#include <string_view>

namespace ide {
class CodeModule;
}

namespace basGlobal {

// The text without the line breaks at its ends; a text of line breaks only is empty.
std::string TrimmedOfLineBreaks(std::string_view text);

// The block to write in place of what lies between the lines `above` (0 for the module's start) and
// `below` (past the last line for its end): trimmed of its line breaks at both ends, with one in front
// when the line above holds code and one behind when the line below does. A text of one line is a
// declaration, not a block, and comes back as it is.
std::string BlockSpaced(const ide::CodeModule& code, int32_t above, int32_t below, std::string_view block);
// The block inserted at the line, ahead of what stands there, spaced so.
void BlockInsert(ide::CodeModule& code, int32_t line, std::string_view block);

}  // namespace basGlobal
