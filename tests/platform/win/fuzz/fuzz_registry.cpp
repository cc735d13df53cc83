// libFuzzer target for the registry file's reader: whatever the bytes, it reads them or refuses them
// with a vb::Error naming the file; it never crashes, hangs or reads out of bounds. What it reads,
// written back with one more value, reads again.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/vb/error.h"
#include "platform/win/registry.h"
#include "platform/win/userfolders.h"

namespace {

namespace fs = std::filesystem;

// A configuration folder of the run's own, removed at exit.
const fs::path& Folder() {
  static const struct Made {
    fs::path path;
    Made() {
      std::string pattern = (fs::temp_directory_path() / "quillo-fuzz-XXXXXX").string();
      if (!mkdtemp(pattern.data())) abort();
      path = pattern;
      win::SetConfigFolder(path.string());
    }
    ~Made() {
      std::error_code ignored;
      fs::remove_all(path, ignored);
    }
  } folder;
  return folder.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path file = Folder() / "registry.reg";
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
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
