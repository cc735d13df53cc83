#include "addin/model/active_ide.h"

#include "addin/model/active_project.h"
#include "addin/services/object_ref.h"
#include "platform/ide/code_module.h"
#include "platform/ide/code_pane.h"
#include "platform/ide/project.h"

namespace active_ide {

std::shared_ptr<ide::CodeModule> Module() {
  return ObjRef(active_project::Pane()->CodeModule());
}

std::string ProjectName() {
  return active_project::Project()->Name();
}

std::string ModuleLines(int32_t start, int32_t count) {
  return Module()->Lines(start, count);
}

}  // namespace active_ide
