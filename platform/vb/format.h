#pragma once
// VB's Format function, with the US English regional settings.
#include <string>
#include <string_view>

#include "platform/vb/variant.h"

namespace vb {

// Format(value [, pattern]):
// - no pattern: the value as CStr prints it (Empty and Null give "");
// - the named formats "General Date", "Long Date", "Medium Date", "Short Date", "Long Time",
//   "Medium Time", "Short Time", "General Number", "Fixed", "Standard" and "Percent";
// - date patterns: d dd ddd dddd ddddd dddddd, w, m mm mmm mmmm (minutes right after h or before s),
//   q, y yy yyyy, h hh, n nn, s ss, c, AM/PM am/pm A/P a/p AMPM, "/" and ":";
// - number patterns: "0" and "#" digit places, "." and "," (thousands), "%", up to three sections
//   split by ";" (positive; negative; zero); halves round away from zero.
// In both kinds "\x" and "quoted text" are literal. A text that is neither a number nor a date comes
// back unchanged.
std::string Format(const Variant& value, std::string_view pattern = {});

}  // namespace vb
