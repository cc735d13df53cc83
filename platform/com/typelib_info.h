#pragma once
// The TypeLib Information object: reads a type library named by its file and answers questions about
// its types and members. Libraries come from the description folder (typelib_folder.h); the file a
// caller names is only looked up there by its name, never opened.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/typelib_data.h"
#include "platform/vb/variant.h"

namespace com {

// The search types of GetTypes: bits that select kinds of type, or the default set.
enum TliSearchTypes : int32_t {
  tliStClasses = 1,
  tliStEvents = 2,
  tliStConstants = 4,
  tliStDeclarations = 8,
  tliStAppObject = 16,
  tliStRecords = 32,
  tliStIntrinsicAliases = 64,
  tliStUnions = 128,
  tliStDefault = 0x1000,
};

// The component's errors: an item that is not available, a library that cannot be loaded.
inline constexpr int32_t tliErrNotAvailable = static_cast<int32_t>(0x80040201u);
inline constexpr int32_t tliErrCantLoadLibrary = static_cast<int32_t>(0x80040202u);

class TypeLibInfo;
class TypeInfo;

// One type or member found by GetTypes or GetMembers.
struct SearchItem {
  std::string Name;
  int32_t SearchData = 0;  // the type's number and search type, for GetMembers and GetMemberInfo
  int16_t TypeInfoNumber = 0;
  int32_t InvokeKinds = 0;  // members: the invoke kinds of every accessor of that name
  int32_t SearchType = 0;   // types: one of TliSearchTypes
};

class SearchResults {
 public:
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  // From 1; a missing position raises 9.
  const SearchItem& Item(int32_t index) const;
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  std::vector<SearchItem> items_;
};

class VarTypeInfo {
 public:
  VarTypeInfo(std::shared_ptr<const LibraryData> lib, TypeDesc type)
      : lib_(std::move(lib)), type_(std::move(type)) {}
  // The OLE variant-type code; 0 (with the array bits) for a user-defined type.
  int32_t VarType() const { return type_.var_type; }
  // The user-defined type described; raises when there is none or its library cannot be read.
  std::shared_ptr<com::TypeInfo> TypeInfo() const;
  bool IsExternalType() const;
  // The library of an external type; raises when it cannot be read.
  std::shared_ptr<TypeLibInfo> TypeLibInfoExternal() const;
  // TypeName of TypedVariant: the Visual Basic name of the type ("Long", "String()" ...).
  std::string TypedVariantTypeName() const;
  // 0 for a value, one more for each level of reference (a user-defined interface or class is one).
  int16_t PointerLevel() const;

 private:
  std::shared_ptr<const LibraryData> lib_;
  TypeDesc type_;
};

class ParameterInfo {
 public:
  ParameterInfo(std::shared_ptr<const LibraryData> lib, const ParamData& param)
      : lib_(std::move(lib)), param_(&param) {}
  const std::string& Name() const { return param_->name; }
  bool Optional() const { return param_->optional; }
  bool Default() const { return param_->has_default; }
  const vb::Variant& DefaultValue() const { return param_->default_value; }
  std::shared_ptr<com::VarTypeInfo> VarTypeInfo() const;

 private:
  std::shared_ptr<const LibraryData> lib_;
  const ParamData* param_;
};

class Parameters {
 public:
  Parameters(std::shared_ptr<const LibraryData> lib, const MemberData& member);
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  // The optional parameters' number; -1 when the last one takes the rest of the arguments.
  int32_t OptionalCount() const;
  const std::shared_ptr<ParameterInfo>& Item(int32_t index) const;
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  const MemberData* member_;
  std::vector<std::shared_ptr<ParameterInfo>> items_;
};

class MemberInfo {
 public:
  MemberInfo(std::shared_ptr<const LibraryData> lib, const MemberData& member)
      : lib_(std::move(lib)), member_(&member) {}
  const std::string& Name() const { return member_->name; }
  int32_t InvokeKind() const { return member_->invoke_kind; }
  std::shared_ptr<VarTypeInfo> ReturnType() const;
  std::shared_ptr<com::Parameters> Parameters() const;
  const std::string& HelpString(int32_t lcid = 0) const { return member_->help_string; }
  int32_t HelpContext() const { return member_->help_context; }
  // A constant's value.
  const vb::Variant& Value() const { return member_->value; }

 private:
  std::shared_ptr<const LibraryData> lib_;
  const MemberData* member_;
};

class TypeInfo {
 public:
  TypeInfo(std::shared_ptr<const LibraryData> lib, int16_t number) : lib_(std::move(lib)), number_(number) {}
  const std::string& Name() const { return Data().name; }
  TypeKinds TypeKind() const { return Data().kind; }
  int16_t TypeInfoNumber() const { return number_; }
  const std::string& HelpString(int32_t lcid = 0) const { return Data().help_string; }
  // Its members in the order the library declares them.
  std::vector<std::shared_ptr<MemberInfo>> Members() const;
  // An alias: the type it stands for; raises for any other type, or when that type cannot be read.
  std::shared_ptr<TypeInfo> ResolvedType() const;

 private:
  const TypeData& Data() const { return lib_->types[static_cast<size_t>(number_)]; }

  std::shared_ptr<const LibraryData> lib_;
  int16_t number_;
};

class TypeLibInfo {
 public:
  TypeLibInfo() = default;
  explicit TypeLibInfo(std::shared_ptr<const LibraryData> lib) : lib_(std::move(lib)) {}

  // Setting it loads the library found at that file; tliErrCantLoadLibrary when there is none.
  const std::string& ContainingFile() const { return containing_file_; }
  void SetContainingFile(std::string_view path);
  // The name under which the members of the library's application object are listed.
  const std::string& AppObjString() const { return app_obj_string_; }
  void SetAppObjString(std::string value) { app_obj_string_ = std::move(value); }

  const std::string& Name() const { return Loaded().name; }
  const std::string& HelpFile() const { return Loaded().help_file; }

  // The library's types of the given search types (tliStDefault: classes, constants, declarations,
  // the application object and records), sorted by name when asked.
  std::shared_ptr<SearchResults> GetTypes(const std::shared_ptr<SearchResults>& start, int32_t search_types,
                                          bool sort) const;
  // The members of the type a search item stands for, one item per name; names beginning with an
  // underscore only when asked.
  std::shared_ptr<SearchResults> GetMembers(int32_t search_data, bool show_underscore = false) const;
  // The member of that name and invoke kind; tliErrNotAvailable when there is none.
  std::shared_ptr<MemberInfo> GetMemberInfo(int32_t search_data, int32_t invoke_kinds, int32_t member_id = -1,
                                            std::string_view member_name = {}) const;
  std::shared_ptr<TypeInfo> GetTypeInfo(int16_t number) const;

 private:
  const LibraryData& Loaded() const;
  // The type whose members a search item lists: an application object shows its default interface.
  const TypeData& MembersOf(int32_t search_data) const;

  std::shared_ptr<const LibraryData> lib_;
  std::string containing_file_, app_obj_string_;
};

}  // namespace com
