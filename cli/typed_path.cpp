/*
 * Decides whether typed text is a Windows or a Linux path and converts it to the code page form,
 * and checks whether a Windows path leads to a folder here.
 */
#include "cli/typed_path.h"

#include <filesystem>

#include "platform/vb/error.h"
#include "platform/vb/text.h"
#include "platform/win/paths.h"

namespace cli {

std::string TypedPath(const std::string& utf8, bool nameStays) {
  bool windows = utf8.find('\\') != std::string::npos || (utf8.size() > 1 && utf8[1] == ':') ||
                 (nameStays && utf8.find('/') == std::string::npos);
  if (!windows) return win::WindowsPath(utf8);
  std::string path = vb::FromUtf8(utf8);
  // Characters outside the code page don't survive the round trip, so a difference shows the path
  // can't be spelled.
  if (vb::ToUtf8(path) != utf8)
    vb::Raise(vb::errBadFileNameOrNumber, "quillo",
              "a Windows path holds only Windows-1252 characters: give this one as a Linux path");
  return path;
}

bool IsFolder(const std::string& windowsPath) {
  std::string linuxPath;
  vb::TryCall([&] { linuxPath = win::LinuxPath(windowsPath); });
  std::error_code ec;
  // An unmapped path leaves linuxPath empty; the error_code overload answers false instead of
  // throwing on a file system error.
  return !linuxPath.empty() && std::filesystem::is_directory(linuxPath, ec);
}

}  // namespace cli
