// libFuzzer target for opening projects and groups: the bytes are a .vbp and a .vbg beside the
// round-trip fixture's members. Whatever they say, the project opens or is refused with a vb::Error,
// and an opened project saves its .vbp again; nothing crashes, hangs or reads out of bounds.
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
#include "tests/support/fuzz_folder.h"

namespace {

namespace fs = std::filesystem;

// The fuzz folder, holding a copy of the fixture.
const fs::path& Folder() {
  static const fs::path& folder = []() -> const fs::path& {
    fs::copy(QUILLO_FIXTURES, tests::FuzzFolder(), fs::copy_options::recursive);
    return tests::FuzzFolder();
  }();
  return folder;
}

void Open(std::string_view bytes, const char* name) {
  fs::path file = Folder() / name;
  std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  try {
    auto vbe = ide::VBE::Create();
    auto project = vbe->VBProjects()->AddFromFile(win::WindowsPath(file.string()));
    // What opens nothing is refused; a project is always handed out.
    if (!project) __builtin_trap();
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
