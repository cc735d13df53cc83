#pragma once
// Small questions asked of the model and of the active project: a module's own procedures, whether a
// type name is an object type, an enum or a user-defined type, whether a component exists.
#include <cstdint>
#include <memory>
#include <string>

#include "addin/model/project_model.h"
#include "platform/ide/fwd.h"

namespace basGlobal {

// The module's procedures keyed by name, the earlier of two of a name kept: every one with all, else
// the private ones of a standard module and the Subs and Functions of any other module. No component:
// the active code pane's.
std::shared_ptr<ProcCollection> ModuleProperProcsGet(std::shared_ptr<ide::VBComponent> component, bool all);

// False for the intrinsic value types, an enum and a user-defined type; True for anything else.
// Either module collection may be nullptr.
bool TypeIsObject(const std::string& type_name, const EnumCollection* module_enums,
                  const TypeCollection* module_types);
// Looked up in ProjectEnums (where_found 2), the module's enums (1), then LibraryEnums (3); where_found
// is left as it was when the name is none of them.
bool IsEnumName(const std::string& name, const EnumCollection* module_enums, int32_t& where_found);
bool IsTypeName(const std::string& name, const TypeCollection* module_types);

// A component of the active project has that name (without case).
bool ComponentExists(const std::string& name);

}  // namespace basGlobal
