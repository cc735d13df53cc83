#pragma once
// How many words each command of a script takes after its name, and its usage: a command short of
// words, or with words left over, is refused before it runs, so that a value with blanks typed without
// its quotes is never taken in part. The counts are the rows of cli/script_commands.def.
#include "cli/script.h"

namespace cli {

// Raises 5 with the usage when the command has too few words, and naming the words left over when
// it has too many; an unknown command passes (the caller names it).
void CheckWords(const Command& command);

}  // namespace cli
