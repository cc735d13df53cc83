#include "platform/com/sqlite_script.h"

#include <sqlite3.h>

#include <filesystem>

#include "platform/com/sqlite_file.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"
#include "platform/win/paths.h"

namespace com {

void CreateDatabase(const std::string& windowsPath, const std::string& sql) {
  const std::string target = win::LinuxPath(windowsPath);
  const std::string building = target + ".building";
  std::error_code ec;
  std::filesystem::remove(building, ec);
  sqlite3* db = nullptr;
  std::string complaint;
  if (sqlite3_open_v2(building.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    complaint = db ? sqlite3_errmsg(db) : "cannot open";
  } else {
    char* message = nullptr;
    if (sqlite3_exec(db, vb::ToUtf8(sql).c_str(), nullptr, nullptr, &message) != SQLITE_OK)
      complaint = message ? message : "the script failed";
    sqlite3_free(message);
  }
  sqlite3_close(db);
  if (complaint.empty()) std::filesystem::rename(building, target, ec);
  if (complaint.empty() && ec) complaint = ec.message();
  if (!complaint.empty()) {
    std::filesystem::remove(building, ec);
    vb::Raise(errDbUnrecognized, "com",
              "Cannot make the database '" + windowsPath + "': " + vb::FromUtf8(complaint));
  }
}

}  // namespace com
