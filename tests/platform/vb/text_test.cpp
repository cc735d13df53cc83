/*
 * Checks the VB string functions: trimming, cutting, searching, splitting, replacing, case,
 * hashing and conversion to and from UTF-8. Strings hold one byte per character in Windows-1252,
 * so accented letters appear as escapes such as \xE9, and positions count from 1. Searching,
 * comparing and hashing without case all rest on the same folding, and several tests check that
 * they agree on it.
 */
#include "platform/vb/text.h"

#include <gtest/gtest.h>

#include "platform/vb/error.h"

namespace vb {
namespace {

TEST(Text, TrimRemovesBlanksOnly) {
  EXPECT_EQ(Trim("  a b  "), "a b");
  // Only the space character is trimmed: a tab at the end stops it, and the spaces behind the tab
  // stay.
  EXPECT_EQ(Trim("\t a \t"), "\t a \t");
  EXPECT_EQ(LTrim("  \ta "), "\ta ");
  EXPECT_EQ(RTrim(" a\r\n  "), " a\r\n");
  EXPECT_EQ(Trim("    "), "");
}

TEST(Text, MidLeftRight) {
  EXPECT_EQ(Mid("abcdef", 2, 3), "bcd");
  EXPECT_EQ(Mid("abcdef", 5), "ef");
  // A start past the end gives an empty text and a length too long is cut, but start 0 or a
  // negative length raises an error.
  EXPECT_EQ(Mid("abc", 9), "");
  EXPECT_EQ(Mid("abc", 2, 99), "bc");
  EXPECT_THROW(Mid("abc", 0), Error);
  EXPECT_THROW(Mid("abc", 1, -1), Error);
  EXPECT_EQ(Left("abc", 0), "");
  EXPECT_EQ(Left("abc", 5), "abc");
  EXPECT_EQ(Right("abc", 2), "bc");
  EXPECT_EQ(Right("abc", 7), "abc");
  std::string s = "abcdef";
  // MidAssign overwrites in place and keeps the length: from position 5 of 6 only "XY" fits. With
  // a length of 1, only the "Q" of "QRS" is written.
  MidAssign(s, 5, "XYZ");
  EXPECT_EQ(s, "abcdXY");
  MidAssign(s, 1, 1, "QRS");
  EXPECT_EQ(s, "QbcdXY");
}

TEST(Text, InStrBinaryAndText) {
  struct Case {
    int32_t start;
    const char* s1;
    const char* s2;
    Compare compare;
    int32_t expected;
  } cases[] = {
      {1, "abcabc", "bc", vbBinaryCompare, 2},
      {3, "abcabc", "bc", vbBinaryCompare, 5},
      {1, "abc", "B", vbBinaryCompare, 0},
      {1, "abc", "B", vbTextCompare, 2},
      {1, "", "a", vbBinaryCompare, 0},
      {2, "abc", "", vbBinaryCompare, 2},
      {4, "abc", "", vbBinaryCompare, 0},
      // Accented letters fold in text compare: "É" (C9) matches "é" (E9).
      {1, "caf\xC9 au lait", "\xE9", vbTextCompare, 4},
      {1, "caf\xC9", "\xE9", vbBinaryCompare, 0},
      {1, "\x8A\x9A", "\x9A\x9A", vbTextCompare, 1},
      // A partial match does not hide the one that starts inside it; the end and the start count.
      {1, "aaaB", "AAb", vbTextCompare, 2},
      {3, "abcABC", "bc", vbTextCompare, 5},
      {5, "abcABC", "BCD", vbTextCompare, 0},
      {1, "x<Cursor>", "<cursor>", vbTextCompare, 2},
      // A first character without case is looked for as it stands; the rest still folds.
      {1, "<a <CURSOR> <cursor>", "<cursor>", vbTextCompare, 4},
      {5, "<a <CURSOR> <cursor>", "<cursor>", vbTextCompare, 13},
      {1, "1x 1X", "1X", vbTextCompare, 1},
      {1, "<cursor", "<cursor>", vbTextCompare, 0},
  };
  // The result counts from the beginning of the text, not from start: searching "abcabc" from 3
  // gives 5. An empty search text is found at start itself, unless start is past the end.
  for (const auto& c : cases)
    EXPECT_EQ(InStr(c.start, c.s1, c.s2, c.compare), c.expected) << c.s1 << " / " << c.s2;
  EXPECT_THROW(InStr(0, "a", "a"), Error);
  EXPECT_EQ(InStrRev("abcabc", "bc"), 5);
  // The match has to end at or before position 5; the "bc" at 5 would end at 6, so the one at 2 is
  // found.
  EXPECT_EQ(InStrRev("abcabc", "bc", 5), 2);
  EXPECT_EQ(InStrRev("abcabc", "BC", -1, vbTextCompare), 5);
  EXPECT_EQ(InStrRev("abc", "x"), 0);
  // That shortcut holds only while no other character folds to one that is no letter.
  for (int c = 0; c < 256; ++c) {
    // If a capital folded to a non-letter, a search for that character as it stands would miss the
    // capital.
    const char folded = LCaseChar(static_cast<char>(c));
    if (!IsCharAlpha(folded)) {
      EXPECT_EQ(folded, static_cast<char>(c)) << "character " << c;
    }
  }
}

TEST(Text, SplitAndJoinEdges) {
  // An empty text splits into no parts at all, while an empty separator leaves a text that is not
  // empty as one part.
  EXPECT_TRUE(Split("").empty());
  EXPECT_TRUE(Split("", ",").empty());
  EXPECT_EQ(Split("a,b", ""), (std::vector<std::string>{"a,b"}));
  EXPECT_EQ(Split("a,,b,", ","), (std::vector<std::string>{"a", "", "b", ""}));
  // With a limit of 2 the last part takes the rest, separators included.
  EXPECT_EQ(Split("a,b,c", ",", 2), (std::vector<std::string>{"a", "b,c"}));
  EXPECT_EQ(Split("aXbxc", "x", -1, vbTextCompare), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(Join({}, ","), "");
  EXPECT_EQ(Join({"a", "b"}, ""), "ab");
  EXPECT_EQ(Join({"a", "", "b"}, ", "), "a, , b");
}

TEST(Text, ReplaceStartsAtStart) {
  EXPECT_EQ(Replace("aXbXc", "X", "-"), "a-b-c");
  EXPECT_EQ(Replace("aXbXc", "x", "-", 1, -1, vbTextCompare), "a-b-c");
  // The result begins at start, so the "aX" before position 3 is gone; a start past the end leaves
  // nothing.
  EXPECT_EQ(Replace("aXbXc", "X", "-", 3), "b-c");
  EXPECT_EQ(Replace("aXbXc", "X", "-", 1, 1), "a-bXc");
  EXPECT_EQ(Replace("abc", "", "-"), "abc");
  EXPECT_EQ(Replace("abc", "b", "", 9), "");
}

TEST(Text, CaseAndCompare) {
  // Case pairs are not a fixed distance apart: \xC0 and \xE0 differ by 32, \x8A and \x9A by 16,
  // \x9F and \xFF by 96. \xD7 has no case and stays.
  EXPECT_EQ(LCase("AbC\xC0\xDE\xD7\x8A\x9F"), "abc\xE0\xFE\xD7\x9A\xFF");
  EXPECT_EQ(UCase("abc\xE0\xFF\xDF\xF7"), "ABC\xC0\x9F\xDF\xF7");
  EXPECT_EQ(StrComp("ABCD", "abcd", vbTextCompare), 0);
  EXPECT_EQ(StrComp("ABCD", "abcd"), -1);
  EXPECT_EQ(StrComp("abcd", "ABCD"), 1);
  EXPECT_EQ(StrComp("ab", "abc"), -1);
}

// Keyed tables look keys up as given: texts equal without case must hash alike, in every position of
// a word the hash folds eight bytes at a time, for every byte value.
TEST(Text, TextHashAgreesWithTextEquals) {
  for (int c = 0; c < 256; ++c) {
    // 17 bytes make two words of eight and one byte left over; the positions cover both words,
    // their edges and the rest.
    for (size_t at : {0, 5, 7, 8, 12, 16}) {
      std::string a(17, 'x');
      a[at] = static_cast<char>(c);
      for (const std::string& b : {LCase(a), UCase(a)}) {
        // Comes first because equal hashes are owed only to texts that compare equal.
        ASSERT_TRUE(TextEquals(a, b));
        EXPECT_EQ(TextHash(a), TextHash(b)) << "byte " << c << " at " << at;
      }
    }
  }
  EXPECT_EQ(TextHash("C:\\Quillo\\Fragments\\Loops\\For Next.bas"),
            TextHash("c:\\quillo\\fragments\\loops\\for next.BAS"));
  EXPECT_NE(TextHash("Loops\\A.bas"), TextHash("Loops\\B.bas"));
  // The length is given because a plain literal would end at the zero byte. A hash that only
  // padded the last word with zeros could not tell these two apart.
  EXPECT_NE(TextHash("abcdefgh"), TextHash(std::string_view("abcdefgh\0", 9)));
}

TEST(Text, CharactersAndClasses) {
  EXPECT_EQ(Chr(65), "A");
  EXPECT_THROW(Chr(256), Error);
  // The code is 233, not the negative number a signed char would give.
  EXPECT_EQ(Asc("\xE9"), 0xE9);
  EXPECT_THROW(Asc(""), Error);
  EXPECT_EQ(Space(3), "   ");
  EXPECT_EQ(String(3, "xyz"), "xxx");
  EXPECT_TRUE(IsCharAlpha('\xE9'));
  // The multiplication sign lies in the middle of the accented letters, so a plain range test
  // would take it for one.
  EXPECT_FALSE(IsCharAlpha('\xD7'));
  EXPECT_FALSE(IsCharAlpha('_'));
  EXPECT_TRUE(IsCharAlphaNumeric('7'));
  EXPECT_FALSE(IsCharAlphaNumeric(' '));
}

TEST(Text, Utf8RoundTrip) {
  std::string ansi = "caf\xE9 \x80 \x93q\x94";
  EXPECT_EQ(ToUtf8(ansi), "caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x9Cq\xE2\x80\x9D");
  // Each byte used here has a Unicode character of its own, so nothing is lost on the way back.
  EXPECT_EQ(FromUtf8(ToUtf8(ansi)), ansi);
  // A character that cannot be represented becomes one "?", not one for each of its three bytes.
  EXPECT_EQ(FromUtf8("\xE4\xB8\xAD"), "?");  // not in Windows-1252
  EXPECT_EQ(FromUtf8("\xC3"), "?");          // cut short
}

}  // namespace
}  // namespace vb
