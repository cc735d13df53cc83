#pragma once
// Changing a database file behind the host stand-in's back, as another program would while the host
// has it open. A test that includes this links SQLite.
#include <sqlite3.h>

#include <stdexcept>
#include <string>

namespace tests {

inline void ExecSql(const std::string& linuxPath, const std::string& sql) {
  sqlite3* db = nullptr;
  const bool ok = sqlite3_open(linuxPath.c_str(), &db) == SQLITE_OK &&
                  sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  const std::string why = db ? sqlite3_errmsg(db) : "cannot open";
  sqlite3_close(db);
  if (!ok) throw std::runtime_error(linuxPath + ": " + why);
}

}  // namespace tests
