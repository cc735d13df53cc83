#include "platform/ide/property_value.h"

#include <climits>
#include <cmath>

#include "platform/ide/control_classes.h"
#include "platform/ide/designer_block.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"

namespace ide {

namespace {

int32_t ParseColor(std::string_view text) {
  // &H8000000F&
  std::string_view s = text;
  if (s.size() > 2 && s[0] == '&' && (s[1] == 'H' || s[1] == 'h')) {
    s = s.substr(2);
    if (!s.empty() && s.back() == '&') s.remove_suffix(1);
    uint32_t n = 0;
    for (char c : s) {
      int d = c >= '0' && c <= '9'   ? c - '0'
              : c >= 'A' && c <= 'F' ? c - 'A' + 10
              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                     : -1;
      if (d < 0) vb::Raise(vb::errTypeMismatch);
      n = n * 16 + static_cast<uint32_t>(d);
    }
    return static_cast<int32_t>(n);
  }
  return vb::CLng(std::string(text));
}

}  // namespace

vb::Variant Typed(std::string_view written, const PropDef* def) {
  std::string text = ValueText(written);
  PropType type = def ? def->type : (IsQuoted(written) ? PropType::kString : PropType::kSingle);
  try {
    switch (type) {
      case PropType::kString: return text;
      case PropType::kBoolean: return text != "0";
      case PropType::kInteger: return vb::CInt(text);
      case PropType::kLong:
      case PropType::kEnum: return vb::CLng(text);
      case PropType::kColor: return ParseColor(text);
      case PropType::kSingle: {
        if (text.size() > 1 && text[0] == '&') return ParseColor(text);
        double d = vb::CDbl(text);
        if (d >= INT32_MIN && d <= INT32_MAX && d == std::trunc(d)) return static_cast<int32_t>(d);
        return d;
      }
    }
  } catch (const vb::Error&) {
  }
  return text;  // a value the type cannot read (a picture's side-file reference ...) stays text
}

}  // namespace ide
