#include "platform/ide/find.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/vb/code_text.h"
#include "platform/vb/text.h"

namespace ide {

namespace {

// A pattern as Like reads it, one token per character it matches (or any run, for "*").
struct Token {
  enum Kind { kStar, kAny, kDigit, kList, kChar } kind;
  char c = 0;
  std::string list;  // pairs of range bounds
  bool negate = false;
  Token(Kind k, char ch = 0) : kind(k), c(ch) {}
};

std::vector<Token> Tokenize(std::string_view pattern) {
  std::vector<Token> tokens;
  for (size_t i = 0; i < pattern.size(); ++i) {
    char p = pattern[i];
    if (p == '*')
      tokens.emplace_back(Token::kStar);
    else if (p == '?')
      tokens.emplace_back(Token::kAny);
    else if (p == '#')
      tokens.emplace_back(Token::kDigit);
    else if (p == '[' && pattern.find(']', i + 1) != std::string_view::npos) {
      Token t(Token::kList);
      size_t q = i + 1;
      if (q < pattern.size() && pattern[q] == '!') {
        t.negate = true;
        ++q;
      }
      size_t close = pattern.find(']', q);
      for (; q < close; ++q) {
        char lo = pattern[q];
        char hi = lo;
        if (q + 2 < close && pattern[q + 1] == '-') {
          hi = pattern[q + 2];
          q += 2;
        }
        t.list += lo;
        t.list += hi;
      }
      tokens.push_back(std::move(t));
      i = close;
    } else {
      tokens.emplace_back(Token::kChar, p);
    }
  }
  return tokens;
}

bool Accepts(const Token& t, char c, bool matchCase) {
  auto fold = [&](char x) { return static_cast<unsigned char>(matchCase ? x : vb::LCaseChar(x)); };
  switch (t.kind) {
    case Token::kAny: return true;
    case Token::kDigit: return c >= '0' && c <= '9';
    case Token::kChar: return fold(t.c) == fold(c);
    case Token::kList: {
      bool in = false;
      for (size_t i = 0; i + 1 < t.list.size(); i += 2)
        in = in || (fold(c) >= fold(t.list[i]) && fold(c) <= fold(t.list[i + 1]));
      return in != t.negate;
    }
    default: return false;
  }
}

// The shortest match of the pattern at the start of text: its length, or -1. The set of pattern
// positions reached is carried along the text, so no pattern makes it backtrack.
int32_t MatchAt(const std::vector<Token>& tokens, std::string_view text, bool matchCase) {
  const size_t n = tokens.size();
  std::vector<char> now(n + 1, 0), next(n + 1, 0);
  auto close = [&](std::vector<char>& set) {
    for (size_t p = 0; p < n; ++p)
      if (set[p] && tokens[p].kind == Token::kStar) set[p + 1] = 1;
  };
  now[0] = 1;
  close(now);
  for (size_t i = 0; i < text.size(); ++i) {
    std::fill(next.begin(), next.end(), 0);
    bool any = false;
    for (size_t p = 0; p < n; ++p) {
      if (!now[p]) continue;
      if (tokens[p].kind == Token::kStar)
        next[p] = any = true;
      else if (Accepts(tokens[p], text[i], matchCase))
        next[p + 1] = any = true;
    }
    if (!any) return -1;
    close(next);
    std::swap(now, next);
    if (now[n]) return static_cast<int32_t>(i) + 1;
  }
  return -1;
}

bool IsWordBound(std::string_view line, size_t at, size_t length) {
  bool before = at == 0 || !vb::IsNameChar(line[at - 1]);
  bool after = at + length >= line.size() || !vb::IsNameChar(line[at + length]);
  return before && after;
}

// The first match in line[from, to): position and length. A pattern comes as its tokens.
std::optional<std::pair<size_t, size_t>> FindInLine(std::string_view line, std::string_view target,
                                                    const std::vector<Token>& tokens, size_t from, size_t to,
                                                    const FindOptions& options) {
  std::string_view window = line.substr(0, to);
  for (size_t at = from; at < window.size(); ++at) {
    size_t length;
    if (options.patternSearch) {
      int32_t n = MatchAt(tokens, window.substr(at), options.matchCase);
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
  // A pattern is read once for every line searched.
  const std::vector<Token> tokens = options.patternSearch ? Tokenize(target) : std::vector<Token>();
  std::optional<FindMatch> match;
  lines.ForEach(
      [&](int32_t index, std::string_view line) {
        const int32_t n = index + 1;
        size_t from = n == startLine ? static_cast<size_t>(startColumn - 1) : 0;
        // The end column is the last column searched on the end line.
        size_t to = n == endLine && endColumn >= 1 ? std::min(line.size(), static_cast<size_t>(endColumn))
                                                   : line.size();
        if (from > to) return true;
        if (auto hit = FindInLine(line, target, tokens, from, to, options))
          match = FindMatch{n, static_cast<int32_t>(hit->first) + 1, static_cast<int32_t>(hit->second)};
        return !match;
      },
      startLine - 1, endLine);
  return match;
}

}  // namespace ide
