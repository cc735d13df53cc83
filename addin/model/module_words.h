#pragma once
// How the module and project scans read a declaration statement: its first two words, and the text
// after them.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/vb/collection.h"

namespace module_words {

struct Statement {
  std::string_view first, second;  // split at single blanks; views of the statement
};
Statement Words(std::string_view statement);

// The statement from character position on (from 1), blanks trimmed: a view of it.
std::string_view NameText(std::string_view statement, int32_t position);

// A declarator with a leading "WithEvents " (any case) dropped: the variable is the name after it.
std::string_view WithoutWithEvents(std::string_view declarator);

// A declarator begins with the name it declares (a letter, or a name in brackets): one being typed
// that does not yet declares nothing.
bool DeclaresAName(std::string_view declarator);

// Each declarator of text (split at commas outside literals) parsed into a new clsConstant or
// clsVariable and added under its name; a name already held keeps the first, a declarator that names
// nothing is passed over. A non-empty module name is set on each.
template <class Record>
void DeclaratorsAdd(std::string_view text, vb::Collection<std::shared_ptr<Record>>& records,
                    const std::string& module_name);

}  // namespace module_words
