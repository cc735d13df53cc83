#pragma once
// A fuzz target's own temporary folder: made at its first use, removed when the run ends.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace tests {

inline const std::filesystem::path& FuzzFolder() {
  namespace fs = std::filesystem;
  static const struct Made {
    fs::path path;
    Made() {
      std::string pattern = (fs::temp_directory_path() / "quillo-fuzz-XXXXXX").string();
      if (!mkdtemp(pattern.data())) std::abort();
      path = pattern;
    }
    ~Made() {
      std::error_code ignored;
      fs::remove_all(path, ignored);
    }
  } folder;
  return folder.path;
}

}  // namespace tests
