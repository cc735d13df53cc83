#include "platform/vb/like.h"

#include <algorithm>
#include <bitset>

#include "platform/vb/error.h"

namespace vb {

namespace {

unsigned char Byte(char c) {
  return static_cast<unsigned char>(c);
}

// A bracket group runs from "[" to the first "]" after it: returns the list between them, "!" removed.
std::string_view ListAt(std::string_view pattern, size_t open, size_t& next, bool& negate) {
  const size_t close = pattern.find(']', open + 1);
  if (close == std::string_view::npos) Raise(errInvalidPatternString);
  std::string_view list = pattern.substr(open + 1, close - open - 1);
  negate = !list.empty() && list.front() == '!';
  if (negate) list.remove_prefix(1);
  next = close + 1;
  return list;
}

// Walks a list's items: single characters and "x-y" ranges; "-" first or last stands for itself.
template <class F>
bool AnyItem(std::string_view list, F&& item) {
  for (size_t i = 0; i < list.size();) {
    if (i + 2 < list.size() && list[i + 1] == '-') {
      if (item(Byte(list[i]), Byte(list[i + 2]))) return true;
      i += 3;
    } else {
      if (item(Byte(list[i]), Byte(list[i]))) return true;
      ++i;
    }
  }
  return false;
}

void Validate(std::string_view pattern) {
  for (size_t p = 0; p < pattern.size();) {
    if (pattern[p] != '[') {
      ++p;
      continue;
    }
    bool negate = false;
    const std::string_view list = ListAt(pattern, p, p, negate);
    AnyItem(list, [](unsigned char lo, unsigned char hi) {
      if (lo > hi) Raise(errInvalidPatternString);
      return false;
    });
  }
}

bool InList(std::string_view list, char c) {
  return AnyItem(list, [b = Byte(c)](unsigned char lo, unsigned char hi) { return lo <= b && b <= hi; });
}

// Matches one character against the single-character element at p; next is the element after it.
bool Step(std::string_view pattern, size_t p, char c, Compare compare, size_t& next) {
  next = p + 1;
  switch (pattern[p]) {
    case '?': return true;
    case '#': return c >= '0' && c <= '9';
    case '[': {
      bool negate = false;
      const std::string_view list = ListAt(pattern, p, next, negate);
      bool in = InList(list, c);
      if (!in && compare == vbTextCompare) in = InList(list, LCaseChar(c)) || InList(list, UCaseChar(c));
      return in != negate;
    }
    default: return compare == vbBinaryCompare ? pattern[p] == c : LCaseChar(pattern[p]) == LCaseChar(c);
  }
}

// The characters the list at p matches, for skipping ahead after a "*".
std::bitset<256> ListSet(std::string_view pattern, size_t p, Compare compare) {
  std::bitset<256> set;
  bool negate = false;
  AnyItem(ListAt(pattern, p, p, negate), [&](unsigned char lo, unsigned char hi) {
    for (unsigned c = lo; c <= hi; ++c) set.set(c);
    return false;
  });
  if (compare == vbTextCompare) {
    const std::bitset<256> exact = set;
    for (size_t c = 0; c < 256; ++c)
      if (exact[c]) set.set(Byte(LCaseChar(static_cast<char>(c)))).set(Byte(UCaseChar(static_cast<char>(c))));
  }
  return negate ? ~set : set;
}

bool EmptyList(std::string_view pattern, size_t p) {
  return pattern.substr(p, 2) == "[]";
}

}  // namespace

bool Like(std::string_view text, std::string_view pattern, Compare compare) {
  Validate(pattern);
  // Every element but "*" takes exactly one character, so retrying from the last "*" is enough and
  // the match stays linear in practice (text length times pattern length at worst).
  constexpr size_t kNone = std::string_view::npos;
  size_t t = 0, p = 0, star_p = kNone, star_t = 0;
  std::bitset<256> list;  // what the list after the last "*" matches
  size_t list_at = kNone;
  // After a "*", moves on to the next place where the character or list after it can match.
  auto next_candidate = [&] {
    const char c = pattern[star_p];
    if (c == '[' && !EmptyList(pattern, star_p)) {
      if (list_at != star_p) list = ListSet(pattern, list_at = star_p, compare);
      while (star_t < text.size() && !list[Byte(text[star_t])]) ++star_t;
    } else if (c == '?' || c == '#' || c == '[' || c == '*') {
      return;
    } else if (compare == vbBinaryCompare) {
      star_t = std::min(text.find(c, star_t), text.size());
    } else {
      while (star_t < text.size() && LCaseChar(text[star_t]) != LCaseChar(c)) ++star_t;
    }
    t = star_t;
  };
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star_p = ++p;
      star_t = t;
      if (star_p == pattern.size()) return true;  // a final "*" takes the rest
      next_candidate();
      continue;
    }
    if (p < pattern.size() && EmptyList(pattern, p)) {
      p += 2;
      continue;
    }
    size_t next = 0;
    if (p < pattern.size() && Step(pattern, p, text[t], compare, next)) {
      p = next;
      ++t;
      continue;
    }
    if (star_p == kNone) return false;
    p = star_p;
    t = ++star_t;
    next_candidate();
  }
  while (p < pattern.size() && (pattern[p] == '*' || EmptyList(pattern, p))) p += pattern[p] == '*' ? 1 : 2;
  return p == pattern.size();
}

}  // namespace vb
