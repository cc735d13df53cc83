/*
 * Settles where the user's folders are: a path the host sets wins, else one is worked out at the
 * first call and kept in State() until set again or reset. The configuration and temporary folders
 * are made again on a later call should they have gone; the home and data folders are looked up
 * each time and never created.
 */
#include "platform/win/userfolders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/vb/error.h"
#include "platform/win/oserror.h"
#include "platform/win/paths.h"

namespace win {

namespace {

struct Folders {
  std::optional<std::string> config, temp;
};

Folders& State() {
  static Folders folders;
  return folders;
}

void EnsureFolder(const std::string& native) {
  std::error_code ec;
  // A folder already there sets no error, so calling this each time is harmless.
  std::filesystem::create_directories(native, ec);
  if (!ec) return;
  const int32_t number = VbErrorOf(ec.value(), false);
  vb::Raise(number, "win", native + ": " + std::string(vb::ErrorText(number)) + " (" + ec.message() + ")");
}

// A folder under the shared temporary folder that another user could have made first: it must be
// ours, a real folder and closed to others, or a fresh one is made instead.
std::string PrivateTempFolder() {
  const char* base = std::getenv("TMPDIR");
  std::string root = base && *base ? base : "/tmp";
  std::string path = root + "/quillo-" + std::to_string(geteuid());
  if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) RaiseErrno(errno, false);
  struct stat st {};
  // lstat looks at a link itself, so a link of this name fails S_ISDIR; mode 0750 fails too, as
  // 0750 & 077 leaves 050.
  if (lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() &&
      (st.st_mode & 077) == 0)
    return path;
  // mkdtemp fills in the X's within this string and makes the folder with mode 0700.
  std::string templ = root + "/quillo-XXXXXX";
  if (!mkdtemp(templ.data())) RaiseErrno(errno, false);
  return templ;
}

}  // namespace

void SetConfigFolder(std::string_view linuxFolder) {
  State().config = std::string(linuxFolder);
}
void SetTempFolder(std::string_view linuxFolder) {
  State().temp = std::string(linuxFolder);
}

std::string ConfigFolder() {
  auto& st = State();
  if (!st.config) {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    st.config = xdg && *xdg ? std::string(xdg) + "/quillo" : HomeFolder() + "/.config/quillo";
  }
  EnsureFolder(*st.config);
  return *st.config;
}

std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* entry = getpwuid(geteuid()); entry && entry->pw_dir && *entry->pw_dir)
    return entry->pw_dir;
  vb::Raise(vb::errPathNotFound, "win.HomeFolder", "No home folder: HOME is not set and the user has none");
}

std::string DataFolder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  return xdg && *xdg ? std::string(xdg) : HomeFolder() + "/.local/share";
}

std::string TempFolder() {
  auto& st = State();
  // Kept, as the mkdtemp fallback would otherwise give a different folder at each call.
  if (!st.temp) st.temp = PrivateTempFolder();
  EnsureFolder(*st.temp);
  std::string path = WindowsPath(*st.temp);
  if (path.back() != '\\') path += '\\';
  return path;
}

// Drops set paths too: the next call reads the environment again.
void ResetUserFolders() {
  State() = Folders{};
}

}  // namespace win
