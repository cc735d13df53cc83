#pragma once
// The field type a data-access library reports for a column of the host's database, from the type
// its CREATE TABLE declared (field_types.def).
#include <cstdint>
#include <string_view>

namespace com {

struct FieldType {
  int32_t dao;  // DAO's DataTypeEnum (Field.Type)
  int32_t ado;  // ADO's DataTypeEnum (Column.Type)
};

FieldType FieldTypeOf(std::string_view declaredType);

}  // namespace com
