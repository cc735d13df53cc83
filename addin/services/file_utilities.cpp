#include "addin/services/file_utilities.h"

#include "platform/vb/error.h"
#include "platform/win/files.h"

namespace basGlobal {

std::string TempPathGet() {
  std::string buffer(1024, '\0');
  std::string path;
  vb::TryCall([&] {
    win::GetTempPathA(static_cast<int32_t>(buffer.size()), buffer);
    path = buffer.substr(0, buffer.find('\0'));
  });
  return path;
}

bool FileExists(std::string_view path) {
  bool exists = false;
  vb::TryCall([&] {
    // The attributes and the length come from one file status: found, a file's length can be read.
    exists = !(win::GetAttr(path) & win::vbDirectory);
  });
  return exists;
}

}  // namespace basGlobal
