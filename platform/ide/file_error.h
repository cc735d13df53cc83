#pragma once
// How the file readers refuse a file: error 321, "Invalid file format", naming the file, the line and
// what is wrong with it; and how any error about a file names it.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/vb/error.h"

namespace ide {

inline constexpr int32_t errInvalidFileFormat = 321;

[[noreturn]] void FileError(std::string_view path, int32_t line, const std::string& what);

// Runs f; an error it raises names the path in front of its description.
template <class F>
auto Naming(std::string_view path, F&& f) {
  try {
    return f();
  } catch (const vb::Error& e) {
    vb::Raise(e.Number(), "ide", std::string(path) + ": " + e.Description());
  }
}

}  // namespace ide
