#include "addin/model/clsScanProject.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "addin/model/active_project.h"
#include "addin/model/declaration_scan.h"
#include "addin/model/module_procedures.h"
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
  const DeclarationKind standard_only_constant =
      standard ? DeclarationKind::Constant : DeclarationKind::Nothing;
  const DeclarationKind standard_only_type = standard ? DeclarationKind::Type : DeclarationKind::Nothing;
  // The first letter picks the one word the statement can open with: most statements (Private, Dim,
  // Const, the members of an enum) open with none of them.
  switch (first.empty() ? '\0' : static_cast<char>(first.front() | 0x20)) {
    case 'p':
    case 'g':
      if (!vb::TextEquals(first, "Public") && !vb::TextEquals(first, "Global")) return {};
      if (vb::TextEquals(second, "Const")) return {standard_only_constant, 14};
      if (vb::TextEquals(second, "Enum")) return {DeclarationKind::Enum, 13};
      if (vb::TextEquals(second, "Type")) return {standard_only_type, 13};
      if (vb::TextEquals(second, "Declare")) return {DeclarationKind::Declare, 16};
      return {standard ? DeclarationKind::Variable : DeclarationKind::Nothing, 8};
    case 'e':
      if (vb::TextEquals(first, "Enum")) return {DeclarationKind::Enum, 6};
      return {};
    case 't':
      if (vb::TextEquals(first, "Type")) return {standard_only_type, 6};
      return {};
    case 'd':
      if (vb::TextEquals(first, "Declare")) return {DeclarationKind::Declare, 9};
      return {};
    default: return {};
  }
}

// What the last scan of one module read and left: while the module's code, its name, the project's
// name and the model's collections are as they were, scanning it again would change nothing, and every
// command asks for that scan of the active module. The IDE says nothing of a module's edits: the code
// is kept as read and compared.
template <class T>
struct SeenCollection {
  std::weak_ptr<T> collection;
  uint64_t changes = 0;

  explicit SeenCollection(const std::shared_ptr<T>& now = nullptr)
      : collection(now), changes(now ? now->Changes() : 0) {}
  bool Same(const std::shared_ptr<T>& now) const {
    return now && collection.lock() == now && now->Changes() == changes;
  }
};

// The module's code as read: its lines joined with CR LF, which no line holds.
struct SeenCode {
  int32_t lines = -1;
  std::string text;

  SeenCode() = default;
  explicit SeenCode(const ide::CodeModule& code_module)
      : lines(code_module.CountOfLines()), text(code_module.Lines(1, lines)) {}
  // Line by line against the code the module gives now: another count of lines is told at once, and
  // after the first line that differs the rest is passed over.
  bool Same(const ide::CodeModule& code_module) const {
    const int32_t count = code_module.CountOfLines();
    if (count != lines) return false;
    bool same = true;
    const char* at = text.data();
    const char* const end = at + text.size();
    code_module.LinesView(1, count).ForEach([&](int32_t line, std::string_view now) {
      if (!same) return;
      if (line > 1) {
        same = end - at >= 2 && at[0] == '\r' && at[1] == '\n';
        at += same ? 2 : 0;
      }
      same =
          same && now.size() <= static_cast<size_t>(end - at) && std::memcmp(at, now.data(), now.size()) == 0;
      if (same) at += now.size();
    });
    return same && at == end;
  }
};

struct ModuleScan {
  SeenCode code;
  std::string module, project;
  SeenCollection<ProcCollection> procs;
  SeenCollection<VariableCollection> variables;
  SeenCollection<ConstantCollection> constants;
  SeenCollection<EnumCollection> enums;
  SeenCollection<TypeCollection> types;

  ModuleScan() = default;
  ModuleScan(const ide::CodeModule& code_module, const std::string& module_name)
      : code(code_module),
        module(module_name),
        project(active_project::Project()->Name()),
        procs(ProjectProcs),
        variables(ProjectVariables),
        constants(ProjectConstants),
        enums(ProjectEnums),
        types(ProjectTypes) {}
  bool Holds(const ide::CodeModule& code_module, const std::string& module_name) const {
    return !module.empty() && module == module_name && project == active_project::Project()->Name() &&
           procs.Same(ProjectProcs) && variables.Same(ProjectVariables) && constants.Same(ProjectConstants) &&
           enums.Same(ProjectEnums) && types.Same(ProjectTypes) && code.Same(code_module);
  }
};

ModuleScan last_scan;

template <class T>
std::shared_ptr<T>& Prepared(std::shared_ptr<T>& collection, bool reload) {
  if (reload || !collection) collection = std::make_shared<T>();
  return collection;
}

}  // namespace

void clsScanProject::LastScanForget() {
  last_scan = ModuleScan();
}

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
      ScanModule(*components->Item(strModuleName), true);
      return;
    }
    // Of a whole read only the last module's code is kept, not a copy of every module.
    int32_t left = components->Count();
    for (const auto& component : *components) {
      --left;
      if (!component->Name().empty()) ScanModule(*component, left == 0);
    }
  });
}

void clsScanProject::ScanModule(const ide::VBComponent& component, bool remember) {
  vb::Handler h("clsScanProject.ScanModule");
  // A component without a code module is passed over.
  h.PassOver(static_cast<int32_t>(0x80004005u));
  h.Trap([&] {
    const auto code_module = component.CodeModule();
    if (!code_module || code_module->CountOfLines() == 0) return;
    if (last_scan.Holds(*code_module, component.Name())) return;
    const bool standard = component.Type() == ide::vbext_ct_StdModule;
    if (standard) ModulePublicProcsGet(code_module);

    basGlobal::DeclarationsScan(
        code_module, component.Name(), standard, Classify,
        {&ProjectProcs, &ProjectVariables, &ProjectConstants, &ProjectEnums, &ProjectTypes, true});
    if (remember) last_scan = ModuleScan(*code_module, component.Name());
  });
}

void clsScanProject::ModulePublicProcsGet(const std::shared_ptr<ide::CodeModule>& code_module) {
  vb::Handler h("clsScanProject.ModulePublicProcsGet");
  Ky_ProcDefs procedures;
  const bool read = h.Trap([&] {
    const int32_t count = code_module->CountOfLines();
    if (count == 0) return;
    procedures.init(active_project::Project()->Name(), code_module);
    AddModuleProcedures(procedures, code_module,
                        [](const Ky_ProcDefs::Head& procedure) { return procedure.is_public; });
  });
  if (!read) return;
  // A public procedure replaces one of the same name from any module, and moves to the end.
  vb::TryCall([&] {
    ProcCollection& project_procs = *ObjRef(ProjectProcs);
    for (const auto& procedure : procedures.Items()) {
      if (project_procs.Contains(procedure->Name())) project_procs.Remove(procedure->Name());
      project_procs.Add(procedure, procedure->Name());
    }
  });
}
