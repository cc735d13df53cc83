// The quick dialogs' name check, and the types of names a Select Case block asks for.
#include <memory>
#include <string>
#include <vector>

#include "addin/codegen/name_checks.h"
#include "addin/model/model_upkeep.h"
#include "addin/model/type_kinds.h"
#include "addin/services/globals.h"
#include "addin/services/object_ref.h"
#include "addin/statements/basQuillo.h"
#include "platform/ide/code_pane.h"
#include "platform/ide/project.h"
#include "platform/ide/references.h"
#include "platform/ide/vbe.h"
#include "platform/vb/error.h"

namespace basQuillo {

namespace {

// Names created since the command started (a new variable, say) are found after this.
void Refresh() {
  vb::TryCall([] { basGlobal::ProjectModelSync(); });
  vb::TryCall([] { initialize(LastCommandText, LastParameter); });
}

template <class Collection>
const std::string* TypeIn(const std::shared_ptr<Collection>& collection, const std::string& name,
                          bool variable) {
  if (!collection) return nullptr;
  auto* item = collection->Find(name);
  if (!item || !*item) return nullptr;
  if constexpr (requires { (*item)->Type_(); })
    if (variable) return &(*item)->Type_();
  if constexpr (requires { (*item)->ProcReturnType(); })
    if (!variable) return &(*item)->ProcReturnType();
  return nullptr;
}

}  // namespace

int32_t NewNameIsOK(const std::string& name, int32_t kind) {
  std::vector<basGlobal::NameSource> sources;
  const bool block = kind == BuilderKind::Enum || kind == BuilderKind::UserDefinedType;
  if (kind == BuilderKind::Variable || kind == BuilderKind::Constant) {
    // The module's procedures by name, as the code window knows them, not a record of each.
    std::shared_ptr<ide::CodeModule> module;
    vb::TryCall([&] { module = ObjRef(ObjRef(VBInstance)->ActiveCodePane())->CodeModule(); });
    sources = basGlobal::DeclarationNameSources(basGlobal::ProcedureNames(module), ModuleVars, ModuleConsts,
                                                ProcVars, ProcConsts);
  } else if (block) {
    sources = {basGlobal::NamesOf(ProjectEnums), basGlobal::NamesOf(ProjectTypes),
               basGlobal::NamesOf(ModuleEnums), basGlobal::NamesOf(ModuleTypes)};
  }
  // Blocks are also checked against the project's and its components' names; other kinds only by
  // syntax and keywords.
  return basGlobal::CheckNewNameIsOK(name, block, block, sources);
}

std::string VariableTypeGet(const std::string& name) {
  Refresh();
  for (const auto* collection : {&ProcVars, &ModuleVars, &ProjectVariables})
    if (const auto* type = TypeIn(*collection, name, true)) return *type;
  return {};
}

std::string FunctionReturnTypeGet(const std::string& name) {
  Refresh();
  auto moduleProcs = ModuleProcs();
  for (const auto* collection : {&ProjectProcs, &moduleProcs})
    if (const auto* type = TypeIn(*collection, name, false)) return *type;
  std::string found;
  vb::TryCall([&] {
    if (!LibraryProcs) return;
    for (const auto& reference : *ObjRef(ObjRef(ObjRef(VBInstance)->ActiveVBProject())->References())) {
      auto* item = LibraryProcs->Items().Find(reference->Name() + "." + name);
      if (item && *item) {
        found = (*item)->ProcReturnType();
        return;
      }
    }
  });
  return found;
}

}  // namespace basQuillo
