#pragma once
// VB's Like operator.
#include <string_view>

#include "platform/vb/text.h"

namespace vb {

// text Like pattern, matched over the whole text: "?" any one character, "*" any run, "#" one digit,
// "[list]" / "[!list]" one character in / not in the list, with ranges such as "a-z"; "[", "?", "*"
// and "#" are literal inside brackets, "-" is literal first or last in a list. Text compare ignores
// case. A pattern with an open "[" or a descending range raises 93.
bool Like(std::string_view text, std::string_view pattern, Compare compare = vbBinaryCompare);

}  // namespace vb
