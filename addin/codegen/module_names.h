#pragma once
// Every name a module already gives its members, for the builders' "Name is already used.": a second
// declaration of one is refused by VB ("Ambiguous name detected", "Duplicate declaration in current
// scope", "Member already exists in an object module from which this object module derives").
#include <memory>
#include <string>

#include "addin/codegen/name_checks.h"
#include "addin/model/project_model.h"
#include "platform/ide/fwd.h"
#include "platform/vb/code_expression.h"

namespace basGlobal {

// The component's procedures of every kind, its Declare statements, variables and constants at any
// scope (a class's Public variables too), the members of its Enums, its Events, and in a designer's
// module its controls and the members the designer's class gives it. The declarations are read once,
// when the source is made; none for a missing component.
NameSource ModuleMemberNames(const std::shared_ptr<ide::VBComponent>& component);

// The members of the component's Type block of that name (without case): a Type takes a name only
// once, whatever else the module declares.
NameSource TypeMemberNames(const std::shared_ptr<ide::VBComponent>& component, const std::string& typeName);

// The constants a value may name, and what each stands for (vb::ConstantLookup): the procedure's, the
// module's and the project's constants (either list may be unset), the members of the project's Enums
// and of the module's, and the referenced libraries' members. A constant is of its type, or of its
// value's kind when it has none, and its value is worked out as far as it can be; an Enum member is a
// Long, a library's member of a kind nobody said.
vb::ConstantLookup ConstantValues(std::shared_ptr<ConstantCollection> moduleConsts,
                                  std::shared_ptr<ConstantCollection> procConsts,
                                  std::shared_ptr<EnumCollection> moduleEnums = nullptr);

}  // namespace basGlobal
