#pragma once
// The lines of a module a fuzz target reads from its bytes.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace tests {

// A module's lines hold no line breaks: the bytes are split at LF and every CR is dropped; no more
// than `most` lines are taken.
inline std::vector<std::string> FuzzedModule(const uint8_t* data, size_t size,
                                             size_t most = std::numeric_limits<size_t>::max()) {
  std::vector<std::string> text;
  std::string line;
  for (size_t i = 0; i < size && text.size() < most; ++i) {
    const char c = static_cast<char>(data[i]);
    if (c == '\n') {
      text.push_back(line);
      line.clear();
    } else if (c != '\r') {
      line += c;
    }
  }
  if (text.size() < most) text.push_back(line);
  return text;
}

}  // namespace tests
