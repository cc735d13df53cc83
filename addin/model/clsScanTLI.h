#pragma once
// Reads the type libraries the active project references into the library part of the model: the
// functions of their modules and application objects, their groups, enums and other types.
#include <cstdint>
#include <memory>
#include <string>

#include "addin/model/project_model.h"
#include "platform/com/typelib_info.h"
#include "platform/ide/fwd.h"

class clsScanTLI {
 public:
  // Creates the scanner's TypeLibInfo object, into which every reference is loaded.
  clsScanTLI();

  // Reads every reference of the active project (strRefName empty) or the one of that name into the
  // five collections, which are only added to.
  void init(Ky_ProcDefs& rcolProcedures, GroupCollection& rcolGroups, colEnums& rcolEnums,
            LibClassCollection& rcolClasses, NameCollection& rcolReferences, const std::string& strRefName);

 private:
  struct Targets {
    Ky_ProcDefs& procedures;
    GroupCollection& groups;
    colEnums& enums;
    LibClassCollection& classes;
    NameCollection& references;
  };

  void ReferenceScan(const ide::Reference& reference, Targets& targets);
  void TLI_Get(const std::string& name, const std::string& full_path, Targets& targets);
  static std::string TypeKindStr(int16_t code);
  std::string GetReturnType(const com::MemberInfo& member);
  std::shared_ptr<Ky_ProcArguments> ParamsGet(const com::MemberInfo& member);
  std::string ProduceDefaultValue(const vb::Variant& value, std::shared_ptr<com::TypeInfo> type);
  static void LibraryNameFix(Ky_ProcDef& procedure);

  std::shared_ptr<com::TypeLibInfo> tli_;
};
