#include "platform/ide/find.h"

#include <algorithm>

#include "platform/ide/code_scan.h"
#include "platform/vb/text.h"

namespace ide {

namespace {

bool SameChar(char a, char b, bool matchCase) {
  return matchCase ? a == b : vb::LCaseChar(a) == vb::LCaseChar(b);
}

// Matches one [list] at p (just after '['); returns the position after ']' or npos when malformed.
size_t MatchList(std::string_view pattern, size_t p, char c, bool matchCase, bool& hit) {
  bool negate = p < pattern.size() && pattern[p] == '!';
  if (negate) ++p;
  bool found = false;
  size_t q = p;
  while (q < pattern.size() && (pattern[q] != ']' || q == p)) {
    char lo = pattern[q];
    char hi = lo;
    if (q + 2 < pattern.size() && pattern[q + 1] == '-' && pattern[q + 2] != ']') {
      hi = pattern[q + 2];
      q += 2;
    }
    char x = matchCase ? c : vb::LCaseChar(c);
    char l = matchCase ? lo : vb::LCaseChar(lo);
    char h = matchCase ? hi : vb::LCaseChar(hi);
    if (static_cast<unsigned char>(x) >= static_cast<unsigned char>(l) &&
        static_cast<unsigned char>(x) <= static_cast<unsigned char>(h))
      found = true;
    ++q;
  }
  if (q >= pattern.size()) return std::string_view::npos;
  hit = found != negate;
  return q + 1;
}

// The shortest match of pattern at the start of text: its length, or -1.
int32_t MatchAt(std::string_view pattern, std::string_view text, bool matchCase) {
  if (pattern.empty()) return 0;
  char p = pattern[0];
  if (p == '*') {
    for (size_t skip = 0; skip <= text.size(); ++skip) {
      int32_t rest = MatchAt(pattern.substr(1), text.substr(skip), matchCase);
      if (rest >= 0) return static_cast<int32_t>(skip) + rest;
    }
    return -1;
  }
  if (text.empty()) return -1;
  size_t next = 1;
  bool hit;
  if (p == '?') {
    hit = true;
  } else if (p == '#') {
    hit = text[0] >= '0' && text[0] <= '9';
  } else if (p == '[') {
    next = MatchList(pattern, 1, text[0], matchCase, hit);
    if (next == std::string_view::npos) return -1;
  } else {
    hit = SameChar(p, text[0], matchCase);
  }
  if (!hit) return -1;
  int32_t rest = MatchAt(pattern.substr(next), text.substr(1), matchCase);
  return rest < 0 ? -1 : rest + 1;
}

bool IsWordBound(std::string_view line, size_t at, size_t length) {
  bool before = at == 0 || !IsIdentChar(line[at - 1]);
  bool after = at + length >= line.size() || !IsIdentChar(line[at + length]);
  return before && after;
}

// The first match in line[from, to): position and length.
std::optional<std::pair<size_t, size_t>> FindInLine(std::string_view line, std::string_view target,
                                                    size_t from, size_t to, const FindOptions& options) {
  std::string_view window = line.substr(0, to);
  for (size_t at = from; at < window.size() || (at == window.size() && options.patternSearch); ++at) {
    size_t length;
    if (options.patternSearch) {
      int32_t n = MatchAt(target, window.substr(at), options.matchCase);
      if (n <= 0) continue;
      length = static_cast<size_t>(n);
    } else {
      int32_t pos = vb::InStr(static_cast<int32_t>(at) + 1, window, target,
                              options.matchCase ? vb::vbBinaryCompare : vb::vbTextCompare);
      if (pos == 0) return std::nullopt;
      at = static_cast<size_t>(pos) - 1;
      length = target.size();
    }
    if (!options.wholeWord || IsWordBound(line, at, length)) return std::make_pair(at, length);
  }
  return std::nullopt;
}

}  // namespace

std::optional<FindMatch> FindInLines(const LineStore& lines, std::string_view target, int32_t startLine,
                                     int32_t startColumn, int32_t endLine, int32_t endColumn,
                                     const FindOptions& options) {
  const int32_t count = lines.Count();
  if (target.empty() || count == 0) return std::nullopt;
  startLine = std::max(startLine, 1);
  startColumn = std::max(startColumn, 1);
  if (endLine < 1 || endLine > count) endLine = count;
  for (int32_t n = startLine; n <= endLine; ++n) {
    const std::string& line = lines[n - 1];
    size_t from = n == startLine ? static_cast<size_t>(startColumn - 1) : 0;
    // The end column is the last column searched on the end line.
    size_t to =
        n == endLine && endColumn >= 1 ? std::min(line.size(), static_cast<size_t>(endColumn)) : line.size();
    if (from > to) continue;
    if (auto hit = FindInLine(line, target, from, to, options))
      return FindMatch{n, static_cast<int32_t>(hit->first) + 1, static_cast<int32_t>(hit->second)};
  }
  return std::nullopt;
}

}  // namespace ide
