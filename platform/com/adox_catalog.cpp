/*
 * Builds ADOX tables and columns from the SQLite file behind the connection, anew at each call.
 * Tables hands each Table the shared file, so a Table can still list its columns after the catalog
 * or connection is gone.
 */
#include "platform/com/adox_catalog.h"

#include "platform/com/field_types.h"
#include "platform/vb/error.h"

namespace com {

DbCollection<Column> Table::Columns() const {
  DbCollection<Column> columns;
  // `spelled` decides whether the column can be found by name or only by position.
  for (const auto& column : file_->Columns(name_))
    columns.Add(std::make_shared<Column>(column.name, FieldTypeOf(column.declaredType).ado), column.name,
                column.spelled);
  return columns;
}

DbCollection<Table> Catalog::Tables() const {
  if (!connection_)
    vb::Raise(errClosed, "ADOX.Catalog", "Operation is not allowed when the object is closed.");
  DbCollection<Table> tables;
  for (const auto& relation : connection_->File()->Relations()) {
    const char* type = relation.kind == SqliteFile::Kind::View     ? "VIEW"
                       : relation.kind == SqliteFile::Kind::System ? "SYSTEM TABLE"
                                                                   : "TABLE";
    tables.Add(std::make_shared<Table>(connection_->File(), relation.name, type), relation.name);
  }
  return tables;
}

}  // namespace com
