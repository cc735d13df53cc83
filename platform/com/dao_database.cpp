/*
 * Builds DAO table definitions and fields from the SQLite file, which each TableDef shares, so it
 * can outlive its Database.
 */
#include "platform/com/dao_database.h"

#include "platform/com/field_types.h"

namespace com {

DbCollection<Field> TableDef::Fields() const {
  DbCollection<Field> fields;
  // A column that stands for SQLite's rowid gets attribute 16, others 0, as SQLite numbers such a
  // column itself.
  for (const auto& column : file_->Columns(name_))
    fields.Add(std::make_shared<Field>(column.name, FieldTypeOf(column.declaredType).dao,
                                       column.rowidAlias ? dbAutoIncrField : 0),
               column.name, column.spelled);
  return fields;
}

DbCollection<TableDef> Database::TableDefs() const {
  DbCollection<TableDef> tables;
  for (const auto& relation : file_->Relations())
    if (relation.kind == SqliteFile::Kind::Table)
      tables.Add(std::make_shared<TableDef>(file_, relation.name), relation.name);
  return tables;
}

}  // namespace com
