#pragma once
// What the benchmarks that write into big modules share: a registry of their own with the IDE's tab
// width, and a module open with the caret in the body of the procedure nearest its middle.
#include <cstdint>
#include <filesystem>
#include <string>

#include "addin/services/globals.h"
#include "bench/projectgen.h"
#include "platform/ide/fixture.h"
#include "platform/ide/ide.h"
#include "platform/win/registry.h"
#include "platform/win/userfolders.h"

namespace bench {

// A folder of the benchmark's own, made once and removed with all it holds when the benchmark ends.
inline const std::string& PrivateFolder() {
  struct Folder {
    std::string path = projectgen::NewTemporaryFolder();
    ~Folder() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  };
  static const Folder folder;
  return folder.path;
}

// The registry the tab width is read from lives in the benchmark's folder.
inline void PrivateRegistry(uint32_t tabWidth) {
  win::SetConfigFolder(PrivateFolder());
  win::registry::SetDword("Software\\Microsoft\\VBA\\Microsoft Visual Basic", "TabWidth", tabWidth);
}

// The module with the caret in the body of the procedure nearest its middle; the caret's line.
inline int32_t OpenWithCaretInTheMiddle(const std::string& code) {
  const int32_t line = projectgen::MiddleProcedureLine(code);
  VBInstance = ide::MakeVBE({{ide::vbext_ct_StdModule, "modBig", code}},
                            {.component = "modBig", .startLine = line + 1});
  return line + 1;
}

}  // namespace bench
