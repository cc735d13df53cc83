/*
 * Raises the errors of a line view and works out its joined length by adding up sizes, two
 * characters for each break between lines, so no text is built for it.
 */
#include "platform/ide/code_lines.h"

#include <cassert>

#include "platform/vb/error.h"

namespace ide {

void CodeLines::OutOfRange() {
  vb::Raise(vb::errSubscript);
}

void CodeLines::Stale() {
  assert(!"a code module changed while a view of its lines was held");
  vb::Raise(vb::errInvalidCall);
}

size_t CodeLines::Length() const {
  if (count_ == 0) return 0;
  CheckCurrent();
  size_t length = 2 * static_cast<size_t>(count_ - 1);
  if (first_ == 1 && count_ == store_->Count()) return length + store_->TextSize();
  ForEach([&](int32_t, std::string_view text) { length += text.size(); });
  return length;
}

}  // namespace ide
