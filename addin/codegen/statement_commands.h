#pragma once
// The statement commands' texts by name, from statement_commands.def: Statement::SelectCase is
// "Select Case". A misspelled name does not compile, where a misspelled text would do nothing.
#include <string_view>

namespace Statement {

#define QUILLO_STATEMENT(name, text) inline constexpr char name[] = text;
#include "addin/codegen/statement_commands.def"

// The commands as values, in the list's order: a switch over them that leaves one out does not compile.
enum class Id {
#define QUILLO_STATEMENT(name, text) name,
#include "addin/codegen/statement_commands.def"
};

// The three Select Case commands: one chooser of test expressions, one block writer.
inline bool IsSelectCase(std::string_view command) {
  return command == SelectCase || command == SelectCaseElse || command == SelectCaseUCase;
}

}  // namespace Statement
