#include "platform/com/sqlite_file.h"

#include <sqlite3.h>

#include <filesystem>

#include "platform/vb/error.h"
#include "platform/vb/faults.h"
#include "platform/vb/text.h"
#include "platform/win/paths.h"

namespace com {

namespace {

// One prepared statement, finalised when it goes.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) stmt_ = nullptr;
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool Prepared() const noexcept { return stmt_ != nullptr; }
  void Bind(int index, const std::string& ansi) {
    sqlite3_bind_text(stmt_, index, vb::ToUtf8(ansi).c_str(), -1, SQLITE_TRANSIENT);
  }
  // True while there is a row; false at the end; an error of the engine raises.
  int RawStep() { return sqlite3_step(stmt_); }
  bool Step(const std::string& what) {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    vb::Raise(vb::errInternal, "com", what + ": " + sqlite3_errmsg(db_));
  }
  std::string Text(int column) const {
    const unsigned char* text = sqlite3_column_text(stmt_, column);
    return text ? vb::FromUtf8(reinterpret_cast<const char*>(text)) : std::string();
  }
  // Whether Windows-1252 holds the column's text as the file has it: no character of it is lost.
  bool Spelled(int column) const {
    const unsigned char* text = sqlite3_column_text(stmt_, column);
    if (!text) return true;
    const std::string utf8(reinterpret_cast<const char*>(text));
    return vb::ToUtf8(vb::FromUtf8(utf8)) == utf8;
  }
  int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace

SqliteFile::SqliteFile(const std::string& windowsPath) : path_(windowsPath) {
  vb::FaultPoint("com.OpenDatabase", windowsPath);
  std::string file;
  vb::TryCall([&] { file = win::LinuxPath(windowsPath); });
  std::error_code ec;
  if (file.empty() || !std::filesystem::is_regular_file(file, ec))
    vb::Raise(errDbFileNotFound, "com", "Could not find file '" + windowsPath + "'.");
  // Read-only: the add-in only reads the schema, and the host's file must never change under it.
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    sqlite3_close(db_);
    db_ = nullptr;
    vb::Raise(errDbFileNotFound, "com", "Could not find file '" + windowsPath + "'.");
  }
  // SQLite reads the header only at the first statement: a file that is no database fails here.
  bool readable = false;
  {
    Statement probe(db_, "SELECT count(*) FROM sqlite_master");
    readable = probe.Prepared() && probe.RawStep() == SQLITE_ROW;
  }
  if (!readable) {
    sqlite3_close(db_);
    db_ = nullptr;
    vb::Raise(errDbUnrecognized, "com", "Unrecognized database format '" + windowsPath + "'.");
  }
}

SqliteFile::~SqliteFile() {
  sqlite3_close(db_);
}

void SqliteFile::Fail(const std::string& what) const {
  vb::Raise(vb::errInternal, "com", what + " in '" + path_ + "': " + sqlite3_errmsg(db_));
}

std::vector<SqliteFile::Relation> SqliteFile::Relations() const {
  Statement query(db_,
                  "SELECT name, type FROM sqlite_master WHERE type IN ('table', 'view') "
                  "ORDER BY name COLLATE NOCASE, name");
  if (!query.Prepared()) Fail("reading the tables");
  std::vector<Relation> relations;
  while (query.Step("reading the tables")) {
    Relation relation{query.Text(0), Kind::Table};
    if (query.Text(1) == "view")
      relation.kind = Kind::View;
    else if (vb::LCase(vb::Left(relation.name, 7)) == "sqlite_")
      relation.kind = Kind::System;
    relations.push_back(std::move(relation));
  }
  return relations;
}

std::vector<SqliteFile::Column> SqliteFile::Columns(const std::string& relation) const {
  Statement query(db_, "SELECT name, type, pk, hidden FROM pragma_table_xinfo(?1, 'main') ORDER BY cid");
  if (!query.Prepared()) Fail("reading the columns of " + relation);
  query.Bind(1, relation);
  std::vector<Column> columns;
  int keyColumns = 0;
  size_t key = 0;
  bool any = false;
  while (query.Step("reading the columns of " + relation)) {
    any = true;
    if (query.Int(3) == 1) continue;  // a virtual table's hidden column is no field
    columns.push_back({query.Text(0), query.Text(1), false, query.Spelled(0)});
    if (query.Int(2) > 0) {
      ++keyColumns;
      key = columns.size() - 1;
    }
  }
  if (!any) vb::Raise(errDbNotFound, "com", "Item not found in this collection.");
  // Only a lone INTEGER key of a rowid table stands for the rowid (not DESC, not WITHOUT ROWID:
  // those make an index of their own).
  if (keyColumns == 1 && vb::UCase(columns[key].declaredType) == "INTEGER") {
    Statement index(db_, "SELECT count(*) FROM pragma_index_list(?1, 'main') WHERE origin = 'pk'");
    if (!index.Prepared()) Fail("reading the keys of " + relation);
    index.Bind(1, relation);
    if (index.Step("reading the keys of " + relation) && index.Int(0) == 0) columns[key].rowidAlias = true;
  }
  return columns;
}

}  // namespace com
