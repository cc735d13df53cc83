/*
 * Opens the database file once and shares it between the ADO and DAO sides.
 */
#include "platform/com/database_host.h"

namespace com {

// file_ is declared before project_, so it is set when the connection copies it.
DatabaseHost::DatabaseHost(const std::string& windowsPath, int32_t projectType)
    : file_(std::make_shared<const SqliteFile>(windowsPath)),
      project_(std::make_shared<CurrentProjectInfo>(projectType, std::make_shared<Connection>(file_))) {}

}  // namespace com
