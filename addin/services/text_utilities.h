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

// Every occurrence of what replaced, letter case ignored: how placeholders are filled in.
std::string ReplaceText(std::string_view text, std::string_view what, std::string_view with);

// How every Boolean setting is read: "true", "yes", "-1" or "1" in any case, nothing trimmed.
// 0 for any other text; else -1, or 1 (a ticked check box) when checkValue is set.
int16_t IsTrueString(std::string_view text, bool checkValue = false);

// The characters of s that do not occur in set, in order and with repetitions.
std::string CharsNotIn(std::string_view s, std::string_view set);

// The path trimmed of blanks, ending in exactly one added or kept "\".
std::string PathWithSlash(std::string_view path);

}  // namespace basGlobal
