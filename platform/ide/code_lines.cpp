#include "platform/ide/code_lines.h"

#include "platform/vb/error.h"

namespace ide {

std::string_view CodeLines::operator[](int32_t line) const {
  if (line < first_ || line > Last()) vb::Raise(vb::errSubscript);
  return (*store_)[line - 1];
}

size_t CodeLines::Length() const {
  if (count_ == 0) return 0;
  size_t length = 2 * static_cast<size_t>(count_ - 1);
  ForEach([&](int32_t, std::string_view text) { length += text.size(); });
  return length;
}

}  // namespace ide
