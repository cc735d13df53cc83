#include "platform/com/typelib_info.h"

#include <algorithm>

#include "platform/com/typelib_folder.h"
#include "platform/vb/error.h"
#include "platform/vb/faults.h"
#include "platform/vb/text.h"

namespace com {

namespace {

// SearchData: the type's number in the low word, its search type in the high byte.
int32_t PackSearchData(int16_t number, int32_t search_type) {
  return static_cast<int32_t>((static_cast<uint32_t>(search_type) << 24) | static_cast<uint16_t>(number));
}
int16_t NumberOf(int32_t search_data) {
  return static_cast<int16_t>(static_cast<uint32_t>(search_data) & 0xFFFF);
}
int32_t SearchTypeOf(int32_t search_data) {
  return static_cast<int32_t>(static_cast<uint32_t>(search_data) >> 24);
}

int32_t SearchTypeOfType(const TypeData& type) {
  switch (type.kind) {
    case TKIND_ENUM: return tliStConstants;
    case TKIND_MODULE:
      for (const MemberData& m : type.members)
        if (m.invoke_kind != INVOKE_CONST) return tliStDeclarations;
      return tliStConstants;
    case TKIND_RECORD: return tliStRecords;
    case TKIND_ALIAS: return tliStIntrinsicAliases;
    case TKIND_UNION: return tliStUnions;
    default: return tliStClasses;
  }
}

constexpr int32_t kDefaultSearch =
    tliStClasses | tliStConstants | tliStDeclarations | tliStAppObject | tliStRecords;

// The library and number of a user-defined type: "Name" in lib, "Library.Name" in another.
std::pair<std::shared_ptr<const LibraryData>, int32_t> Resolve(const std::shared_ptr<const LibraryData>& lib,
                                                               const std::string& user_type) {
  std::shared_ptr<const LibraryData> owner = lib;
  std::string name = user_type;
  const size_t dot = user_type.find('.');
  if (dot != std::string::npos) {
    owner = LibraryNamed(user_type.substr(0, dot));
    name = user_type.substr(dot + 1);
    if (!owner)
      vb::Raise(tliErrCantLoadLibrary, "TypeLibInfo", "Library not registered: " + user_type.substr(0, dot));
  }
  const int32_t number = owner->TypeNumber(name);
  if (number < 0) vb::Raise(tliErrNotAvailable, "TypeLibInfo", "Type not found: " + user_type);
  return {owner, number};
}

}  // namespace

const SearchItem& SearchResults::Item(int32_t index) const {
  if (index < 1 || index > Count()) vb::Raise(vb::errSubscript);
  return items_[static_cast<size_t>(index - 1)];
}

std::shared_ptr<TypeInfo> VarTypeInfo::TypeInfo() const {
  if (type_.user_type.empty()) vb::Raise(vb::errObjectNotSet);
  auto [owner, number] = Resolve(lib_, type_.user_type);
  return std::make_shared<com::TypeInfo>(owner, static_cast<int16_t>(number));
}

bool VarTypeInfo::IsExternalType() const {
  return type_.user_type.find('.') != std::string::npos;
}

std::shared_ptr<TypeLibInfo> VarTypeInfo::TypeLibInfoExternal() const {
  if (!IsExternalType()) vb::Raise(vb::errObjectNotSet);
  const std::string name = type_.user_type.substr(0, type_.user_type.find('.'));
  auto owner = LibraryNamed(name);
  if (!owner) vb::Raise(tliErrCantLoadLibrary, "TypeLibInfo", "Library not registered: " + name);
  return std::make_shared<TypeLibInfo>(owner);
}

std::string VarTypeInfo::TypedVariantTypeName() const {
  std::string name;
  switch (type_.var_type & ~(VT_ARRAY | VT_VECTOR)) {
    case VT_UI1: name = "Byte"; break;
    case VT_I2: name = "Integer"; break;
    case VT_I4: name = "Long"; break;
    case VT_R4: name = "Single"; break;
    case VT_R8: name = "Double"; break;
    case VT_CY: name = "Currency"; break;
    case VT_DATE: name = "Date"; break;
    case VT_BSTR: name = "String"; break;
    case VT_DISPATCH: name = "Object"; break;
    case VT_BOOL: name = "Boolean"; break;
    case VT_VARIANT: name = "Variant"; break;
    case VT_DECIMAL: name = "Decimal"; break;
    case VT_VOID:
    case VT_HRESULT: return "Empty";
    default: name = "Unknown"; break;
  }
  if (type_.var_type & (VT_ARRAY | VT_VECTOR)) name += "()";
  return name;
}

int16_t VarTypeInfo::PointerLevel() const {
  int16_t level = type_.by_val ? 0 : 1;
  // An interface or class is reached through a pointer even when passed by value.
  if (!type_.user_type.empty()) {
    auto [ok, error] = vb::TryCall([&] {
      auto type = TypeInfo();
      while (type->TypeKind() == TKIND_ALIAS) type = type->ResolvedType();
      const auto kind = type->TypeKind();
      if (kind == TKIND_INTERFACE || kind == TKIND_DISPATCH || kind == TKIND_COCLASS) ++level;
    });
  }
  return level;
}

std::shared_ptr<VarTypeInfo> ParameterInfo::VarTypeInfo() const {
  return std::make_shared<com::VarTypeInfo>(lib_, param_->type);
}

Parameters::Parameters(std::shared_ptr<const LibraryData> lib, const MemberData& member) : member_(&member) {
  for (const ParamData& p : member.params) items_.push_back(std::make_shared<ParameterInfo>(lib, p));
}

int32_t Parameters::OptionalCount() const {
  if (member_->param_array) return -1;
  return static_cast<int32_t>(std::count_if(member_->params.begin(), member_->params.end(),
                                            [](const ParamData& p) { return p.optional; }));
}

const std::shared_ptr<ParameterInfo>& Parameters::Item(int32_t index) const {
  if (index < 1 || index > Count()) vb::Raise(vb::errSubscript);
  return items_[static_cast<size_t>(index - 1)];
}

std::shared_ptr<VarTypeInfo> MemberInfo::ReturnType() const {
  return std::make_shared<VarTypeInfo>(lib_, member_->return_type);
}

std::shared_ptr<com::Parameters> MemberInfo::Parameters() const {
  return std::make_shared<com::Parameters>(lib_, *member_);
}

std::vector<std::shared_ptr<MemberInfo>> TypeInfo::Members() const {
  std::vector<std::shared_ptr<MemberInfo>> members;
  for (const MemberData& m : Data().members) members.push_back(std::make_shared<MemberInfo>(lib_, m));
  return members;
}

std::shared_ptr<TypeInfo> TypeInfo::ResolvedType() const {
  const TypeData& data = Data();
  if (data.kind != TKIND_ALIAS || data.alias_of.user_type.empty()) vb::Raise(tliErrNotAvailable);
  auto [owner, number] = Resolve(lib_, data.alias_of.user_type);
  return std::make_shared<TypeInfo>(owner, static_cast<int16_t>(number));
}

void TypeLibInfo::SetContainingFile(std::string_view path) {
  vb::FaultPoint("com.TypeLibInfo.ContainingFile", path);
  auto lib = LibraryForFile(path);
  if (!lib)
    vb::Raise(tliErrCantLoadLibrary, "TypeLibInfo", "Error loading type library: " + std::string(path));
  lib_ = std::move(lib);
  containing_file_ = std::string(path);
}

const LibraryData& TypeLibInfo::Loaded() const {
  if (!lib_) vb::Raise(tliErrCantLoadLibrary, "TypeLibInfo", "No type library loaded");
  return *lib_;
}

std::shared_ptr<SearchResults> TypeLibInfo::GetTypes(const std::shared_ptr<SearchResults>& start,
                                                     int32_t search_types, bool sort) const {
  const LibraryData& lib = Loaded();
  if (search_types & tliStDefault) search_types = kDefaultSearch;
  auto results = start ? std::make_shared<SearchResults>(*start) : std::make_shared<SearchResults>();
  for (size_t i = 0; i < lib.types.size(); ++i) {
    const TypeData& type = lib.types[i];
    const auto number = static_cast<int16_t>(i);
    const int32_t search_type = SearchTypeOfType(type);
    if (search_types & search_type)
      results->items_.push_back({type.name, PackSearchData(number, search_type), number, 0, search_type});
    if (type.app_object && (search_types & tliStAppObject) && !app_obj_string_.empty())
      results->items_.push_back(
          {app_obj_string_, PackSearchData(number, tliStAppObject), number, 0, tliStAppObject});
  }
  if (sort)
    std::stable_sort(results->items_.begin(), results->items_.end(),
                     [](const SearchItem& a, const SearchItem& b) {
                       return vb::StrComp(a.Name, b.Name, vb::vbTextCompare) < 0;
                     });
  return results;
}

const TypeData& TypeLibInfo::MembersOf(int32_t search_data) const {
  const LibraryData& lib = Loaded();
  const int16_t number = NumberOf(search_data);
  if (number < 0 || static_cast<size_t>(number) >= lib.types.size()) vb::Raise(tliErrNotAvailable);
  const TypeData& type = lib.types[static_cast<size_t>(number)];
  if (SearchTypeOf(search_data) == tliStAppObject || type.kind == TKIND_COCLASS) {
    const int32_t shown = lib.TypeNumber(type.default_interface);
    if (shown < 0) vb::Raise(tliErrNotAvailable);
    return lib.types[static_cast<size_t>(shown)];
  }
  return type;
}

std::shared_ptr<SearchResults> TypeLibInfo::GetMembers(int32_t search_data, bool show_underscore) const {
  const TypeData& type = MembersOf(search_data);
  auto results = std::make_shared<SearchResults>();
  for (const MemberData& m : type.members) {
    if (!show_underscore && !m.name.empty() && m.name.front() == '_') continue;
    auto same = std::find_if(results->items_.begin(), results->items_.end(),
                             [&](const SearchItem& item) { return vb::TextEquals(item.Name, m.name); });
    if (same != results->items_.end()) {
      same->InvokeKinds |= m.invoke_kind;
      continue;
    }
    results->items_.push_back({m.name, search_data, NumberOf(search_data), m.invoke_kind, 0});
  }
  return results;
}

std::shared_ptr<MemberInfo> TypeLibInfo::GetMemberInfo(int32_t search_data, int32_t invoke_kinds, int32_t,
                                                       std::string_view member_name) const {
  const TypeData& type = MembersOf(search_data);
  for (const MemberData& m : type.members)
    if (vb::TextEquals(m.name, member_name) && (invoke_kinds == 0 || (m.invoke_kind & invoke_kinds)))
      return std::make_shared<MemberInfo>(lib_, m);
  vb::Raise(tliErrNotAvailable, "TypeLibInfo", "Member not found: " + std::string(member_name));
}

std::shared_ptr<TypeInfo> TypeLibInfo::GetTypeInfo(int16_t number) const {
  const LibraryData& lib = Loaded();
  if (number < 0 || static_cast<size_t>(number) >= lib.types.size()) vb::Raise(tliErrNotAvailable);
  return std::make_shared<TypeInfo>(lib_, number);
}

}  // namespace com
