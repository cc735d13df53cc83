/*
 * Remembers a trimmed name's first five characters and compares later names against them.
 */
#include "addin/codegen/name_start.h"

#include <cstdint>

#include "platform/vb/text.h"

namespace {
constexpr int32_t kStartLength = 5;
}

bool NameStart::Changed(std::string_view name) const {
  const std::string trimmed = vb::Trim(name);
  // After "strNa" is remembered, "strNam" is unchanged, but "strNa" itself is too short and counts
  // as changed.
  return start_.empty() || vb::Len(trimmed) <= kStartLength || !trimmed.starts_with(start_);
}

void NameStart::Remember(std::string_view name) {
  start_ = vb::Left(vb::Trim(name), kStartLength);
}
