#include "addin/services/help_file.h"

#include "addin/services/modCodeFolders.h"
#include "platform/win/app.h"

namespace basGlobal {

std::string HelpFileNameGet() {
  return win::App::EXEName() + ".chm";
}

std::string HelpFilePathGet() {
  return modCodeFolders::BuildPath({modCodeFolders::AppFolder(), HelpFileNameGet()});
}

}  // namespace basGlobal
