#pragma once
// What the tests share: the error a statement raised, a recorder of reported errors, a temporary
// folder, the repository's own files (the add-in's resources, the shipped add-in folder), and the
// fixture of a test that works on files with the emulated Windows reset around it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/vb/error.h"
#include "platform/vb/faults.h"
#include "platform/win/paths.h"
#include "platform/win/reset.h"
#include "platform/win/resources.h"
#include "platform/win/userfolders.h"

namespace tests {

// The number of the error a statement raised, 0 when it raised none.
template <class F>
int32_t ErrorOf(F&& f) {
  return vb::TryCall(std::forward<F>(f)).second.Number();
}

// Takes the reports of trapped errors while it lives: each report whole, and as "number source", then
// " module.procedure" when the report names a module.
class ErrorLog {
 public:
  struct Report {
    int32_t number;
    int32_t line;
    std::string source, module, procedure, description;
  };

  ErrorLog() {
    previous_ = vb::SetErrorSink([this](const vb::Error& e, int32_t line, const std::string& source,
                                        const std::string& module, const std::string& procedure) {
      reports.push_back({e.Number(), line, source, module, procedure, e.Description()});
      entries.push_back(std::to_string(e.Number()) + " " + source +
                        (module.empty() ? "" : " " + module + "." + procedure));
    });
  }
  ~ErrorLog() { vb::SetErrorSink(previous_); }
  ErrorLog(const ErrorLog&) = delete;
  ErrorLog& operator=(const ErrorLog&) = delete;

  std::vector<Report> reports;
  std::vector<std::string> entries;

 private:
  vb::ErrorSink previous_;
};

// A file's bytes.
inline std::string ReadFile(const std::string& linuxPath) {
  std::ifstream in(linuxPath, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A file or folder of the repository by its path from the root: "examples/addin".
inline std::string RepositoryPath(const std::string& rel) {
  return std::string(QUILLO_FIXTURES) + "/../../" + rel;
}

// The add-in's string table and bitmaps, which its menus and forms read.
inline void UseAddinResources() {
  win::SetResourceFolder(RepositoryPath("addin/resources"));
}

// The shipped add-in folder (examples/addin), or the named entries of it, copied into the folder `to`
// (a Linux path) over what is there.
inline void CopyShippedAddin(const std::string& to, const std::vector<std::string>& entries = {}) {
  namespace fs = std::filesystem;
  const auto how = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
  const fs::path shipped = RepositoryPath("examples/addin");
  fs::create_directories(to);
  if (entries.empty()) fs::copy(shipped, to, how);
  for (const std::string& entry : entries) fs::copy(shipped / entry, fs::path(to) / entry, how);
}

// A folder of its own for one test (tests run in parallel), removed with everything in it at the end.
// Root() is its Windows name, as the add-in sees it; Linux() the real path.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quillo-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    dir_ = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(dir_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::string Root(const std::string& rel = {}) const {
    std::string windows = win::WindowsPath(dir_);
    return rel.empty() ? windows : windows + "\\" + rel;
  }
  std::string Linux(const std::string& rel = {}) const { return rel.empty() ? dir_ : dir_ + "/" + rel; }

  void WriteRaw(const std::string& rel, const std::string& bytes) const {
    std::filesystem::create_directories(std::filesystem::path(Linux(rel)).parent_path());
    std::ofstream(Linux(rel), std::ios::binary) << bytes;
  }
  std::string ReadRaw(const std::string& rel) const { return ReadFile(Linux(rel)); }
  // Copies a folder of tests/fixtures into this one.
  void CopyFixtures(const std::string& folder) const {
    std::filesystem::copy(
        std::string(QUILLO_FIXTURES) + "/" + folder, dir_,
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  }

 private:
  std::string dir_;
};

// A test on files: the emulated Windows reset before and after, its faults cleared, and the user's
// folders (settings, temporary files) inside the test's own folder, never the home folder.
class Sandbox : public ::testing::Test, public TempFolder {
 protected:
  void SetUp() override {
    win::Reset();
    vb::ClearFaults();
    std::filesystem::create_directories(Linux("config"));
    std::filesystem::create_directories(Linux("temp"));
    win::SetConfigFolder(Linux("config"));
    win::SetTempFolder(Linux("temp"));
  }
  void TearDown() override {
    win::Reset();
    vb::ClearFaults();
  }
};

}  // namespace tests
