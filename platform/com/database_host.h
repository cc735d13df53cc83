#pragma once
// The host database application, as a host hands it to the add-in: its current project (ADO, on an
// OLE DB connection) or its current database (DAO), over a real SQLite file opened read-only.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/com/adox_catalog.h"
#include "platform/com/create_object.h"
#include "platform/com/dao_database.h"

namespace com {

// CurrentProject.ProjectType.
enum ProjectType : int32_t { acNull = 0, acADP = 1, acMDB = 2 };

class CurrentProjectInfo {
 public:
  CurrentProjectInfo(int32_t type, std::shared_ptr<Connection> connection)
      : type_(type), connection_(std::move(connection)) {}
  int32_t ProjectType() const noexcept { return type_; }
  const std::shared_ptr<com::Connection>& Connection() const noexcept { return connection_; }

 private:
  int32_t type_;
  std::shared_ptr<com::Connection> connection_;
};

class DatabaseHost : public Object {
 public:
  // The file (a Windows path) as the host's current database; 3024 for a missing file and 3343 for
  // one that is no database, each naming the path.
  DatabaseHost(const std::string& windowsPath, int32_t projectType);
  std::string TypeName() const override { return "Application"; }

  const std::shared_ptr<CurrentProjectInfo>& CurrentProject() const noexcept { return project_; }
  // A new Database object at each call, as the host's CurrentDb gives one.
  std::shared_ptr<Database> CurrentDb() const { return std::make_shared<Database>(file_); }

 private:
  std::shared_ptr<const SqliteFile> file_;
  std::shared_ptr<CurrentProjectInfo> project_;
};

}  // namespace com
