#include "addin/model/procedure_type.h"

#include "platform/vb/code_statements.h"

namespace basGlobal {

std::string ProcedureTypeGet(const std::string&, const std::string& line) {
  // The header's own kind word: "Public Sub FunctionKeys()" is a Sub.
  const std::string_view kind = vb::HeaderOf(line).kind;
  return kind.empty() ? "Sub" : std::string(kind);
}

}  // namespace basGlobal
