#pragma once
// The type lists of the builders: basic types, enums, user-defined types and the object types the
// active project can name, each entry tagged with its kind in ItemData (addin/model/type_kinds.h).
#include <cstdint>
#include <string>

#include "addin/model/project_model.h"

namespace ui {
class ListControl;
}

namespace basGlobal {

// Fills the list: "(none)" with with_none; the basic types unless no_basic (added again when already
// there); unless no_objects the enums (unless no_basic), the user-defined types, then "Variant",
// "Object", "Collection", the project's non-standard components and the library classes. Selects the
// entry equal to `selected` (case ignored), else the first, raising Click.
void DataTypeList(ui::ListControl& list, bool with_none, const std::string& selected, bool no_objects,
                  bool no_basic, bool clear_first);

// Add to the keyed collection, a name already there passed over: the names of the active project's
// components that are not standard modules; the names of the referenced libraries' classes.
void ClassModulesAdd(NameCollection& names);
void RefClassesAdd(NameCollection& names);

// Add the project's then the libraries' enums (ItemData Enum), or the project's user-defined types
// (UserDefinedType), whose names the list lacks.
void EnumsAdd(ui::ListControl& list);
void TypesAdd(ui::ListControl& list);

// Adds each name of "(Long, String)" to the list, duplicates and all, and selects the first.
void AddTypeItem(ui::ListControl& list, const std::string& text);

// The kind of a type name as a builder's type list tags it (ItemData), or for a name the list (if any)
// does not carry, Enum or UserDefinedType when the module named (or the project, or a library) declares it
// so; else 0. A module that does not exist yet declares nothing.
int32_t TypeKindGet(const std::string& type_name, ui::ListControl* list, const std::string& module_name);

// A type as typed into a type box, read as if it had been chosen from the list: "String * 20" is the
// type String with the length 20; a name qualified by a library or the project ("VBA.Collection") is
// its last part's.
struct TypeReading {
  std::string name;         // the type without its length
  std::string length;       // the text after "*", trimmed; "" without one
  int32_t kind = 0;         // as TypeKindGet gives it
  bool known = false;       // the list offers it, or the project, the module or a library declares it
  std::string unreachable;  // why the module cannot name it: "AppState is a Private Type of modMain"
};
TypeReading TypeRead(const std::string& text, ui::ListControl* list, const std::string& module_name);

}  // namespace basGlobal
