#include "addin/model/caret_procedure.h"

#include "addin/model/Ky_ProcDef.h"
#include "addin/model/active_project.h"
#include "addin/model/code_pane.h"
#include "addin/services/object_ref.h"
#include "platform/ide/code_module.h"
#include "platform/ide/code_pane.h"
#include "platform/ide/project.h"
#include "platform/vb/error.h"

namespace basGlobal {

std::shared_ptr<Ky_ProcArguments> qloCurProcArgsGet(std::string& functionName, std::string& returnType) {
  std::shared_ptr<Ky_ProcArguments> arguments;
  vb::Handler h("basGlobal.qloCurProcArgsGet");
  h.Trap([&] {
    std::string name;
    int32_t bodyLine = 0;
    auto kind = ide::vbext_pk_Proc;
    if (!CurrentProcGet(true, name, bodyLine, nullptr, &kind)) return;
    // The record of the procedure holding the caret: a property's Let, Set and Get share one name.
    auto procedure = std::make_shared<Ky_ProcDef>();
    // A header being typed may name an argument twice: the arguments before the second one stand.
    UnlessAnArgumentRepeats([&] {
      procedure->init(active_project::Project()->Name(), ObjRef(active_project::Pane()->CodeModule()), name,
                      kind);
    });
    arguments = procedure->ProcArguments();
    if (procedure->ProcIsFunction()) {
      functionName = procedure->Name();
      returnType = procedure->ProcReturnType();
    }
  });
  return arguments;
}

}  // namespace basGlobal
