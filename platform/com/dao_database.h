#pragma once
// DAO over the host's database file: the current database's table definitions and their fields.
// Each call of TableDefs and Fields reads the file afresh, as a new CurrentDb sees the tables then.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/com/db_collection.h"
#include "platform/com/sqlite_file.h"

namespace com {

// Field.Attributes: the field numbers new rows itself.
inline constexpr int32_t dbAutoIncrField = 16;

class Field {
 public:
  Field(std::string name, int32_t type, int32_t attributes)
      : name_(std::move(name)), type_(type), attributes_(attributes) {}
  const std::string& Name() const noexcept { return name_; }
  int32_t Type() const noexcept { return type_; }
  int32_t Attributes() const noexcept { return attributes_; }

 private:
  std::string name_;
  int32_t type_;
  int32_t attributes_;
};

class TableDef {
 public:
  TableDef(std::shared_ptr<const SqliteFile> file, std::string name)
      : file_(std::move(file)), name_(std::move(name)) {}
  const std::string& Name() const noexcept { return name_; }
  // In column order; 3265 when the table has gone since it was listed.
  DbCollection<Field> Fields() const;

 private:
  std::shared_ptr<const SqliteFile> file_;
  std::string name_;
};

class Database {
 public:
  explicit Database(std::shared_ptr<const SqliteFile> file) : file_(std::move(file)) {}
  const std::string& Name() const noexcept { return file_->Path(); }
  // The tables by name; views are query definitions to DAO, and SQLite's own tables are left out.
  DbCollection<TableDef> TableDefs() const;

 private:
  std::shared_ptr<const SqliteFile> file_;
};

}  // namespace com
