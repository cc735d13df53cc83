#pragma once
// A temporary folder for one test, with the Windows services reset around it. Its Windows name is
// Root(); Linux() gives the real path. The user folders point inside it, never at the home folder.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/vb/error.h"
#include "platform/vb/faults.h"
#include "platform/win/paths.h"
#include "platform/win/reset.h"
#include "platform/win/userfolders.h"

namespace win {

// The number of the error a statement raised, 0 when it raised none.
template <class F>
int32_t ErrorOf(F&& f) {
  return vb::TryCall(std::forward<F>(f)).second.Number();
}

class Sandbox : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset();
    vb::ClearFaults();
    std::string templ = std::filesystem::temp_directory_path().string() + "/quillo-test-XXXXXX";
    ASSERT_NE(mkdtemp(templ.data()), nullptr);
    dir_ = templ;
    std::filesystem::create_directories(dir_ + "/config");
    std::filesystem::create_directories(dir_ + "/temp");
    SetConfigFolder(dir_ + "/config");
    SetTempFolder(dir_ + "/temp");
  }
  void TearDown() override {
    Reset();
    vb::ClearFaults();
    std::error_code ec;
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(dir_, ec);
  }

  // The sandbox (or a path in it) as the add-in sees it.
  std::string Root(const std::string& rel = {}) const {
    std::string w = WindowsPath(dir_);
    return rel.empty() ? w : w + "\\" + rel;
  }
  std::string Linux(const std::string& rel = {}) const { return rel.empty() ? dir_ : dir_ + "/" + rel; }

  void WriteRaw(const std::string& rel, const std::string& bytes) const {
    std::filesystem::create_directories(std::filesystem::path(Linux(rel)).parent_path());
    std::ofstream(Linux(rel), std::ios::binary) << bytes;
  }
  std::string ReadRaw(const std::string& rel) const {
    std::ifstream in(Linux(rel), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::string dir_;
};

}  // namespace win
