#pragma once
// Where a new member of the Enum or Type block around the caret goes. The statement commands and the
// declaration builders both ask, so it lives below them.
#include <cstdint>
#include <string>

namespace basQuillo {

// The line for a new member of the Enum (isEnum) or Type block that holds the selection's start line
// in the module's declarations: that line when the selection is a caret on a blank line, else the
// line above the block's End line. 0 outside such a block; blockName receives the block's name.
// Errors are passed over (0).
int32_t EnumOrTypeLineGet(bool isEnum, std::string& blockName);

}  // namespace basQuillo
