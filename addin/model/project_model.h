#pragma once
// The model of the active project and of the libraries it uses, that the builders, statement
// commands and tool windows read. Each collection is unset (nullptr) until the first rebuild and is
// released at disconnection.
#include <memory>
#include <string>

#include "addin/model/Ky_ProcDef.h"
#include "addin/model/clsConstant.h"
#include "addin/model/clsEnum.h"
#include "addin/model/clsType.h"
#include "addin/model/clsVariable.h"
#include "addin/model/plain_records.h"
#include "platform/vb/collection.h"

using ProcCollection = vb::Collection<std::shared_ptr<Ky_ProcDef>>;
using VariableCollection = vb::Collection<std::shared_ptr<clsVariable>>;
using ConstantCollection = vb::Collection<std::shared_ptr<clsConstant>>;
using EnumCollection = vb::Collection<std::shared_ptr<clsEnum>>;
using TypeCollection = vb::Collection<std::shared_ptr<clsType>>;
using ItemCollection = vb::Collection<std::shared_ptr<clsItem>>;
using GroupCollection = vb::Collection<std::shared_ptr<clsGroup>>;
using LibClassCollection = vb::Collection<std::shared_ptr<clsLibClass>>;
using NameCollection = vb::Collection<std::string>;

// From the project's code: public procedures of standard modules (by name) and Declare statements
// of any module (by project & "." & name).
inline std::shared_ptr<ProcCollection> ProjectProcs;
// Public variables and constants of standard modules, and the members of public enums.
inline std::shared_ptr<VariableCollection> ProjectVariables;
inline std::shared_ptr<ConstantCollection> ProjectConstants;
// Public enums of any module; public user-defined types of standard modules.
inline std::shared_ptr<EnumCollection> ProjectEnums;
inline std::shared_ptr<TypeCollection> ProjectTypes;
// Each standard module with the length of its text, to see which changed.
inline std::shared_ptr<ItemCollection> StdModules;

// From the referenced type libraries: procedures (library & "." & name), function groups and the
// code-library folder's modules, enums (by bare name), other types, and the references read.
inline std::shared_ptr<Ky_ProcDefs> LibraryProcs;
inline std::shared_ptr<GroupCollection> ProcGroups;
inline std::shared_ptr<colEnums> LibraryEnums;
inline std::shared_ptr<LibClassCollection> LibraryClasses;
inline std::shared_ptr<NameCollection> ReferencesSeen;
// The public Subs and Functions of the code-library folder ("Library." & name).
inline std::shared_ptr<Ky_ProcDefs> LibraryFolderProcs;

namespace basGlobal {

// The model above unset, then the services' globals reset (ServicesStateReset): the state before the
// add-in first connects. A new global of the model is reset here. Tests call it.
void ModelStateReset();

}  // namespace basGlobal
