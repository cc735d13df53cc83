/*
 * Carries out VB's string functions on one-byte Windows-1252 text and converts that text to and
 * from UTF-8 and UTF-16. Positions come in counted from 1 and become offsets from 0 once the
 * arguments are checked; bad ones raise errInvalidCall. A found offset goes back plus 1, so 0 is
 * free to mean not found. Whatever ignores case rests on one table of lower-case bytes, so
 * searching, comparing and hashing agree. Folding keeps a text's length, which lets an offset
 * found in a folded copy index the original.
 */
#include "platform/vb/text.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/vb/error.h"

namespace vb {

namespace {

// A negative number would turn into a huge size, so callers rule it out before converting.
size_t Size(int32_t n) {
  return static_cast<size_t>(n);
}
int32_t Int(size_t n) {
  return static_cast<int32_t>(n);
}
unsigned char Byte(char c) {
  return static_cast<unsigned char>(c);
}

// Starts with each byte mapped to itself, then changes one side of each pair: in the lower-case
// table 0xC0 gives 0xE0, and 0xE0 stays. 0xD7 and 0xF7, the multiplication and division signs, are
// no pair and keep their values.
constexpr std::array<char, 256> MakeTable(bool lower) {
  std::array<char, 256> t{};
  for (int i = 0; i < 256; ++i) t[static_cast<size_t>(i)] = static_cast<char>(i);
  auto pair = [&](int upper, int low) {
    if (lower)
      t[static_cast<size_t>(upper)] = static_cast<char>(low);
    else
      t[static_cast<size_t>(low)] = static_cast<char>(upper);
  };
  for (int c = 'A'; c <= 'Z'; ++c) pair(c, c + 32);
  for (int c = 0xC0; c <= 0xDE; ++c)
    if (c != 0xD7) pair(c, c + 32);
  pair(0x8A, 0x9A);  // S caron
  pair(0x8C, 0x9C);  // OE
  pair(0x8E, 0x9E);  // Z caron
  pair(0x9F, 0xFF);  // Y diaeresis
  return t;
}

}  // namespace

// Filled at compile time, so code that runs while other globals are still being built can already
// fold case.
constinit const std::array<char, 256> kLowerCaseTable = MakeTable(true);
constinit const std::array<char, 256> kUpperCaseTable = MakeTable(false);

namespace {

// Both pointers need n readable bytes, which callers ensure by comparing lengths first. With n at
// 0 the answer is true, as for what follows the first character of a one-character needle.
bool SameText(const char* a, const char* b, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (LCaseChar(a[i]) != LCaseChar(b[i])) return false;
  return true;
}

// The code points of Windows-1252's 0x80..0x9F; the five unused bytes map to themselves.
constexpr std::array<char32_t, 32> kHigh = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                            0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t CodePoint(char ch) {
  unsigned char b = static_cast<unsigned char>(ch);
  // Only 0x80 to 0x9F differ from their code points: 0x80 is entry 0, 0x20AC, while 0xE9 stays
  // 0xE9.
  return b >= 0x80 && b <= 0x9F ? kHigh[b - 0x80u] : b;
}

// The byte of a code point; "?" for one Windows-1252 lacks.
char AnsiOf(char32_t cp) {
  // Code points 0x80 to 0x9F must not pass here: as bytes they mean other characters. They go to
  // the table, which holds just the five that map to themselves, so 0x81 is kept and 0x85 becomes
  // "?".
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
  auto it = std::find(kHigh.begin(), kHigh.end(), cp);
  return it == kHigh.end() ? '?' : static_cast<char>(0x80 + (it - kHigh.begin()));
}

// Text compares match without copying either string: the scanners search every line this way.
size_t Find(std::string_view hay, std::string_view needle, size_t from, Compare compare) {
  if (compare == vbBinaryCompare) return hay.find(needle, from);
  // The lengths are compared first because the subtraction would wrap round for a needle longer
  // than the text.
  if (needle.size() > hay.size() || from > hay.size() - needle.size())
    return needle.empty() && from <= hay.size() ? from : std::string_view::npos;
  if (needle.empty()) return from;
  const char first = LCaseChar(needle[0]);
  const size_t last = hay.size() - needle.size();
  // A first character without case is looked for as a byte.
  if (!IsCharAlpha(first)) {
    // Such a byte folds to itself, so the raw search misses no match; the bound on i keeps
    // SameText inside the text.
    for (size_t i = hay.find(first, from); i != std::string_view::npos && i <= last;
         i = hay.find(first, i + 1))
      if (SameText(hay.data() + i + 1, needle.data() + 1, needle.size() - 1)) return i;
    return std::string_view::npos;
  }
  for (size_t i = from; i <= last; ++i)
    if (LCaseChar(hay[i]) == first && SameText(hay.data() + i + 1, needle.data() + 1, needle.size() - 1))
      return i;
  return std::string_view::npos;
}

size_t FindRev(std::string_view hay, std::string_view needle, size_t from, Compare compare) {
  if (compare == vbBinaryCompare) return hay.rfind(needle, from);
  if (needle.size() > hay.size()) return std::string_view::npos;
  // Starts one above the first offset to try, as i is lowered after the test and before the body.
  // Offset 0 is thus still tried, and the unsigned counter ends the loop without being used again.
  for (size_t i = std::min(from, hay.size() - needle.size()) + 1; i-- > 0;)
    if (SameText(hay.data() + i, needle.data(), needle.size())) return i;
  return std::string_view::npos;
}

}  // namespace

int32_t Len(std::string_view s) {
  return Int(s.size());
}

std::string Mid(std::string_view s, int32_t start) {
  if (start < 1) Raise(errInvalidCall);
  // A start past the end is no error here: Mid("abc", 4) is empty, and Mid("abc", 2) takes from
  // offset 1, "bc".
  if (Size(start) > s.size()) return {};
  return std::string(s.substr(Size(start) - 1));
}

std::string Mid(std::string_view s, int32_t start, int32_t length) {
  if (start < 1 || length < 0) Raise(errInvalidCall);
  if (Size(start) > s.size()) return {};
  return std::string(s.substr(Size(start) - 1, Size(length)));
}

void MidAssign(std::string& target, int32_t start, std::string_view replacement) {
  MidAssign(target, start, Len(replacement), replacement);
}

void MidAssign(std::string& target, int32_t start, int32_t length, std::string_view replacement) {
  // Unlike Mid, a start past the end raises, so an empty target raises for any start.
  if (start < 1 || length < 0 || Size(start) > target.size()) Raise(errInvalidCall);
  // The shortest of the three wins, which keeps the target's length: "WXYZ" put into "abcdef" at 5
  // with length 4 has room for 2, giving "abcdWX".
  size_t n = std::min({Size(length), replacement.size(), target.size() - (Size(start) - 1)});
  target.replace(Size(start) - 1, n, replacement.substr(0, n));
}

std::string Left(std::string_view s, int32_t length) {
  if (length < 0) Raise(errInvalidCall);
  return std::string(s.substr(0, Size(length)));
}

std::string Right(std::string_view s, int32_t length) {
  if (length < 0) Raise(errInvalidCall);
  size_t n = std::min(s.size(), Size(length));
  return std::string(s.substr(s.size() - n));
}

int32_t InStr(std::string_view s1, std::string_view s2, Compare compare) {
  return InStr(1, s1, s2, compare);
}

int32_t InStr(int32_t start, std::string_view s1, std::string_view s2, Compare compare) {
  if (start < 1) Raise(errInvalidCall);
  // Tested before the empty s2, so an empty text gives 0 even when an empty text is looked for.
  if (s1.empty() || Size(start) > s1.size()) return 0;
  if (s2.empty()) return start;
  size_t at = Find(s1, s2, Size(start) - 1, compare);
  return at == std::string_view::npos ? 0 : Int(at) + 1;
}

// The whole match must lie within the first start characters, hence the offset start less the
// length of s2. Looking for "bc" in "abcabc" from 4 begins at offset 2 and finds offset 1, so the
// result is 2; the later "bc" reaches past 4.
int32_t InStrRev(std::string_view s1, std::string_view s2, int32_t start, Compare compare) {
  if (start == 0 || start < -1) Raise(errInvalidCall);
  if (s1.empty()) return 0;
  if (start == -1) start = Len(s1);
  if (Size(start) > s1.size()) return 0;
  if (s2.empty()) return start;
  if (s2.size() > Size(start)) return 0;
  size_t at = FindRev(s1, s2, Size(start) - s2.size(), compare);
  return at == std::string_view::npos ? 0 : Int(at) + 1;
}

// Text before start is dropped, not copied. Matches are looked for in hay, folded for a text
// compare, but the pieces between them are cut from rest, so their case survives.
std::string Replace(std::string_view expression, std::string_view find, std::string_view replacement,
                    int32_t start, int32_t count, Compare compare) {
  if (start < 1 || count < -1) Raise(errInvalidCall);
  if (Size(start) > expression.size()) return {};
  std::string_view rest = expression.substr(Size(start) - 1);
  if (find.empty() || count == 0) return std::string(rest);
  std::string folded_rest, folded_find;
  std::string_view hay = rest, needle = find;
  if (compare == vbTextCompare) {
    folded_rest = LCase(rest);
    folded_find = LCase(find);
    hay = folded_rest;
    needle = folded_find;
  }
  // Counted first, so a long replacement (a page's body put into its template) is copied once.
  size_t matches = 0;
  // Counts by the same steps as the copying below: past each match, so none overlap, and up to
  // count. For "aXbXc" with "X" made "--" once, that is 1 match and 5 - 1 + 2 = 6 bytes.
  for (size_t at = hay.find(needle); at != std::string_view::npos && (count == -1 || Size(count) > matches);
       at = hay.find(needle, at + needle.size()))
    ++matches;
  std::string out;
  out.reserve(rest.size() - matches * needle.size() + matches * replacement.size());
  size_t pos = 0;
  for (int32_t done = 0; count == -1 || done < count; ++done) {
    size_t at = hay.find(needle, pos);
    if (at == std::string_view::npos) break;
    out.append(rest.substr(pos, at - pos));
    out.append(replacement);
    pos = at + needle.size();
  }
  out.append(rest.substr(pos));
  return out;
}

std::vector<std::string> Split(std::string_view expression, std::string_view delimiter, int32_t limit,
                               Compare compare) {
  if (limit < -1) Raise(errInvalidCall);
  std::vector<std::string> items;
  if (expression.empty() || limit == 0) return items;
  if (delimiter.empty() || limit == 1) {
    items.emplace_back(expression);
    return items;
  }
  std::string folded_expr, folded_delim;
  std::string_view hay = expression, needle = delimiter;
  if (compare == vbTextCompare) {
    folded_expr = LCase(expression);
    folded_delim = LCase(delimiter);
    hay = folded_expr;
    needle = folded_delim;
  }
  size_t pos = 0;
  // Stops one item short of the limit, as the remainder is added after the loop, uncut: "a,b,c"
  // with limit 2 gives "a" and "b,c". A delimiter at the very end leaves an empty last item.
  while (limit == -1 || Int(items.size()) < limit - 1) {
    size_t at = hay.find(needle, pos);
    if (at == std::string_view::npos) break;
    items.emplace_back(expression.substr(pos, at - pos));
    pos = at + needle.size();
  }
  items.emplace_back(expression.substr(pos));
  return items;
}

std::string Join(const std::vector<std::string>& items, std::string_view delimiter) {
  std::string out;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i) out.append(delimiter);
    out.append(items[i]);
  }
  return out;
}

std::string LTrim(std::string_view s) {
  size_t b = s.find_first_not_of(' ');
  return b == std::string_view::npos ? std::string() : std::string(s.substr(b));
}

std::string RTrim(std::string_view s) {
  size_t e = s.find_last_not_of(' ');
  return e == std::string_view::npos ? std::string() : std::string(s.substr(0, e + 1));
}

std::string Trim(std::string_view s) {
  size_t b = s.find_first_not_of(' ');
  // With only blanks there is nothing to cut; past this test the search from the end is sure to
  // find a character.
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(' ');
  return std::string(s.substr(b, e - b + 1));
}

std::string LCase(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = LCaseChar(c);
  return out;
}

std::string UCase(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = UCaseChar(c);
  return out;
}

int32_t StrComp(std::string_view a, std::string_view b, Compare compare) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    // Compared as unsigned bytes, since a signed char would sort 0xE9 below "a". When one text
    // begins the other, the shorter comes first.
    unsigned char x = Byte(a[i]), y = Byte(b[i]);
    if (compare == vbTextCompare) {
      x = Byte(LCaseChar(a[i]));
      y = Byte(LCaseChar(b[i]));
    }
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

bool TextEquals(std::string_view a, std::string_view b) {
  // Equal lengths are a precondition of SameText; the plain compare before it spares identical
  // texts the folding.
  return a.size() == b.size() && (a == b || SameText(a.data(), b.data(), a.size()));
}

size_t TextHash(std::string_view s) noexcept {
  // Eight folded bytes at a time: keys are long paths, looked up on every add.
  constexpr uint64_t kHighBits = 0x8080808080808080ull;
  constexpr uint64_t kMul = 0x9E3779B97F4A7C15ull;
  uint64_t h = s.size() * kMul;
  size_t i = 0;
  for (; i + 8 <= s.size(); i += 8) {
    uint64_t w;
    std::memcpy(&w, s.data() + i, 8);
    // One byte from 0x80 up sends all eight through the table. Both ways must fold alike, or texts
    // equal without case would hash apart.
    if (w & kHighBits) {
      unsigned char folded[8];
      for (size_t k = 0; k < 8; ++k) folded[k] = Byte(LCaseChar(s[i + k]));
      std::memcpy(&w, folded, 8);
    } else {
      // Every byte below 0x80: set 0x20 in those from 'A' to 'Z', no carry crossing a byte.
      const uint64_t atLeastA = w + 0x3F3F3F3F3F3F3F3Full;
      const uint64_t aboveZ = w + 0x2525252525252525ull;
      // The high bit ends up set in atLeastA from "A" on (0x41 + 0x3F = 0x80) and in aboveZ from
      // "[" on (0x5B + 0x25 = 0x80). Where only the first is set, shifting 0x80 right by 2 gives
      // 0x20, and 0x41 becomes 0x61.
      w |= (atLeastA & ~aboveZ & kHighBits) >> 2;
    }
    h = (h ^ w) * kMul;
    h ^= h >> 29;
  }
  for (; i < s.size(); ++i) h = (h ^ Byte(LCaseChar(s[i]))) * kMul;
  // Mixes the upper half into the lower, so a table that uses just the low bits still depends on
  // the whole hash.
  return static_cast<size_t>(h ^ (h >> 32));
}

std::string Space(int32_t count) {
  if (count < 0) Raise(errInvalidCall);
  return std::string(Size(count), ' ');
}

std::string String(int32_t count, char c) {
  if (count < 0) Raise(errInvalidCall);
  return std::string(Size(count), c);
}

std::string String(int32_t count, std::string_view s) {
  if (s.empty()) Raise(errInvalidCall);
  return String(count, s[0]);
}

std::string Chr(int32_t code) {
  if (code < 0 || code > 255) Raise(errInvalidCall);
  return std::string(1, static_cast<char>(code));
}

int32_t Asc(std::string_view s) {
  if (s.empty()) Raise(errInvalidCall);
  // Through an unsigned byte, so 0xE9 gives 233 and not a negative number.
  return Byte(s[0]);
}

std::string StrReverse(std::string_view s) {
  return std::string(s.rbegin(), s.rend());
}

bool IsCharAlpha(char c) {
  unsigned char b = Byte(c);
  if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z')) return true;
  switch (b) {
    case 0x83:
    case 0x8A:
    case 0x8C:
    case 0x8E:
    case 0x9A:
    case 0x9C:
    case 0x9E:
    case 0x9F:
    case 0xAA:
    case 0xB5:
    case 0xBA: return true;
    // Includes 0xDF, a letter the case tables leave as it is.
    default: return b >= 0xC0 && b != 0xD7 && b != 0xF7;
  }
}

bool IsCharAlphaNumeric(char c) {
  return (c >= '0' && c <= '9') || IsCharAlpha(c);
}

std::string ToUtf8(std::string_view ansi) {
  std::string out;
  out.reserve(ansi.size());
  for (char ch : ansi) {
    char32_t cp = CodePoint(ch);
    // No code point here exceeds 0xFFFF, so three bytes are the most needed: 0x80 is 0x20AC and
    // becomes E2 82 AC.
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

std::string FromUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    unsigned char b = Byte(utf8[i]);
    char32_t cp;
    size_t extra;
    if (b < 0x80) {
      cp = b;
      extra = 0;
    } else if ((b & 0xE0) == 0xC0) {
      cp = b & 0x1F;
      extra = 1;
    } else if ((b & 0xF0) == 0xE0) {
      cp = b & 0x0F;
      extra = 2;
    } else if ((b & 0xF8) == 0xF0) {
      cp = b & 0x07;
      extra = 3;
    } else {
      out.push_back('?');
      ++i;
      continue;
    }
    bool ok = true;
    for (size_t k = 1; ok && k <= extra; ++k) {
      if (i + k >= utf8.size() || (Byte(utf8[i + k]) & 0xC0) != 0x80) {
        ok = false;
      } else {
        cp = (cp << 6) | (Byte(utf8[i + k]) & 0x3F);
      }
    }
    if (!ok) {
      out.push_back('?');
      ++i;
      continue;
    }
    i += extra + 1;
    out.push_back(AnsiOf(cp));
  }
  return out;
}

std::u16string ToUtf16(std::string_view ansi) {
  std::u16string out;
  out.reserve(ansi.size());
  // Each code point fits one unit, so the result has as many units as the text has bytes.
  for (char ch : ansi) out.push_back(static_cast<char16_t>(CodePoint(ch)));
  return out;
}

std::string FromUtf16(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (size_t i = 0; i < utf16.size(); ++i) {
    char32_t cp = utf16[i];
    // A surrogate pair is one character, and none of Windows-1252's.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
        utf16[i + 1] <= 0xDFFF)
      ++i;
    // For a pair cp still holds the first half, which the table lacks, so the two units give one
    // "?"; a lone half gives one too.
    out.push_back(AnsiOf(cp));
  }
  return out;
}

}  // namespace vb
