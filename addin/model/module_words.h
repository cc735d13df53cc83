#pragma once
// How the module and project scans read a declaration statement: its first two words, and the text
// after them.
#include <cstdint>
#include <string>

namespace module_words {

struct Statement {
  std::string first, second;  // split at single blanks
};
Statement Words(const std::string& statement);

// The statement from character position on (from 1), blanks trimmed.
std::string NameText(const std::string& statement, int32_t position);

// A declarator with a leading "WithEvents " (any case) dropped: the variable is the name after it.
std::string WithoutWithEvents(const std::string& declarator);

}  // namespace module_words
