// libFuzzer target for the registry file's reader: whatever the bytes, it reads them or refuses them
// with a vb::Error naming the file; it never crashes, hangs or reads out of bounds. What it reads,
// written back with one more value, reads again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/vb/error.h"
#include "platform/win/registry.h"
#include "platform/win/userfolders.h"
#include "tests/support/fuzz_folder.h"

namespace {

namespace fs = std::filesystem;

// The fuzz folder, as the configuration folder.
const fs::path& Folder() {
  static const fs::path& folder = []() -> const fs::path& {
    win::SetConfigFolder(tests::FuzzFolder().string());
    return tests::FuzzFolder();
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path file = Folder() / "registry.reg";
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  win::registry::Reset();
  try {
    win::registry::Load();
  } catch (const vb::Error& e) {
    if (e.Description().find("registry.reg") == std::string::npos) std::abort();
    return 0;
  }
  try {
    win::registry::SetString("Software\\Fuzz", "v", "x");
    win::registry::Reset();
    win::registry::Load();
  } catch (const vb::Error&) {
    std::abort();
  }
  return 0;
}
