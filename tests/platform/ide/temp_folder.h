#pragma once
// A temporary folder for a test, seen by the IDE as a Windows path (drive Z: is the root).
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/win/paths.h"
#include "platform/win/reset.h"

namespace ide {

class TempFolder {
 public:
  TempFolder() {
    win::Reset();
    std::string templ = std::filesystem::temp_directory_path().string() + "/quillo-ide-XXXXXX";
    if (!mkdtemp(templ.data())) throw std::runtime_error("mkdtemp");
    linux_ = templ;
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(linux_, ec);
    win::Reset();
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // Copies a folder of tests/fixtures into this one.
  void CopyFixtures(const std::string& folder) const {
    std::filesystem::copy(
        std::string(QUILLO_FIXTURES) + "/" + folder, linux_,
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  }
  std::string Win(const std::string& name = {}) const {
    return win::WindowsPath(linux_) + (name.empty() ? "" : "\\" + name);
  }
  std::string Linux(const std::string& name) const { return linux_ + "/" + name; }
  std::string Read(const std::string& name) const { return ReadLinux(Linux(name)); }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(Linux(name), std::ios::binary) << bytes;
  }
  static std::string ReadLinux(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

 private:
  std::string linux_;
};

}  // namespace ide
