#include "addin/model/active_ide.h"

#include "addin/shell/globals.h"
#include "platform/ide/code_module.h"
#include "platform/ide/code_pane.h"
#include "platform/ide/project.h"
#include "platform/ide/vbe.h"
#include "platform/vb/error.h"

namespace active_ide {

namespace {

// An object reference that is Nothing fails as VB fails on it.
template <class T>
const std::shared_ptr<T>& Set(const std::shared_ptr<T>& object) {
  if (!object) vb::Raise(vb::errObjectNotSet);
  return object;
}

std::shared_ptr<ide::CodeModule> Module() {
  return Set(Set(Set(VBInstance)->ActiveCodePane())->CodeModule());
}

}  // namespace

std::string ProjectName() {
  return Set(Set(VBInstance)->ActiveVBProject())->Name();
}

std::string ModuleLines(int32_t start, int32_t count) {
  return Module()->Lines(start, count);
}

std::string ProcText(int32_t header_line, int32_t& count) {
  const auto module = Module();
  ide::vbext_ProcKind kind = ide::vbext_pk_Proc;
  const std::string name = module->ProcOfLine(header_line, kind);
  count = module->ProcCountLines(name, kind) -
          (module->ProcBodyLine(name, kind) - module->ProcStartLine(name, kind));
  return module->Lines(header_line, count);
}

}  // namespace active_ide
