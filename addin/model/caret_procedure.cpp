#include "addin/model/caret_procedure.h"

#include "addin/model/Ky_ProcDef.h"
#include "addin/model/code_pane.h"
#include "addin/model/model_lookups.h"
#include "platform/vb/error.h"

namespace basGlobal {

std::shared_ptr<Ky_ProcArguments> qloCurProcArgsGet(std::string& functionName, std::string& returnType) {
  std::shared_ptr<Ky_ProcArguments> arguments;
  vb::Handler h("basGlobal.qloCurProcArgsGet");
  h.Trap([&] {
    std::string name;
    int32_t bodyLine = 0;
    if (!CurrentProcGet(true, name, bodyLine)) return;
    // The module's records by name: the first procedure of a name stands for it.
    const auto procedures = ModuleProperProcsGet(nullptr, true);
    const auto* procedure = procedures->Find(name);
    if (!procedure) vb::Raise(vb::errInvalidCall);
    arguments = (*procedure)->ProcArguments();
    if ((*procedure)->ProcIsFunction()) {
      functionName = (*procedure)->Name();
      returnType = (*procedure)->ProcReturnType();
    }
  });
  return arguments;
}

}  // namespace basGlobal
