#pragma once
// The statement commands' texts by name, from statement_commands.def: Statement::SelectCase is
// "Select Case". A misspelled name does not compile, where a misspelled text would do nothing.
#include <string_view>

namespace Statement {

#define QUILLO_STATEMENT(name, text) inline constexpr char name[] = text;
#include "addin/codegen/statement_commands.def"
#undef QUILLO_STATEMENT

// The three Select Case commands: one chooser of test expressions, one block writer.
inline bool IsSelectCase(std::string_view command) {
  return command == SelectCase || command == SelectCaseElse || command == SelectCaseUCase;
}

}  // namespace Statement
