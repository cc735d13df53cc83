#pragma once
// A database file the host stand-ins read: opened read-only, its schema read through prepared
// statements only, names bound as parameters and never spliced into SQL. Names cross over as
// Windows-1252 text, as the add-in holds them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;

namespace com {

// The DAO errors the stand-ins raise.
enum DatabaseError : int32_t {
  errDbFileNotFound = 3024,  // "Could not find file '...'."
  errDbNotFound = 3265,      // "Item not found in this collection."
  errDbUnrecognized = 3343,  // "Unrecognized database format '...'."
};

class SqliteFile {
 public:
  // What the schema says of a table, a view or one of SQLite's own tables.
  enum class Kind { Table, View, System };
  struct Relation {
    std::string name;
    Kind kind;
  };
  struct Column {
    std::string name;
    std::string declaredType;  // as written in CREATE TABLE, "" for none
    bool rowidAlias = false;   // the table's INTEGER PRIMARY KEY, which numbers new rows itself
    bool spelled = true;       // the name holds no character Windows-1252 lacks (shown as "?")
  };

  // Raises 3024 naming the path for a missing file, 3343 for one that is no database.
  explicit SqliteFile(const std::string& windowsPath);
  ~SqliteFile();
  SqliteFile(const SqliteFile&) = delete;
  SqliteFile& operator=(const SqliteFile&) = delete;

  const std::string& Path() const noexcept { return path_; }
  // Tables and views of the main schema by name (case ignored).
  std::vector<Relation> Relations() const;
  // The relation's columns in their order; 3265 when there is no such table or view.
  std::vector<Column> Columns(const std::string& relation) const;

 private:
  [[noreturn]] void Fail(const std::string& what) const;
  std::string path_;
  sqlite3* db_ = nullptr;
};

}  // namespace com
