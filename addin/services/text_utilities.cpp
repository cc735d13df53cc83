#include "addin/services/text_utilities.h"

#include "platform/vb/text.h"

namespace basGlobal {

std::string StrTrimChars(std::string s, std::string_view token, int32_t mode) {
  const size_t n = token.size();
  if (n == 0) return s;
  if (mode < 2) {
    size_t p = 0;
    while (p < s.size() && std::string_view(s).substr(p, n) == token) p += n;
    if (p > 0 && p < s.size()) s.erase(0, p);
  }
  if (mode > 0 && s.size() >= n) {
    size_t end = s.size();  // one past the last character of the piece looked at
    while (end >= n && std::string_view(s).substr(end - n, n) == token) end -= n;
    // end < n: every piece matched, or only a short piece is left in front of them.
    if (end >= n && end < s.size()) s.erase(end);
  }
  return s;
}

int32_t CountOccurrences(std::string_view text, std::string_view token) {
  if (text.empty() || token.empty()) return 0;
  int32_t count = 0;
  for (size_t at = text.find(token); at != std::string_view::npos; at = text.find(token, at + token.size()))
    ++count;
  return count;
}

std::string ReplaceText(std::string_view text, std::string_view what, std::string_view with) {
  return vb::Replace(text, what, with, 1, -1, vb::vbTextCompare);
}

int16_t IsTrueString(std::string_view text, bool checkValue) {
  const std::string lower = vb::LCase(text);
  if (lower == "true" || lower == "yes" || lower == "-1" || lower == "1") return checkValue ? 1 : -1;
  return 0;
}

std::string CharsNotIn(std::string_view s, std::string_view set) {
  std::string kept;
  for (char c : s)
    if (set.find(c) == std::string_view::npos) kept += c;
  return kept;
}

std::string PathWithSlash(std::string_view path) {
  std::string p = vb::Trim(path);
  if (p.empty() || p.back() != '\\') p += '\\';
  return p;
}

}  // namespace basGlobal
