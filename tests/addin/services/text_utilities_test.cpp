/*
 * Runs the string helpers over fixed inputs and expected results, then the file helpers in a
 * sandbox. Tests on FileHelpers create their own files under its root before asking about them,
 * while the string tests need no set-up and share no state.
 */
#include "addin/services/text_utilities.h"

#include <gtest/gtest.h>

#include <string>

#include "addin/services/file_utilities.h"
#include "platform/win/userfolders.h"
#include "tests/support/support.h"

namespace {

TEST(IsTrueString, TheFourWordsInAnyCaseAndNothingElse) {
  struct Case {
    const char* text;
    // Result with the second argument false, then true: a match gives -1, Visual Basic's True, or
    // 1, the value of a ticked check box.
    int16_t plain, checked;
  } cases[] = {
      {"true", -1, 1}, {"TRUE", -1, 1}, {"Yes", -1, 1}, {"-1", -1, 1}, {"1", -1, 1},    {" true", 0, 0},
      {"yes ", 0, 0},  {"2", 0, 0},     {"0", 0, 0},    {"", 0, 0},    {"False", 0, 0}, {"y", 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(basGlobal::IsTrueString(c.text, false), c.plain) << c.text;
    EXPECT_EQ(basGlobal::IsTrueString(c.text, true), c.checked) << c.text;
  }
}

TEST(StrTrimChars, LineBreaksAndBackslashes) {
  const std::string crlf = "\r\n";
  struct Case {
    std::string s, token;
    // The rows fix the meaning: 0 trims the front, 2 the back, 1 both. Whole tokens go repeatedly,
    // so two leading line breaks both vanish.
    int32_t mode;
    std::string out;
  } cases[] = {
      {"\r\n\r\nab\r\n", crlf, 1, "ab"},
      {"\r\n\r\n", crlf, 1, "\r\n\r\n"},  // tokens only: unchanged
      {"\r\nx", crlf, 1, "x"},
      {"ab\r", crlf, 2, "ab\r"},  // a piece only partly the token stays
      {"\r\nab\r\n", crlf, 0, "ab\r\n"},
      {"\r\nab\r\n", crlf, 2, "\r\nab"},
      {"\\\\srv\\x\\\\", "\\", 1, "srv\\x"},
      {"abc", "", 1, "abc"},
  };
  for (const auto& c : cases) EXPECT_EQ(basGlobal::StrTrimChars(c.s, c.token, c.mode), c.out) << c.s;
}

TEST(CharsNotIn, KeepsOrderAndRepetitions) {
  EXPECT_EQ(basGlobal::CharsNotIn("a-b--c d", "- "), "abcd");
  EXPECT_EQ(basGlobal::CharsNotIn("aab", ""), "aab");
  EXPECT_EQ(basGlobal::CharsNotIn("", "x"), "");
}

TEST(PathWithSlash, TrimsAndEndsInOneBackslash) {
  EXPECT_EQ(basGlobal::PathWithSlash(""), "\\");
  EXPECT_EQ(basGlobal::PathWithSlash("  C:\\a  "), "C:\\a\\");
  // The blank after the backslash must go first; otherwise the existing backslash would be missed
  // and doubled.
  EXPECT_EQ(basGlobal::PathWithSlash("C:\\a\\ "), "C:\\a\\");
}

class FileHelpers : public tests::Sandbox {};

TEST_F(FileHelpers, FileExistsOnlyForFiles) {
  WriteRaw("f.txt", "x");
  WriteRaw("empty.txt", "");
  std::filesystem::create_directories(Linux("folder"));
  EXPECT_TRUE(basGlobal::FileExists(Root("f.txt")));
  // Written as empty.txt: neither zero length nor different case hides a file.
  EXPECT_TRUE(basGlobal::FileExists(Root("EMPTY.TXT")));
  EXPECT_FALSE(basGlobal::FileExists(Root("folder")));
  EXPECT_FALSE(basGlobal::FileExists(Root("missing.txt")));
  EXPECT_FALSE(basGlobal::FileExists(""));
  EXPECT_FALSE(basGlobal::FileExists(Root("bad*name")));
}

TEST_F(FileHelpers, TempPathGetEndsInABackslash) {
  EXPECT_EQ(basGlobal::TempPathGet(), win::TempFolder());
  EXPECT_EQ(basGlobal::TempPathGet().back(), '\\');
}

}  // namespace
