#include "addin/builders/target_module.h"

#include "addin/codegen/type_scope.h"
#include "addin/model/clsScanModule.h"
#include "addin/services/globals.h"
#include "addin/services/object_ref.h"
#include "platform/ide/code_pane.h"
#include "platform/ide/component.h"
#include "platform/ide/components.h"
#include "platform/ide/project.h"
#include "platform/ide/vbe.h"
#include "platform/ui/form.h"
#include "platform/ui/listbox.h"
#include "platform/ui/textbox.h"
#include "platform/ui/user.h"
#include "platform/vb/text.h"
#include "platform/win/clipboard.h"

namespace builder_target {

std::shared_ptr<ide::CodeModule> ActiveModule() {
  return ObjRef(ObjRef(ObjRef(VBInstance)->ActiveCodePane())->CodeModule());
}

bool IsStandardModule(const std::string& moduleName) {
  std::shared_ptr<ide::VBComponent> component;
  vb::TryCall(
      [&] { component = ObjRef(ObjRef(VBInstance)->ActiveVBProject())->VBComponents()->Item(moduleName); });
  return !component || component->Type() == ide::vbext_ct_StdModule;
}

bool IsSelectedComponent(const std::string& moduleName) {
  auto component = ObjRef(VBInstance)->SelectedVBComponent();
  return component && vb::TextEquals(component->Name(), moduleName);
}

std::vector<basGlobal::NameSource> MemberNameSources(const std::string& moduleName) {
  std::shared_ptr<ide::VBComponent> component;
  if (moduleName.empty())
    component = ObjRef(VBInstance)->SelectedVBComponent();
  else
    vb::TryCall(
        [&] { component = ObjRef(ObjRef(VBInstance)->ActiveVBProject())->VBComponents()->Find(moduleName); });
  if (!component) return {};
  std::shared_ptr<VariableCollection> vars;
  std::shared_ptr<ConstantCollection> consts;
  std::shared_ptr<EnumCollection> enums;
  std::shared_ptr<TypeCollection> types;
  const std::string module = component->Name();
  // The scan brings the project-wide lists up to date with the module's public declarations too. Its
  // procedures are named by the code window: only the Declare statements are asked of it.
  auto declared = basGlobal::ModuleDeclarationsGet(module, vars, consts, enums, types, false);
  const std::string project = ObjRef(ObjRef(VBInstance)->ActiveVBProject())->Name();
  return {basGlobal::ProcedureNames(component->CodeModule()),
          basGlobal::NamesIn(declared, module, project + "."),  // its private Declare statements
          basGlobal::NamesOf(vars),
          basGlobal::NamesOf(consts),
          basGlobal::NamesIn(ProjectProcs, module, project + "."),  // its public Declare statements
          basGlobal::NamesIn(ProjectVariables, module),
          basGlobal::NamesIn(ProjectConstants, module)};
}

bool NameAccepted(ui::Form& dialog, ui::TextBox& nameBox, const std::string& name,
                  const std::vector<basGlobal::NameSource>& lists) {
  const int32_t answer = basGlobal::CheckNewNameIsOK(name, false, false, lists);
  if (answer == ui::vbCancel) {
    ui::Unload(dialog);
    return false;
  }
  if (answer == ui::vbNo || answer == basGlobal::errNameMissing) {
    vb::TryCall([&] { nameBox.SetFocus(); });
    return false;
  }
  return true;
}

std::optional<std::string> ScopeFor(ui::ComboBox& accessibilityBox, const std::string& accessibility,
                                    const std::string& name, const std::vector<std::string>& types,
                                    const std::string& member, const std::string& moduleName,
                                    bool standardModule) {
  const auto conflict =
      basGlobal::TypeScopeConflict(types, accessibility, member, moduleName, standardModule);
  if (!conflict) return accessibility;
  if (ui::MsgBox(conflict->reason + vb::vbCrLf + "Make " + name + " " + conflict->scope + "?",
                 ui::vbYesNo | ui::vbQuestion) == ui::vbYes)
    return conflict->scope;
  vb::TryCall([&] { accessibilityBox.SetFocus(); });
  return std::nullopt;
}

void NameToClipboard(const std::string& name) {
  if (name.empty()) return;
  win::clipboard::Clear();
  win::clipboard::SetText(name);
}

}  // namespace builder_target
