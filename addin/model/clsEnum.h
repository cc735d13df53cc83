#pragma once
// An Enum block with its members, and the collection of the referenced libraries' enums.
#include <string>

#include "addin/model/clsConstant.h"
#include "addin/model/declared_block.h"
#include "addin/model/record_collection.h"

// Members are keyed EnumName & "." & Name.
class clsEnum : public DeclaredBlock, public RecordCollection<clsConstant> {
 public:
  // Library enums only.
  const std::string& HelpStr() const { return help_str_; }
  void SetHelpStr(std::string value) { help_str_ = std::move(value); }

 private:
  std::string help_str_;
};

// The global LibraryEnums, keyed by the bare enum name: the first enum of a name stays.
class colEnums : public RecordCollection<clsEnum> {
 public:
  // Never fails: an enum whose name is already held is left out.
  void Add(const std::shared_ptr<clsEnum>& robjEnum, std::string_view sKey) {
    vb::TryCall([&] { RecordCollection::Add(robjEnum, sKey); });
  }
};
