/*
 * Answers questions about names and procedures from two sources. The enum and type checks search
 * the shared model collections by key, and TypeIsObject builds on them by ruling out what cannot
 * be an object type. The procedure list and the component check read the active project itself, so
 * they do not depend on how recently the model was brought up to date.
 */
#include "addin/model/model_lookups.h"

#include "addin/model/active_project.h"
#include "addin/model/module_procedures.h"
#include "addin/model/type_kinds.h"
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

namespace basGlobal {

namespace {

// Gives nullptr both for a collection that is unset and for a name it does not hold, so callers
// need a single test for the two cases.
template <class T>
const std::shared_ptr<T>* FindIn(const vb::Collection<std::shared_ptr<T>>* collection,
                                 const std::string& name) {
  return collection ? collection->Find(name) : nullptr;
}

}  // namespace

std::shared_ptr<ProcCollection> ModuleProperProcsGet(std::shared_ptr<ide::VBComponent> component, bool all) {
  auto result = std::make_shared<ProcCollection>();
  vb::Handler h("basGlobal.ModuleProperProcsGet");
  h.Trap([&] {
    if (!component) {
      component = ObjRef(ObjRef(active_project::Pane()->CodeModule())->Parent());
    }
    const auto code_module = ObjRef(component->CodeModule());
    const int32_t count = code_module->CountOfLines();
    if (count == 0) return;
    Ky_ProcDefs procedures;
    procedures.init(active_project::Project()->Name(), code_module);
    // With all set the filter stays null. Otherwise the module's type picks the rule: a standard
    // module drops its Public procedures, any other module drops those whose kind is not 0,
    // whatever their scope.
    Ky_ProcDefs::Wanted wanted = nullptr;
    if (!all && component->Type() == ide::vbext_ct_StdModule)
      wanted = [](const Ky_ProcDefs::Head& procedure) { return !procedure.is_public; };
    else if (!all)
      wanted = [](const Ky_ProcDefs::Head& procedure) { return procedure.kind == 0; };
    AddModuleProcedures(procedures, code_module, wanted);
    // A Property Get and Property Let of one name share a key, so only the one that comes first in
    // Items gets in.
    for (const auto& procedure : procedures.Items())
      if (!result->Contains(procedure->Name())) result->Add(procedure, procedure->Name());
  });
  return result;
}

bool TypeIsObject(const std::string& type_name, const EnumCollection* module_enums,
                  const TypeCollection* module_types) {
  bool result = false;
  vb::Handler h("basGlobal.TypeIsObject");
  h.Trap([&] {
    if (type_name.empty() || type_name == "Variant") return;
    for (const auto& basic : kBasicTypes)
      if (type_name == basic.name) return;
    int32_t where_found = 0;
    // Whatever is neither basic, enum nor user-defined type counts as an object, so a misspelt
    // type name gives true as well. where_found is only there because IsEnumName asks for it.
    result = !IsEnumName(type_name, module_enums, where_found) && !IsTypeName(type_name, module_types);
  });
  return result;
}

// The three lookups all run and a later hit replaces an earlier one: a name held by both
// ProjectEnums and LibraryEnums ends with where_found 3, not 2.
bool IsEnumName(const std::string& name, const EnumCollection* module_enums, int32_t& where_found) {
  std::shared_ptr<clsEnum> found;
  if (const auto* e = FindIn(ProjectEnums.get(), name)) {
    found = *e;
    where_found = 2;
  }
  if (const auto* e = FindIn(module_enums, name)) {
    found = *e;
    where_found = 1;
  }
  if (LibraryEnums) {
    if (const auto* e = FindIn(&LibraryEnums->Items(), name)) {
      found = *e;
      where_found = 3;
    }
  }
  return found && !found->Name().empty();
}

bool IsTypeName(const std::string& name, const TypeCollection* module_types) {
  std::shared_ptr<clsType> found;
  if (const auto* t = FindIn(ProjectTypes.get(), name)) found = *t;
  if (const auto* t = FindIn(module_types, name)) found = *t;
  return found && !found->Name().empty();
}

bool ComponentExists(const std::string& name) {
  for (const auto& component : *active_project::Project()->VBComponents())
    if (vb::TextEquals(component->Name(), name)) return true;
  return false;
}

}  // namespace basGlobal
