#include "addin/model/clsScanProject.h"

#include "addin/model/active_project.h"
#include "addin/model/module_procedures.h"
#include "addin/model/declaration_scan.h"
#include "addin/model/module_words.h"
#include "addin/model/project_model.h"
#include "addin/services/object_ref.h"
#include "platform/ide/code_module.h"
#include "platform/ide/component.h"
#include "platform/ide/components.h"
#include "platform/ide/project.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace {

using basGlobal::DeclarationFound;
using basGlobal::DeclarationKind;

// The public declarations: "Public" and "Global" alike; variables, constants and types of standard
// modules only.
DeclarationFound Classify(std::string_view, const module_words::Statement& words, bool standard) {
  const std::string_view first = words.first;
  const std::string_view second = words.second;
  const DeclarationKind standard_only_constant = standard ? DeclarationKind::Constant : DeclarationKind::Nothing;
  const DeclarationKind standard_only_type = standard ? DeclarationKind::Type : DeclarationKind::Nothing;
  if (vb::TextEquals(first, "Public") || vb::TextEquals(first, "Global")) {
    if (vb::TextEquals(second, "Const")) return {standard_only_constant, 14};
    if (vb::TextEquals(second, "Enum")) return {DeclarationKind::Enum, 13};
    if (vb::TextEquals(second, "Type")) return {standard_only_type, 13};
    if (vb::TextEquals(second, "Declare")) return {DeclarationKind::Declare, 16};
    return {standard ? DeclarationKind::Variable : DeclarationKind::Nothing, 8};
  }
  if (vb::TextEquals(first, "Enum")) return {DeclarationKind::Enum, 6};
  if (vb::TextEquals(first, "Type")) return {standard_only_type, 6};
  if (vb::TextEquals(first, "Declare")) return {DeclarationKind::Declare, 9};
  return {};
}

template <class T>
std::shared_ptr<T>& Prepared(std::shared_ptr<T>& collection, bool reload) {
  if (reload || !collection) collection = std::make_shared<T>();
  return collection;
}

}  // namespace

void clsScanProject::init(const std::string& strModuleName, bool fReload) {
  Prepared(ProjectVariables, fReload);
  Prepared(ProjectConstants, fReload);
  Prepared(ProjectEnums, fReload);
  Prepared(ProjectTypes, fReload);
  vb::Handler h("", "clsScanProject", "Init");
  h.Trap([&] {
    if (!active_project::HasProjects()) return;
    const auto components = active_project::Project()->VBComponents();
    if (!strModuleName.empty()) {
      ScanModule(*components->Item(strModuleName));
      return;
    }
    for (const auto& component : *components)
      if (!component->Name().empty()) ScanModule(*component);
  });
}

void clsScanProject::ScanModule(const ide::VBComponent& component) {
  vb::Handler h("clsScanProject.ScanModule");
  // A component without a code module is passed over.
  h.PassOver(static_cast<int32_t>(0x80004005u));
  h.Trap([&] {
    const auto code_module = component.CodeModule();
    if (!code_module || code_module->CountOfLines() == 0) return;
    const bool standard = component.Type() == ide::vbext_ct_StdModule;
    if (standard) ModulePublicProcsGet(code_module);

    basGlobal::DeclarationsScan(
        code_module, component.Name(), standard, Classify,
        {&ProjectProcs, &ProjectVariables, &ProjectConstants, &ProjectEnums, &ProjectTypes, true});
  });
}

void clsScanProject::ModulePublicProcsGet(const std::shared_ptr<ide::CodeModule>& code_module) {
  vb::Handler h("clsScanProject.ModulePublicProcsGet");
  Ky_ProcDefs procedures;
  const bool read = h.Trap([&] {
    const int32_t count = code_module->CountOfLines();
    if (count == 0) return;
    procedures.init(active_project::Project()->Name(), code_module);
    AddModuleProcedures(procedures, code_module, true);
  });
  if (!read) return;
  // A public procedure replaces one of the same name from any module, and moves to the end.
  for (const auto& procedure : procedures.Items())
    vb::TryCall([&] {
      ProcCollection& project_procs = *ObjRef(ProjectProcs);
      if (project_procs.Contains(procedure->Name())) project_procs.Remove(procedure->Name());
      project_procs.Add(procedure, procedure->Name());
    });
}
