#include "addin/model/clsScanModule.h"

#include "addin/model/active_project.h"
#include "addin/model/clsScanProject.h"
#include "addin/model/declaration_scan.h"
#include "addin/model/model_lookups.h"
#include "addin/model/module_words.h"
#include "addin/services/globals.h"
#include "addin/services/object_ref.h"
#include "platform/ide/code_module.h"
#include "platform/ide/code_pane.h"
#include "platform/ide/component.h"
#include "platform/ide/components.h"
#include "platform/ide/project.h"
#include "platform/ide/vbe.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace {

using basGlobal::DeclarationFound;
using basGlobal::DeclarationKind;

// Module-level items: public declarations of a standard module belong to the project model instead.
DeclarationFound Classify(std::string_view, const module_words::Statement& words, bool standard) {
  const std::string_view first = words.first;
  if (vb::TextEquals(first, "Public")) {
    // "Public Enum name" as words: "Public enums As New Collection" declares a variable.
    if (!standard && vb::TextEquals(words.second, "Enum")) return {DeclarationKind::Enum, 13};
    return {};
  }
  if (vb::TextEquals(first, "Enum"))
    return standard ? DeclarationFound{} : DeclarationFound{DeclarationKind::Enum, 6};
  if (vb::TextEquals(first, "Dim")) return {DeclarationKind::Variable, 5};
  if (vb::TextEquals(first, "Const")) return {DeclarationKind::Constant, 7};
  if (vb::TextEquals(first, "Private")) {
    const std::string_view second = words.second;
    if (vb::TextEquals(second, "Const")) return {DeclarationKind::Constant, 14};
    if (vb::TextEquals(second, "Enum")) return {DeclarationKind::Enum, 13};
    if (vb::TextEquals(second, "Type")) return {DeclarationKind::Type, 13};
    if (vb::TextEquals(second, "Declare")) return {DeclarationKind::Declare, 16};
    return {DeclarationKind::Variable, 8};
  }
  return {};
}

// The code module to scan, or nullptr when it cannot be found.
std::shared_ptr<ide::CodeModule> ModuleToScan(const std::string& name) {
  std::shared_ptr<ide::CodeModule> module;
  vb::TryCall([&] {
    if (!name.empty()) {
      module = active_project::Project()->VBComponents()->Item(name)->CodeModule();
      return;
    }
    const auto pane = active_project::Pane();
    module = ObjRef(pane->CodeModule());
    const auto selected = VBInstance->SelectedVBComponent();
    const auto selected_module = selected ? selected->CodeModule() : nullptr;
    if (!selected_module || selected_module->Name() != module->Name()) pane->Show();
  });
  return module;
}

}  // namespace

void clsScanModule::init(const std::string& vstrModuleName, bool procedures) {
  ModuleVars = std::make_shared<VariableCollection>();
  ModuleConsts = std::make_shared<ConstantCollection>();
  ModuleEnums = std::make_shared<EnumCollection>();
  ModuleTypes = std::make_shared<TypeCollection>();
  if (!active_project::HasProjects()) return;
  const auto code_module = ModuleToScan(vstrModuleName);
  if (!code_module) return;

  vb::Handler h("clsScanModule.Init");
  const bool scanned = h.Trap([&] {
    const auto component = ObjRef(code_module->Parent());
    ModuleProcs =
        procedures ? basGlobal::ModuleProperProcsGet(component, false) : std::make_shared<ProcCollection>();
    const bool standard = component->Type() == ide::vbext_ct_StdModule;
    basGlobal::DeclarationsScan(
        code_module, component->Name(), standard, Classify,
        {&ModuleProcs, &ModuleVars, &ModuleConsts, &ModuleEnums, &ModuleTypes, false});
  });
  if (scanned) PublicRefresh(vstrModuleName);
}

void clsScanModule::PublicRefresh(const std::string& vstrModuleName) {
  vb::Handler h("clsScanModule.PublicRefresh");
  h.Trap([&] {
    std::string name = vstrModuleName;
    if (name.empty()) {
      name = ObjRef(active_project::Pane()->CodeModule())->Name();
    }
    clsScanProject().init(name, false);
  });
}

std::shared_ptr<ProcCollection> basGlobal::ModuleDeclarationsGet(const std::string& moduleName,
                                                                 std::shared_ptr<VariableCollection>& vars,
                                                                 std::shared_ptr<ConstantCollection>& consts,
                                                                 std::shared_ptr<EnumCollection>& enums,
                                                                 std::shared_ptr<TypeCollection>& types,
                                                                 bool procedures) {
  clsScanModule scan;
  scan.init(moduleName, procedures);
  vars = scan.ModuleVars;
  consts = scan.ModuleConsts;
  enums = scan.ModuleEnums;
  types = scan.ModuleTypes;
  return scan.ModuleProcs;
}
