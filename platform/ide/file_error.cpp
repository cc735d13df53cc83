#include "platform/ide/file_error.h"

#include "platform/vb/error.h"

namespace ide {

void FileError(std::string_view path, int32_t line, const std::string& what) {
  vb::Raise(errInvalidFileFormat, "ide", std::string(path) + "(" + std::to_string(line) + "): " + what);
}

}  // namespace ide
