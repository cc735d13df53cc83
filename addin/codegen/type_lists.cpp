/*
 * Fills lists with the names of types and works out what kind of type a typed name stands for.
 * DataTypeList puts basic types, enums and user-defined types straight into the list, and gathers
 * object types in a collection that is added last. The kind kept as an item's data is what
 * TypeKindGet reads back when given that list; for a name not listed it turns to the module's own
 * declarations and the shared lookups. TypeRead builds on it for fixed lengths and qualified
 * names, and looks for a reason when a name stays unknown.
 */
#include "addin/codegen/type_lists.h"

#include "addin/codegen/list_helpers.h"
#include "addin/model/active_project.h"
#include "addin/model/clsScanModule.h"
#include "addin/model/model_lookups.h"
#include "addin/model/module_declarations.h"
#include "addin/model/type_kinds.h"
#include "addin/services/object_ref.h"
#include "platform/ide/code_module.h"
#include "platform/ide/component.h"
#include "platform/ide/components.h"
#include "platform/ide/project.h"
#include "platform/ui/listbox.h"
#include "platform/vb/text.h"

namespace basGlobal {

namespace {

// The first of a name stays.
void AddName(NameCollection& names, const std::string& name) {
  if (!names.Contains(name)) names.Add(name, name);
}

}  // namespace

// no_basic leaves out the enums as well as the basic types.
void DataTypeList(ui::ListControl& list, bool with_none, const std::string& selected, bool no_objects,
                  bool no_basic, bool clear_first) {
  vb::Handler h("basGlobal.DataTypeList");
  h.Trap([&] {
    if (clear_first) list.Clear();
    if (with_none) list.AddItem("(none)");
    if (!no_basic) {
      for (const auto& basic : kBasicTypes) {
        list.AddItem(std::string(basic.name));
        list.SetItemData(list.NewIndex(), basic.item_data);
      }
    }
    NameCollection objects;
    if (!no_objects) {
      for (const char* standard : {"Variant", "Object", "Collection"}) AddName(objects, standard);
      ClassModulesAdd(objects);
      RefClassesAdd(objects);
      // Before the object types, so that an enum named like a class is listed as the enum.
      if (!no_basic) EnumsAdd(list);
      TypesAdd(list);
    }
    ListItemsFill(objects, list, BuilderKind::ObjectType, false, false, liAppend);
    // An empty list has no row to select; otherwise an empty or absent selection falls back to the
    // first row.
    if (list.ListCount() == 0) return;
    int32_t index = selected.empty() ? -1 : ListFindExact(list, selected);
    list.SetListIndex(index >= 0 ? index : 0);
  });
}

void ClassModulesAdd(NameCollection& names) {
  vb::Handler h("basGlobal.ClassModulesAdd");
  h.Trap([&] {
    // Whatever is not a standard module is taken, so forms are listed beside class modules.
    for (const auto& component : *active_project::Project()->VBComponents())
      if (component->Type() != ide::vbext_ct_StdModule) AddName(names, component->Name());
  });
}

void RefClassesAdd(NameCollection& names) {
  vb::Handler h("basGlobal.RefClassesAdd");
  h.Trap([&] {
    for (const auto& library_class : *ObjRef(LibraryClasses)) AddName(names, library_class->Name);
  });
}

void EnumsAdd(ui::ListControl& list) {
  vb::Handler h("basGlobal.EnumsAdd");
  h.Trap([&] {
    for (const auto& project_enum : *ObjRef(ProjectEnums))
      ListItemAddNew(list, project_enum->Name(), BuilderKind::Enum);
    for (const auto& library_enum : *ObjRef(LibraryEnums))
      ListItemAddNew(list, library_enum->Name(), BuilderKind::Enum);
  });
}

void TypesAdd(ui::ListControl& list) {
  vb::Handler h("basGlobal.TypesAdd");
  h.Trap([&] {
    for (const auto& type : *ObjRef(ProjectTypes))
      ListItemAddNew(list, type->Name(), BuilderKind::UserDefinedType);
  });
}

void AddTypeItem(ui::ListControl& list, const std::string& text) {
  vb::Handler h("basGlobal.AddTypeItem");
  h.Trap([&] {
    std::string names = vb::Trim(text);
    // Each bracket is dropped by itself, so "(Long, String)" and "Long, String" both add Long and
    // String.
    if (vb::Left(names, 1) == "(") names = vb::Mid(names, 2);
    if (vb::Right(names, 1) == ")") names = vb::Left(names, vb::Len(names) - 1);
    if (names.empty()) return;
    for (const std::string& name : vb::Split(names, ",")) list.AddItem(vb::Trim(name));
    if (list.ListCount() > 0) list.SetListIndex(0);
  });
}

int32_t TypeKindGet(const std::string& type_name, ui::ListControl* list, const std::string& module_name) {
  if (const int32_t index = list ? ListFindExact(*list, type_name) : -1; index >= 0)
    return list->ItemData(index);
  // A private Enum or Type of the module is in no list.
  clsScanModule scan;
  // Without a module name, or when the scan fails, the lookups below still run with whatever scan
  // holds by then.
  if (!module_name.empty())
    vb::TryCall([&] {
      if (ComponentExists(module_name)) scan.init(module_name);
    });
  int32_t where = 0;
  if (IsEnumName(type_name, scan.ModuleEnums.get(), where)) return BuilderKind::Enum;
  if (IsTypeName(type_name, scan.ModuleTypes.get())) return BuilderKind::UserDefinedType;
  return 0;
}

namespace {

// Another module's Private Enum or Type of the name (a Type of an object module is always its own):
// why the module cannot name it; "" when none is.
std::string PrivateElsewhere(const std::string& name, const std::string& module_name) {
  std::string why;
  vb::TryCall([&] {
    for (const auto& component : *active_project::Project()->VBComponents()) {
      // A module can name its own private types, so it is skipped.
      if (vb::TextEquals(component->Name(), module_name)) continue;
      const bool standard = component->Type() == ide::vbext_ct_StdModule;
      using Kind = ModuleDeclaration::Kind;
      for (const ModuleDeclaration& item : ModuleDeclarations(component->CodeModule())) {
        if ((item.kind != Kind::Enum && item.kind != Kind::Type) || !vb::TextEquals(item.name, name))
          continue;
        // Passes over a public Enum of any module and a public Type of a standard module; a Type
        // of another kind of module counts even when not marked private.
        if (!item.IsPrivate() && (standard || item.kind == Kind::Enum)) continue;
        why = item.name + " is a Private " + (item.kind == Kind::Enum ? "Enum" : "Type") + " of " +
              component->Name();
        // Leaves only the lambda: the first find is the one reported.
        return;
      }
    }
  });
  return why;
}

}  // namespace

TypeReading TypeRead(const std::string& text, ui::ListControl* list, const std::string& module_name) {
  TypeReading reading;
  std::string name = vb::Trim(text);
  // "String * 20" becomes the name String and the length 20, so that the name alone is looked up.
  if (const size_t star = name.find('*'); star != std::string::npos) {
    reading.length = vb::Trim(name.substr(star + 1));
    name = vb::Trim(name.substr(0, star));
  }
  reading.name = name;
  if (name.empty()) return reading;
  // Basic types are matched first, so a listed or declared name cannot change their kind.
  for (const auto& basic : kBasicTypes)
    if (vb::TextEquals(name, basic.name)) reading.kind = basic.item_data;
  if (reading.kind == 0) reading.kind = TypeKindGet(name, list, module_name);
  // A library's or the project's name in front: the type is its last part.
  if (const size_t dot = name.rfind('.'); reading.kind == 0 && dot != std::string::npos) {
    // Split at the last dot: "Lib.Thing" gives the owner Lib and the type Thing. reading.name
    // keeps the qualified name, and an owner that is neither a seen reference nor the project
    // leaves the kind 0.
    const std::string owner = name.substr(0, dot);
    bool known = ReferencesSeen && ReferencesSeen->Contains(owner);
    vb::TryCall([&] { known = known || vb::TextEquals(owner, active_project::Project()->Name()); });
    if (known) reading.kind = TypeKindGet(name.substr(dot + 1), list, module_name);
  }
  // A listed name counts as known even when its kind is 0; only an unknown name costs the walk
  // over the other modules.
  reading.known = reading.kind != 0 || (list && ListFindExact(*list, name) >= 0);
  if (!reading.known) reading.unreachable = PrivateElsewhere(name, module_name);
  return reading;
}

}  // namespace basGlobal
