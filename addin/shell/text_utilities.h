#pragma once
// Small text helpers of basGlobal that the shell and the source model share.
#include <cstdint>
#include <string>
#include <string_view>

namespace basGlobal {

// Removes the repeated token from the left end (mode 0), both ends (1) or the right end (2). A text
// made of tokens only comes back unchanged; a trailing piece that is only partly the token stays.
std::string StrTrimChars(std::string s, std::string_view token, int32_t mode);

// Non-overlapping occurrences of token in text, case counting; 0 for an empty text or token.
int32_t CountOccurrences(std::string_view text, std::string_view token);

}  // namespace basGlobal
