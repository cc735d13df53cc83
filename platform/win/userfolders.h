#pragma once
// The user's own folders, set by the host: the configuration folder (it holds the registry file) and
// the temporary folder. Both are Linux paths; tests point them at a temporary folder.
#include <string>
#include <string_view>

namespace win {

void SetConfigFolder(std::string_view linuxFolder);
void SetTempFolder(std::string_view linuxFolder);

// The configuration folder, created when missing (an error names it when it cannot be). Unset, it is
// $XDG_CONFIG_HOME/quillo or ~/.config/quillo.
std::string ConfigFolder();
// The user's home: $HOME, else the one the user database gives (never a shared folder); 76 without.
std::string HomeFolder();
// Where per-user data lives: $XDG_DATA_HOME, else ~/.local/share. Not created.
std::string DataFolder();
// The temporary folder as a Windows path ending in "\", created when missing. Unset, it is a folder
// of this user's own under the system's temporary folder.
std::string TempFolder();

void ResetUserFolders();

}  // namespace win
