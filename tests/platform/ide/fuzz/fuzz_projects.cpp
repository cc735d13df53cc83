// libFuzzer target for opening projects and groups: the bytes are a .vbp and a .vbg beside the
// round-trip fixture's members. Whatever they say, the project opens or is refused with a vb::Error,
// and an opened project saves its .vbp again; nothing crashes, hangs or reads out of bounds.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/ide/component.h"
#include "platform/ide/components.h"
#include "platform/ide/project.h"
#include "platform/ide/vbe.h"
#include "platform/vb/error.h"
#include "platform/win/paths.h"

namespace {

namespace fs = std::filesystem;

// A folder holding a copy of the fixture, made once per run and removed at exit.
const fs::path& Folder() {
  static const struct Made {
    fs::path path;
    Made() {
      std::string pattern = (fs::temp_directory_path() / "quillo-fuzz-XXXXXX").string();
      if (!mkdtemp(pattern.data())) abort();
      path = pattern;
      fs::copy(QUILLO_FIXTURES, path, fs::copy_options::recursive);
    }
    ~Made() {
      std::error_code ignored;
      fs::remove_all(path, ignored);
    }
  } folder;
  return folder.path;
}

void Open(std::string_view bytes, const char* name) {
  fs::path file = Folder() / name;
  std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  try {
    auto vbe = ide::VBE::Create();
    auto project = vbe->VBProjects()->AddFromFile(win::WindowsPath(file.string()));
    for (const auto& c : *project->VBComponents()) c->FileText();
    project->SaveAs(win::WindowsPath((Folder() / "Out.vbp").string()));
  } catch (const vb::Error&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Open(bytes, "Fuzz.vbp");
  Open(bytes, "Fuzz.vbg");
  return 0;
}
