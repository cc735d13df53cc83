/*
 * Checks the Like operator: each pattern element on its own and combined, malformed patterns, and
 * the running time with many stars. Every table row is matched twice, once with the default binary
 * compare and once with vbTextCompare, so a row shows where the two part.
 */
#include "platform/vb/like.h"

#include <gtest/gtest.h>

#include "platform/vb/error.h"

namespace vb {
namespace {

TEST(Like, EachElementOfThePattern) {
  struct Case {
    const char* text;
    const char* pattern;
    bool binary;  // result with binary compare
    bool text_compare;
  } cases[] = {
      {"abc", "abc", true, true},
      {"abc", "ab", false, false},  // the whole text must match
      {"abc", "ABC", false, true},
      {"abc", "a?c", true, true},
      {"ac", "a?c", false, false},
      {"", "*", true, true},
      {"abc", "a*", true, true},
      {"abc", "*c", true, true},
      {"abcbc", "*bc", true, true},
      {"aXbXc", "a*b*c", true, true},
      {"ab", "a*b*c", false, false},
      {"a1", "a#", true, true},
      {"ab", "a#", false, false},
      {"b", "[abc]", true, true},
      {"d", "[abc]", false, false},
      {"B", "[abc]", false, true},
      {"d", "[!abc]", true, true},
      {"a", "[!abc]", false, false},
      {"A", "[!abc]", true, false},
      {"m", "[a-z]", true, true},
      {"M", "[a-z]", false, true},
      {"5", "[a-z0-9]", true, true},
      {"-", "[a-z]", false, false},
      {"-", "[-a]", true, true},  // "-" first or last stands for itself
      {"-", "[a-]", true, true},
      {"[", "[[]", true, true},  // literal "[" and "*" through brackets
      {"a*", "a[*]", true, true},
      {"ab", "a[*]", false, false},
      {"?#", "[?][#]", true, true},
      {"x]", "x]", true, true},                 // "]" outside a group is literal
      {"\xC9t\xE9", "\xE9T\xC9", false, true},  // accented letters fold in text compare
      {"a line", "*[L]ine", false, true},       // after "*" the matcher skips ahead to candidates
      {"xe", "*E", false, true},
      {"ab9", "*[0-9]", true, true},
      {"aab", "*[!a]", true, true},
      {"aaa", "*[!a]", false, false},
      {"Sub Main()", "*Sub *", true, true},
      {"    End Sub", "*End *", true, true},
      {"'Label:", "[!']*:", false, false},
      {"Label:", "[!']*:", true, true},
  };
  // Case folding also reaches sets and ranges: "A" is outside "[abc]" in binary compare, so
  // "[!abc]" matches it, but in text compare it counts as "a" and the match fails.
  for (const auto& c : cases) {
    EXPECT_EQ(Like(c.text, c.pattern), c.binary) << c.text << " Like " << c.pattern;
    EXPECT_EQ(Like(c.text, c.pattern, vbTextCompare), c.text_compare) << c.text << " Like " << c.pattern;
  }
}

TEST(Like, BadPatternsRaise93) {
  // Two groups that are never closed and a range that runs backwards. With "a[" the text is
  // already used up when the bracket is reached, and the error must still come.
  for (const char* pattern : {"[abc", "a[", "[z-a]"}) {
    try {
      Like("a", pattern);
      // Reached only if Like returns without raising, which would otherwise let the test pass.
      ADD_FAILURE() << pattern;
    } catch (const Error& e) {
      EXPECT_EQ(e.Number(), errInvalidPatternString) << pattern;
    }
  }
}

TEST(Like, ManyStarsStayFast) {
  // A backtracking matcher would take exponential time here.
  const std::string text(2000, 'a');
  // The text holds no "b", so the failure shows only at the last element, the worst case for a
  // matcher that retries each star. The second call proves the same pattern can match.
  EXPECT_FALSE(Like(text, "*a*a*a*a*a*a*a*a*a*a*b"));
  EXPECT_TRUE(Like(text + "b", "*a*a*a*a*a*a*a*a*a*a*b"));
}

}  // namespace
}  // namespace vb
