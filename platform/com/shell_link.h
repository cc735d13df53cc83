#pragma once
// Shell link files (.lnk) in their published binary layout: what a shortcut holds, read from bytes and
// written back. Paths are Windows paths kept as given; nothing is resolved on this machine.
#include <cstdint>
#include <string>
#include <string_view>

namespace com {

struct ShellLink {
  std::string targetPath;  // the LinkInfo's local or network path
  std::string arguments;
  std::string workingDirectory;
  std::string description;
  std::string relativePath;
  std::string iconPath;
  int32_t iconIndex = 0;
  uint16_t hotkey = 0;       // low byte the virtual key, high byte 1 Shift, 2 Ctrl, 4 Alt
  uint32_t showCommand = 1;  // 1 normal, 3 maximised, 7 minimised
};

// Reads a link; a malformed one raises 321 naming `name`, what is wrong and where. Never reads past
// the bytes. A link without LinkInfo takes its target from the relative path.
ShellLink ReadShellLink(std::string_view bytes, std::string_view name);
// A link with a LinkInfo for the target and Unicode strings; times and sizes are zero, so the same
// link always gives the same bytes.
std::string WriteShellLink(const ShellLink& link);

}  // namespace com
