#pragma once
// The kind codes that type lists, templates, builders and statement commands pass to each other, and
// the basic types with the item data a type list tags them with (their variant type numbers).
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/vb/data_types.h"

// A Long code; a type list keeps it in an entry's ItemData. 10006 is not used.
namespace BuilderKind {
inline constexpr int32_t Variable = 10001;
inline constexpr int32_t Constant = 10002;
inline constexpr int32_t Enum = 10003;             // also an enum's ItemData in a type list
inline constexpr int32_t UserDefinedType = 10004;  // also a user-defined type's ItemData
inline constexpr int32_t ProcedureHeader = 10005;  // the procedure-header template
inline constexpr int32_t Property = 10007;
inline constexpr int32_t ModuleHeader = 10008;  // the module-header template
inline constexpr int32_t ObjectType = 10009;    // an object type's ItemData
}  // namespace BuilderKind

struct BasicType {
  std::string_view name;
  int32_t item_data;
};

// The types VB takes after As that hold a value (vb::kDataTypes but Decimal), in the order a type
// list shows them.
inline constexpr auto kBasicTypes = [] {
  constexpr auto count = [] {
    size_t n = 0;
    for (const vb::DataType& type : vb::kDataTypes) n += type.declarable ? 1 : 0;
    return n;
  }();
  std::array<BasicType, count> basic{};
  size_t n = 0;
  for (const vb::DataType& type : vb::kDataTypes)
    if (type.declarable) basic[n++] = {type.name, type.varType};
  return basic;
}();

// One of the basic types, in any case (VB reads "long" as Long).
inline bool IsBasicTypeName(std::string_view typeName) {
  const vb::DataType* type = vb::DataTypeNamed(typeName);
  return type && type->declarable;
}
