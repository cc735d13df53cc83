#pragma once
// How the file readers refuse a file: error 321, "Invalid file format", naming the file, the line and
// what is wrong with it.
#include <cstdint>
#include <string>
#include <string_view>

namespace ide {

inline constexpr int32_t errInvalidFileFormat = 321;

[[noreturn]] void FileError(std::string_view path, int32_t line, const std::string& what);

}  // namespace ide
