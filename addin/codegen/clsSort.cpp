#include "addin/codegen/clsSort.h"

#include "platform/vb/convert.h"
#include "platform/vb/text.h"

namespace sort_detail {

int32_t HalfGap(int32_t n) {
  return vb::CLng(n / 2.0);
}

bool SortsAfter(std::string_view key, std::string_view v, int32_t mode) {
  switch (mode) {
    case 0:
    case 1: return vb::StrComp(v, key, vb::vbBinaryCompare) < 0;
    case 2: return vb::StrComp(v, key, vb::vbTextCompare) < 0;
    default: return false;
  }
}

}  // namespace sort_detail
