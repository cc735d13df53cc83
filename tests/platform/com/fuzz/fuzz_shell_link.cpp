// libFuzzer target for the shell-link reader: whatever the bytes, it reads them or refuses them with
// a vb::Error; it never crashes, hangs or reads out of bounds. What it reads, written and read again,
// gives the same link.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/com/shell_link.h"
#include "platform/vb/error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  com::ShellLink link;
  try {
    link = com::ReadShellLink(bytes, "fuzz.lnk");
  } catch (const vb::Error&) {
    return 0;
  }
  com::ShellLink back = com::ReadShellLink(com::WriteShellLink(link), "again.lnk");
  if (back.description != link.description || back.arguments != link.arguments ||
      back.iconIndex != link.iconIndex || back.hotkey != link.hotkey)
    std::abort();
  return 0;
}
