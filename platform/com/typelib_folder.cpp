#include "platform/com/typelib_folder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace com {

namespace {

struct Folder {
  std::string path = QUILLO_TYPELIBS;
  bool read = false;
  std::vector<std::shared_ptr<const LibraryData>> libraries;
};

Folder& State() {
  static Folder folder;
  return folder;
}

// Every description of the folder, in file-name order; a malformed one raises with its name.
const std::vector<std::shared_ptr<const LibraryData>>& Libraries() {
  Folder& f = State();
  if (f.read) return f.libraries;
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(f.path, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".tld") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  std::vector<std::shared_ptr<const LibraryData>> libraries;
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    libraries.push_back(ParseTypeLibDescription(text.str(), file.filename().string()));
  }
  f.libraries = std::move(libraries);
  f.read = true;
  return f.libraries;
}

// "C:\WINDOWS\system32\MSVBVM60.DLL\3" is resource 3 of MSVBVM60.DLL; a plain file is resource 1.
std::pair<std::string, std::string> FileAndResource(std::string_view path) {
  auto parts = vb::Split(path, "\\");
  std::erase_if(parts, [](const std::string& p) { return p.empty(); });
  if (parts.empty()) return {};
  const std::string& last = parts.back();
  const bool number = std::all_of(last.begin(), last.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (number && parts.size() > 1) return {vb::LCase(parts[parts.size() - 2]), last};
  return {vb::LCase(last), "1"};
}

}  // namespace

void SetTypeLibFolder(std::string folder) {
  Folder fresh;
  fresh.path = std::move(folder);
  State() = std::move(fresh);
}

const std::string& TypeLibFolder() {
  return State().path;
}

std::shared_ptr<const LibraryData> LibraryForFile(std::string_view windows_path) {
  const auto wanted = FileAndResource(windows_path);
  if (wanted.first.empty()) return nullptr;
  for (const auto& lib : Libraries())
    for (const std::string& file : lib->files)
      if (FileAndResource(file) == wanted) return lib;
  return nullptr;
}

std::shared_ptr<const LibraryData> LibraryNamed(std::string_view name) {
  for (const auto& lib : Libraries())
    if (vb::TextEquals(lib->name, name)) return lib;
  return nullptr;
}

}  // namespace com
