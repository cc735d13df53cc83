// The quick dialogs' name check, and the types of names a Select Case block asks for.
#include <memory>
#include <string>
#include <vector>

#include "addin/codegen/enum_type_block.h"
#include "addin/codegen/module_names.h"
#include "addin/codegen/name_checks.h"
#include "addin/model/code_pane.h"
#include "addin/model/model_upkeep.h"
#include "addin/model/type_kinds.h"
#include "addin/services/globals.h"
#include "addin/services/object_ref.h"
#include "addin/statements/basQuillo.h"
#include "platform/ide/code_module.h"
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
  std::shared_ptr<ide::CodeModule> module;
  vb::TryCall([&] { module = ObjRef(ObjRef(VBInstance)->ActiveCodePane())->CodeModule(); });
  const auto component = module ? module->Parent() : nullptr;
  if (kind == BuilderKind::Variable || kind == BuilderKind::Constant) {
    std::string typeBlock, procedure;
    int32_t bodyLine = 0;
    // A member of the Type block at the caret clashes with the Type's own members alone.
    if (kind == BuilderKind::Variable && EnumOrTypeLineGet(false, typeBlock) >= 1) {
      sources = {basGlobal::TypeMemberNames(component, typeBlock)};
    } else {
      // The module's procedures by name, as the code window knows them, not a record of each.
      sources = basGlobal::DeclarationNameSources(basGlobal::ProcedureNames(module), ModuleVars, ModuleConsts,
                                                  ProcVars, ProcConsts);
      // At module level (where a constant always goes, an Enum member too) every name the module gives
      // its members, its controls and its object's own.
      if (kind == BuilderKind::Constant || !basGlobal::CurrentProcGet(false, procedure, bodyLine))
        sources.push_back(basGlobal::ModuleMemberNames(component));
    }
  } else if (kind == BuilderKind::Property) {
    sources = {basGlobal::ModuleMemberNames(component)};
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
