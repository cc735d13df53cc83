#pragma once
// quillo run, shell and demo driven in the test's own process, on the sample project and the add-in's
// shipped folder in a temporary folder of the test's own, and what the tests of their output share.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>

#include "cli/host.h"
#include "cli/run.h"
#include "platform/com/htmlhelp.h"
#include "platform/win/reset.h"
#include "platform/win/userfolders.h"
#include "tests/support/support.h"

namespace cli {

namespace fs = std::filesystem;

class RunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = folder_.Linux();
    win::SetConfigFolder((dir_ / "config").string());
    win::SetTempFolder((dir_ / "temp").string());
    // The default add-in folder: complete settings, so connecting asks nothing.
    tests::CopyShippedAddin((dir_ / "addin").string());
    options_.command = "run";
    options_.addinFolder = (dir_ / "addin").string();
    options_.projects.push_back((fs::path(ExamplesFolder()) / "sample" / "Sample.vbp").string());
  }
  void TearDown() override {
    win::Reset();
    com::ResetHtmlHelp();
  }
  // Typed text is what a person types at the shell's prompt; without it, input_.
  int Go(const std::string& typed = {}) {
    std::istringstream in(typed.empty() ? input_ : typed);
    out_.str("");
    err_.str("");
    return cli::Run(options_, in, out_, err_);
  }
  // Every command succeeds; the exit code is 1 exactly when the add-in reported errors (connecting
  // reports the tool windows it cannot create while they are not built).
  void GoConnected() {
    int code = Go();
    EXPECT_FALSE(Says(err_, "quillo: -e")) << err_.str();
    EXPECT_EQ(code, Says(err_, "quillo: the add-in reported error") ? kCommandFailed : kOk) << err_.str();
  }
  bool Says(const std::ostringstream& stream, const std::string& text) const {
    return stream.str().find(text) != std::string::npos;
  }

  tests::TempFolder folder_;
  fs::path dir_;
  Options options_;
  std::string input_;
  std::ostringstream out_, err_;
};

inline std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A copy of the sample project to change; its .vbp.
inline fs::path CopySample(const fs::path& folder) {
  fs::create_directories(folder.parent_path());
  fs::copy(fs::path(ExamplesFolder()) / "sample", folder, fs::copy_options::recursive);
  return folder / "Sample.vbp";
}

// The regular files under a folder, each with its inode (a save renames a new file into place) and
// its bytes (its size above a megabyte).
inline std::map<std::string, std::pair<ino_t, std::string>> FilesIn(const fs::path& folder) {
  std::map<std::string, std::pair<ino_t, std::string>> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    struct stat st {};
    if (lstat(entry.path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    std::string bytes = st.st_size > (1 << 20) ? std::to_string(st.st_size) : Bytes(entry.path());
    files[entry.path().string()] = {st.st_ino, bytes};
  }
  return files;
}

inline size_t Occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

inline void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

}  // namespace cli
