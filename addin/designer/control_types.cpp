/*
 * Expands control_types.def into a constant table and finds a type's row by its code.
 */
#include "addin/designer/control_types.h"

#include <array>

namespace {

using enum CaptionKind;

constexpr std::array<ControlType, kControlTypeCount> kTypes = {{
#define CONTROL_TYPE(Code, Name, Prefix, ProgId, Width, Height, Caption, LabelBox) \
  {Code, #Name, Prefix, ProgId, Width, Height, Caption, LabelBox},
#include "addin/designer/control_types.def"
}};

}  // namespace

const ControlType* ControlTypeOf(int32_t code) {
  if (code < 1 || code > kControlTypeCount) return nullptr;
  // Code 1 is row 0, so the rows must stand in code order.
  return &kTypes[static_cast<size_t>(code - 1)];
}
