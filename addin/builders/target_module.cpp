#include "addin/builders/target_module.h"

#include "addin/services/globals.h"
#include "addin/services/object_ref.h"
#include "platform/ide/code_pane.h"
#include "platform/ide/component.h"
#include "platform/ide/components.h"
#include "platform/ide/project.h"
#include "platform/ide/vbe.h"
#include "platform/vb/text.h"
#include "platform/win/clipboard.h"

namespace builder_target {

std::shared_ptr<ide::CodeModule> ActiveModule() {
  return ObjRef(ObjRef(ObjRef(VBInstance)->ActiveCodePane())->CodeModule());
}

bool IsStandardModule(const std::string& moduleName) {
  std::shared_ptr<ide::VBComponent> component;
  vb::TryCall([&] { component = ObjRef(ObjRef(VBInstance)->ActiveVBProject())->VBComponents()->Item(moduleName); });
  return !component || component->Type() == ide::vbext_ct_StdModule;
}

bool IsSelectedComponent(const std::string& moduleName) {
  auto component = ObjRef(VBInstance)->SelectedVBComponent();
  return component && vb::TextEquals(component->Name(), moduleName);
}

void NameToClipboard(const std::string& name) {
  if (name.empty()) return;
  win::clipboard::Clear();
  win::clipboard::SetText(name);
}

}  // namespace builder_target
