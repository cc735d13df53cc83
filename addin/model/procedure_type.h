#pragma once
// The kind word of a procedure header.
#include <string>

namespace basGlobal {

// "Function" or "Property" when that word stands in the header before the procedure's name and its
// "(" (found without case), else "Sub"; "" after a reported error.
std::string ProcedureTypeGet(const std::string& proc_name, const std::string& line);

}  // namespace basGlobal
