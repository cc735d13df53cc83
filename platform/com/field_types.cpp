/*
 * Turns a declared column type into its DAO and ADO type numbers: the name is normalized, looked
 * up in the known types, and failing that matched by SQLite's affinity rules.
 */
#include "platform/com/field_types.h"

#include <string>

#include "platform/vb/text.h"

namespace com {

namespace {

struct Known {
  const char* declared;
  FieldType type;
};

constexpr Known kKnown[] = {
#define QUILLO_FIELD_TYPE(declared, dao, ado) {declared, {dao, ado}},
#include "platform/com/field_types.def"
};

// SQLite's own rules for a type it does not know by name, in their order.
FieldType ByAffinity(const std::string& type) {
  auto has = [&](const char* part) { return type.find(part) != std::string::npos; };
  // The order matters: "CHARINT" holds both INT and CHAR, and the first test wins.
  if (has("INT")) return {4, 3};
  if (has("CHAR") || has("CLOB") || has("TEXT")) return {10, 202};
  if (has("BLOB") || type.empty()) return {11, 205};
  if (has("REAL") || has("FLOA") || has("DOUB")) return {7, 5};
  return {19, 131};
}

}  // namespace

FieldType FieldTypeOf(std::string_view declaredType) {
  std::string type = vb::UCase(declaredType);
  // "varchar (50)" becomes "VARCHAR " here, and Trim then drops the blank that would defeat the
  // exact match.
  if (auto size = type.find('('); size != std::string::npos) type.erase(size);
  type = vb::Trim(type);
  for (const Known& known : kKnown)
    if (type == known.declared) return known.type;
  return ByAffinity(type);
}

}  // namespace com
