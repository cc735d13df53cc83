/*
 * Names the help file after the application's EXEName with ".chm" added, and places it in the
 * add-in's folder.
 */
#include "addin/shell/help_file.h"

#include "addin/shell/modCodeFolders.h"
#include "platform/win/app.h"

namespace basGlobal {

std::string HelpFileNameGet() { return win::App::EXEName() + ".chm"; }

std::string HelpFilePathGet() { return modCodeFolders::BuildPath({modCodeFolders::AppFolder(), HelpFileNameGet()}); }

}  // namespace basGlobal
