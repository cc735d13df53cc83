#pragma once
// ADO over the host's database file: the project's connection, and "ADOX.Catalog" made by ProgID,
// whose Tables list the file's tables, views and SQLite's own tables with their columns.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/com/create_object.h"
#include "platform/com/db_collection.h"
#include "platform/com/sqlite_file.h"

namespace com {

// ADODB.Connection: open on the file it was made for.
class Connection : public Object {
 public:
  explicit Connection(std::shared_ptr<const SqliteFile> file) : file_(std::move(file)) {}
  std::string TypeName() const override { return "Connection"; }
  const std::shared_ptr<const SqliteFile>& File() const noexcept { return file_; }

 private:
  std::shared_ptr<const SqliteFile> file_;
};

class Column {
 public:
  Column(std::string name, int32_t type) : name_(std::move(name)), type_(type) {}
  const std::string& Name() const noexcept { return name_; }
  int32_t Type() const noexcept { return type_; }

 private:
  std::string name_;
  int32_t type_;
};

class Table {
 public:
  Table(std::shared_ptr<const SqliteFile> file, std::string name, std::string type)
      : file_(std::move(file)), name_(std::move(name)), type_(std::move(type)) {}
  const std::string& Name() const noexcept { return name_; }
  // "TABLE", "VIEW" or "SYSTEM TABLE".
  const std::string& Type() const noexcept { return type_; }
  // In column order; 3265 when the table has gone since it was listed.
  DbCollection<Column> Columns() const;

 private:
  std::shared_ptr<const SqliteFile> file_;
  std::string name_, type_;
};

class Catalog : public Object {
 public:
  // ADO's error for a catalog used before it has a connection.
  static constexpr int32_t errClosed = 3704;

  std::string TypeName() const override { return "Catalog"; }
  const std::shared_ptr<Connection>& ActiveConnection() const noexcept { return connection_; }
  // Nothing closes the catalog again.
  void SetActiveConnection(std::shared_ptr<Connection> connection) { connection_ = std::move(connection); }
  // Every relation by name; 3704 without a connection.
  DbCollection<Table> Tables() const;

 private:
  std::shared_ptr<Connection> connection_;
};

}  // namespace com
