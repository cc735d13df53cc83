#pragma once
// The commands of a script as cli/script_commands.def lists them: how many words each takes after its
// name, its usage and what it does. A command short of words, or with words left over, is refused
// before it runs, so that a value with blanks typed without its quotes is never taken in part; `help`
// and the handlers' own refusals quote the same usages.
#include <string>
#include <string_view>

#include "cli/script.h"

namespace cli {

// Raises 5 with the usage when the command has too few words, and naming the words left over when
// it has too many; an unknown command passes (the caller names it).
void CheckWords(const Command& command);

// "usage: ..." of a command (each of its forms, joined by " | ") or of one form ("print code").
std::string UsageOf(std::string_view form);

// Every command's usage, one a line, with what it does: `help` and `--help`.
std::string CommandHelp();

// Why a word is no command, with the command nearest to it when one is near.
std::string UnknownCommand(const std::string& name);
// The same for a word that picks no form of a command ("print bras").
std::string UnknownForm(std::string_view name, const std::string& word);

}  // namespace cli
