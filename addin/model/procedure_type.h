#pragma once
// The kind word of a procedure header.
#include <string>

namespace basGlobal {

// "Sub", "Function" or "Property": the kind word of the header line (the procedure is named for the
// callers' sake), "Sub" for a line that is no header.
std::string ProcedureTypeGet(const std::string& proc_name, const std::string& line);

}  // namespace basGlobal
