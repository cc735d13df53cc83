#pragma once
// Every entry below a folder with a checksum of what it holds, so a test shows what a command wrote
// and, above all, what it did not: a write or a delete that must not happen leaves the sums as they were.
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "tests/support/support.h"

namespace tests {

// By path below the folder: a file's FNV-1a sum of its bytes, "-> target" for a symbolic link (never
// followed), "folder" for a folder. With `inodes` a file's inode follows its sum, so that a file
// written anew (a temporary file renamed into place) shows though it holds the same bytes.
inline std::map<std::string, std::string> FileSums(const std::string& linuxFolder, bool inodes = false) {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> sums;
  for (const auto& entry : fs::recursive_directory_iterator(linuxFolder)) {
    const std::string rel = entry.path().lexically_relative(linuxFolder).string();
    struct stat st {};
    if (lstat(entry.path().c_str(), &st) != 0) continue;
    if (S_ISLNK(st.st_mode)) {
      sums[rel] = "-> " + fs::read_symlink(entry.path()).string();
    } else if (S_ISDIR(st.st_mode)) {
      sums[rel] = "folder";
    } else {
      uint64_t hash = 14695981039346656037ull;
      for (unsigned char c : ReadFile(entry.path().string())) hash = (hash ^ c) * 1099511628211ull;
      sums[rel] = std::to_string(hash) + (inodes ? " inode " + std::to_string(st.st_ino) : "");
    }
  }
  return sums;
}

}  // namespace tests
