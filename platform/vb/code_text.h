#pragma once
// VB code as text, as the compiler reads it: the characters of a name, words, where a comment starts,
// which physical lines go on in the next, and the statements a line holds. The code window and the
// add-in both read code by these rules.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/vb/text.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vb {

// A character of a name (a letter, a digit or "_"), and a digit. Asked of every character read: plain
// ASCII is decided here.
inline constexpr auto kAsciiNameChars = [] {
  std::array<bool, 128> chars{};
  for (int c = 0; c < 128; ++c)
    chars[c] = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  return chars;
}();
inline bool IsNameChar(char c) {
  const unsigned char b = static_cast<unsigned char>(c);
  return b < 0x80 ? kAsciiNameChars[b] : IsCharAlphaNumeric(c);
}
// The longest name VB takes ("Identifier too long").
inline constexpr int32_t kMaxNameLength = 255;
inline bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
// A blank or a tab: what parts words, and what indents a line.
inline bool IsBlankOrTab(char c) {
  return c == ' ' || c == '\t';
}
// How many name characters open s: the length of its first word (or line number).
inline size_t WordLength(std::string_view s) {
  size_t n = 0;
#if defined(__SSE2__)
  // Sixteen bytes at once, as most words are shorter: ASCII letters, digits and "_" are told apart
  // here, a byte above 0x7F before the word's end leaves the word to the loop below.
  if (s.size() >= 16) {
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.data()));
    const __m128i lower = _mm_or_si128(c, _mm_set1_epi8(0x20));  // bytes above 0x7F stay negative
    const __m128i letter = _mm_and_si128(_mm_cmpgt_epi8(lower, _mm_set1_epi8('a' - 1)),
                                         _mm_cmplt_epi8(lower, _mm_set1_epi8('z' + 1)));
    const __m128i digit =
        _mm_and_si128(_mm_cmpgt_epi8(c, _mm_set1_epi8('0' - 1)), _mm_cmplt_epi8(c, _mm_set1_epi8('9' + 1)));
    const __m128i name = _mm_or_si128(_mm_or_si128(letter, digit), _mm_cmpeq_epi8(c, _mm_set1_epi8('_')));
    const auto stops = ~static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(name, c))) & 0xFFFFu;
    const auto high = static_cast<unsigned>(_mm_movemask_epi8(c));
    const unsigned first = stops | high;
    if (first == 0) {
      n = 16;
    } else if (!(high & first & (0u - first))) {
      return static_cast<size_t>(std::countr_zero(first));
    }
  }
#endif
  while (n < s.size() && IsNameChar(s[n])) ++n;
  return n;
}
// The name a declaration gives at the front of s: a letter, then name characters; or any text in
// brackets, which names what is inside them ([Red] is Red, [Dark Red] is Dark Red). "" when s opens
// with neither.
inline std::string_view DeclaredNameAt(std::string_view s) {
  if (!s.empty() && s.front() == '[') {
    const size_t close = s.find(']');
    return close == std::string_view::npos ? std::string_view() : s.substr(1, close - 1);
  }
  if (s.empty() || !IsCharAlpha(s.front())) return {};
  return s.substr(0, WordLength(s));
}
// How many blanks and tabs open s.
inline size_t LeadingBlanks(std::string_view s) {
  size_t n = 0;
#if defined(__SSE2__)
  // Sixteen bytes at once where the line is that long, as most are: one step for most indents.
  for (; n + 16 <= s.size(); n += 16) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.data() + n));
    const auto blank = static_cast<unsigned>(_mm_movemask_epi8(
        _mm_or_si128(_mm_cmpeq_epi8(chunk, _mm_set1_epi8(' ')), _mm_cmpeq_epi8(chunk, _mm_set1_epi8('\t')))));
    if (blank != 0xFFFF) return n + static_cast<size_t>(std::countr_zero(~blank));
  }
#endif
  if constexpr (std::endian::native == std::endian::little) {
    // Eight bytes at a time: indents vary from line to line, and a loop byte by byte mispredicts its
    // end on most of them.
    constexpr uint64_t kLow = 0x7F7F7F7F7F7F7F7Full, kHigh = ~kLow;
    const auto nonZero = [](uint64_t v) { return (((v & kLow) + kLow) | v) & kHigh; };
    for (; n + 8 <= s.size(); n += 8) {
      uint64_t w;
      std::memcpy(&w, s.data() + n, 8);
      const uint64_t other = nonZero(w ^ 0x2020202020202020ull) & nonZero(w ^ 0x0909090909090909ull);
      if (other) return n + static_cast<size_t>(std::countr_zero(other) / 8);
    }
  }
  while (n < s.size() && IsBlankOrTab(s[n])) ++n;
  return n;
}
// The text without the blanks and tabs at both ends.
inline std::string_view TrimBlanks(std::string_view s) {
  size_t begin = LeadingBlanks(s), end = s.size();
  while (end > begin && IsBlankOrTab(s[end - 1])) --end;
  return s.substr(begin, end - begin);
}

// Takes the word off the front of s when it stands there whole (any case), and the blanks and tabs
// after it. Asked of nearly every statement read, with short words: compared here, letter by letter.
inline bool TakeWord(std::string_view& s, std::string_view word) {
  const size_t n = word.size();
  if (n == 0 || s.size() < n) return false;
  for (size_t i = 0; i < n; ++i)
    if (LCaseChar(s[i]) != LCaseChar(word[i])) return false;
  if (s.size() > n && IsNameChar(s[n])) return false;
  s.remove_prefix(n);
  while (!s.empty() && IsBlankOrTab(s.front())) s.remove_prefix(1);
  return true;
}
// Whether the words (whole, any case, apart by blanks or tabs) open the text: {"Select", "Case"}.
bool StartsWithWords(std::string_view text, std::initializer_list<std::string_view> words);

// A physical line whose text ends in " _" (or is "_") goes on in the next one. Asked of every line
// read.
inline bool IsContinued(std::string_view line) {
  size_t end = line.size();
  while (end > 0 && IsBlankOrTab(line[end - 1])) --end;
  if (end == 0 || line[end - 1] != '_') return false;
  return end == 1 || IsBlankOrTab(line[end - 2]);
}
// A statement (trimmed at its front) that is a comment: it opens with "'" or the word Rem.
bool IsComment(std::string_view statement);

// Where the comment of a line or statement begins (from 0): its first "'" outside a string literal, or
// a Rem that opens a statement; the text's size when it has none.
size_t CommentStart(std::string_view text);
// The text in front of its comment, blanks and tabs trimmed off its end.
std::string_view WithoutComment(std::string_view text);

// Hands each statement of a line (or of a continued statement joined into one line), untrimmed, to
// statement(view): colons outside literals part statements, except the ":=" of a named argument, and
// the comment ends the line. A line of nothing but a comment gives one empty statement.
template <class F>
void ForEachStatement(std::string_view line, F&& statement) {
  const size_t end = CommentStart(line);
  // Most lines hold one statement: no colon, nothing to part.
  if (line.substr(0, end).find(':') == std::string_view::npos) {
    statement(line.substr(0, end));
    return;
  }
  bool inString = false;
  size_t start = 0;
  for (size_t i = 0; i < end; ++i) {
    const char c = line[i];
    if (c == '"') {
      inString = !inString;
    } else if (c == ':' && !inString && (i + 1 >= line.size() || line[i + 1] != '=')) {
      statement(line.substr(start, i - start));
      start = i + 1;
    }
  }
  // The rest after the last colon counts when it holds anything, blanks included.
  if (start < end || start == 0) statement(line.substr(start, end - start));
}

// Physical lines joined into statements as VB reads them: a line that ends in " _" goes on in the
// next, and a comment runs to the end of its statement. Lines are given in order; Add says when one
// ends a statement, whose lines Joined() then holds joined by one blank without their " _" marks and
// trimmed (a statement of one line is the line itself, trimmed, a view of it).
class Joiner {
 public:
  bool Add(std::string_view line);
  std::string_view Joined() const { return joined_.empty() ? single_ : std::string_view(joined_); }
  // The statement is one line: Joined() views the line given, not the joiner's own text.
  bool OneLine() const { return joined_.empty(); }
  // A statement still goes on after the last line given.
  bool Pending() const { return pending_; }
  // Hands the joined text over (to be kept by a reader whose statements are views of it).
  std::string Take();

 private:
  std::string joined_;
  std::string_view single_;
  bool pending_ = false;
};

}  // namespace vb
