#include "addin/model/caret_procedure.h"

#include "addin/model/Ky_ProcDef.h"
#include "addin/model/active_project.h"
#include "addin/model/code_pane.h"
#include "addin/services/object_ref.h"
#include "platform/ide/code_module.h"
#include "platform/ide/code_pane.h"
#include "platform/ide/project.h"
#include "platform/vb/error.h"

namespace {

// The module's first procedure of the name, as the module's records by name keep it (a property's Get,
// Let and Set share one name), read alone instead of reading every procedure of the module.
std::shared_ptr<Ky_ProcDef> FirstProcOfName(const std::shared_ptr<ide::CodeModule>& module, const std::string& name) {
  int32_t first = 0;
  auto kind = ide::vbext_pk_Proc;
  for (auto candidate : {ide::vbext_pk_Proc, ide::vbext_pk_Let, ide::vbext_pk_Set, ide::vbext_pk_Get}) {
    vb::TryCall([&] {
      const int32_t start = module->ProcStartLine(name, candidate);
      if (first == 0 || start < first) {
        first = start;
        kind = candidate;
      }
    });
  }
  if (first == 0) return nullptr;
  auto record = std::make_shared<Ky_ProcDef>();
  record->init(active_project::Project()->Name(), module, name, kind);
  return record;
}

}  // namespace

namespace basGlobal {

std::shared_ptr<Ky_ProcArguments> qloCurProcArgsGet(std::string& functionName, std::string& returnType) {
  std::shared_ptr<Ky_ProcArguments> arguments;
  vb::Handler h("basGlobal.qloCurProcArgsGet");
  h.Trap([&] {
    std::string name;
    int32_t bodyLine = 0;
    if (!CurrentProcGet(true, name, bodyLine)) return;
    const auto procedure = FirstProcOfName(ObjRef(active_project::Pane()->CodeModule()), name);
    if (!procedure) vb::Raise(vb::errInvalidCall);
    arguments = procedure->ProcArguments();
    if (procedure->ProcIsFunction()) {
      functionName = procedure->Name();
      returnType = procedure->ProcReturnType();
    }
  });
  return arguments;
}

}  // namespace basGlobal
