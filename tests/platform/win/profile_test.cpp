/*
 * Exercises the INI file calls on a scratch copy of a fixture full of awkward lines: duplicate
 * sections and keys, quotes, odd spacing and comments. Reads return text through a buffer whose
 * size the caller gives, so the returned counts and the closing NULs are checked as well as the
 * text. Writes are judged by the file's raw bytes, which show the edit and also that the other
 * lines kept their order, spelling and line ends. Failures are told by a zero return and
 * GetLastError.
 */
#include "platform/win/profile.h"

#include <filesystem>

#include "platform/vb/error.h"
#include "platform/win/oserror.h"
#include "tests/support/support.h"

namespace win {
namespace {

class Profile : public tests::Sandbox {
 protected:
  // The base set-up is called first, since this override replaces it and the copy goes into its
  // folder. ini_ is spelled in capitals while the file on disk is in small letters, so calls
  // through it must also find the file without case.
  void SetUp() override {
    tests::Sandbox::SetUp();
    std::filesystem::copy_file(std::string(QUILLO_FIXTURES) + "/win/tricky.ini", Linux("tricky.ini"));
    original_ = ReadRaw("tricky.ini");
    ini_ = Root("TRICKY.INI");
  }

  // Keeps just the n characters the call reports, so a wrong count shows as a wrong value. The
  // file is whatever ini_ names at the time, which lets a test point this helper elsewhere by
  // assigning ini_.
  std::string Value(OptText section, OptText key, std::string_view def = "default", int32_t size = 256) {
    std::string buffer(size, '\x7f');
    int32_t n = GetPrivateProfileStringA(section, key, def, buffer, size, ini_);
    return buffer.substr(0, n);
  }
  // The whole answer of a list call: what it returned and the buffer up to and with its final NULs.
  static std::string ListOf(std::string& buffer, int32_t n) { return buffer.substr(0, n + 1); }

  std::string original_, ini_;
};

using namespace std::string_literals;

TEST_F(Profile, ReadsWithTheWindowsRules) {
  // Filled with a byte other than NUL, so that the NULs compared below can only have come from the
  // call.
  std::string buffer(256, '\x7f');
  int32_t n = GetPrivateProfileSectionNamesA(buffer, 256, ini_);
  // The count leaves out the last NUL: the four names with a NUL each make 5 + 6 + 5 + 5 = 21, and
  // ListOf takes 22 characters.
  EXPECT_EQ(ListOf(buffer, n), "Main\0Other\0main\0Last\0\0"s);  // the lines before [Main] are no section

  n = GetPrivateProfileSectionA("  MAIN ", buffer, 256, ini_);  // the first of the duplicate sections
  // A section's list drops the ";" comment and the blanks around "=", but keeps quotes, duplicate
  // keys and a line without "=". Quotes come off only when a single value is asked for, as the
  // cases below show.
  EXPECT_EQ(
      ListOf(buffer, n),
      "Key=1\0key=2\0Spaced Key=spaced value\0quoted=\"in quotes\"\0single='x'\0NoEquals\0#hash=value\0\0"s);

  struct Case {
    const char* section;
    const char* key;
    std::string value;
  } cases[] = {
      {"main", "KEY", "1"},  // no case; the first duplicate key
      {"Main", "spaced key", "spaced value"},
      {"Main", "quoted", "in quotes"},  // one pair of quotes removed
      {"Main", "single", "x"},
      {"Main", "NoEquals", ""},  // a key without a value is there, and empty
      {"Main", "#hash", "value"},
      {"Main", "; comment in main", "default"},  // comments are no keys
      {"Main", "a", "default"},                  // keys of other sections are not seen
      {"Other", "A", "1"},
      {"Last", "z", "9"},
      {"Nowhere", "z", "default"},
  };
  for (const auto& c : cases) EXPECT_EQ(Value(c.section, c.key), c.value) << c.section << "/" << c.key;
  EXPECT_EQ(Value("Main", "none", "pad  "), "pad");  // the default loses its trailing blanks

  // Without a key the call lists the section's key names; without a section, as next, it lists the
  // section names.
  n = GetPrivateProfileStringA("other", std::nullopt, "", buffer, 256, ini_);
  EXPECT_EQ(ListOf(buffer, n), "a\0\0"s);
  n = GetPrivateProfileStringA(std::nullopt, std::nullopt, "", buffer, 256, ini_);
  EXPECT_EQ(ListOf(buffer, n), "Main\0Other\0main\0Last\0\0"s);
}

TEST_F(Profile, ShortBuffersAreCutAsTheApiCutsThem) {
  std::string buffer(10, '\x7f');
  EXPECT_EQ(GetPrivateProfileSectionNamesA(buffer, 10, ini_), 8);  // size - 2: the caller doubles and retries
  // Ten bytes hold "Main", its NUL, "Oth" and two NULs, so a cut list still ends as a list does.
  EXPECT_EQ(buffer, "Main\0Oth\0\0"s);
  EXPECT_EQ(GetLastError(), ERROR_MORE_DATA);
  EXPECT_EQ(GetPrivateProfileSectionA("Main", buffer, 10, ini_), 8);
  EXPECT_EQ(buffer, "Key=1\0ke\0\0"s);
  // A single value needs one NUL only: size 3 leaves room for two characters of "spaced value".
  EXPECT_EQ(Value("Main", "spaced key", "", 3), "sp");
}

TEST_F(Profile, AMissingFileReadsAsEmpty) {
  ini_ = Root("none.ini");
  std::string buffer(8, '\x7f');
  EXPECT_EQ(GetPrivateProfileSectionNamesA(buffer, 8, ini_), 0);
  // An empty list is still written as two NULs, so a caller walking the buffer stops at once.
  EXPECT_EQ(buffer.substr(0, 2), "\0\0"s);
  EXPECT_EQ(GetPrivateProfileSectionA("Main", buffer, 8, ini_), 0);
  EXPECT_EQ(Value("Main", "Key"), "default");
  ini_ = Root("no folder\\none.ini");
  EXPECT_EQ(Value("Main", "Key"), "default");
}

TEST_F(Profile, AFileChangedOnDiskIsReadAgain) {
  // This first read matters: it gives the calls a chance to hold the old contents before the file
  // changes beneath them.
  EXPECT_EQ(Value("Last", "z"), "9");
  WriteRaw("tricky.ini", "[Last]\r\nz=10\r\n");  // by another program
  EXPECT_EQ(Value("Last", "z"), "10");
  ASSERT_EQ(WritePrivateProfileStringA("Last", "z", "11", ini_), 1);
  EXPECT_EQ(Value("Last", "z"), "11");
  EXPECT_EQ(WritePrivateProfileStringA(std::nullopt, std::nullopt, std::nullopt, ini_), 1);  // flush only
}

TEST_F(Profile, KeyWritesEditOnlyTheirLines) {
  // The first [Main] and its first "Key" are the ones edited, and both keep the file's spelling:
  // "Key=1" becomes "Key=new" while "key=2" and the later [main] stay.
  ASSERT_EQ(WritePrivateProfileStringA("MAIN", "key", "  new", ini_), 1);  // leading blanks go
  ASSERT_EQ(WritePrivateProfileStringA("main", "Added", "yes", ini_),
            1);  // after the last line, before the blank
  // A null value deletes the key's line; a null key, as in the next call, deletes the section with
  // its header.
  ASSERT_EQ(WritePrivateProfileStringA("Main", "single", std::nullopt, ini_), 1);
  ASSERT_EQ(WritePrivateProfileStringA("other", std::nullopt, std::nullopt, ini_), 1);
  ASSERT_EQ(WritePrivateProfileStringA("New", "k", "v", ini_), 1);
  ASSERT_EQ(WritePrivateProfileStringA("Gone", std::nullopt, std::nullopt, ini_), 1);  // nothing to delete
  EXPECT_EQ(ReadRaw("tricky.ini"),
            "; leading comment\r\ntop=before any section\r\n[Main]\r\nKey=new\r\nkey=2\r\n"
            "  Spaced Key  =  spaced value  \r\nquoted=\"in quotes\"\r\nNoEquals\r\n; comment in main\r\n"
            "#hash=value\r\nAdded=yes\r\n\r\n[main]\r\nKey=3\r\n[Last]\r\nz=9\r\n[New]\r\nk=v\r\n");
}

TEST_F(Profile, ASectionIsReplacedWholeInItsPlace) {
  // The lines are stored as given, the duplicate x and "#note" included. The header keeps its
  // spelling and the blank line before the next section stays.
  ASSERT_EQ(WritePrivateProfileSectionA("main", "x=1\0#note\0x=2\0\0"s, ini_), 1);
  // An empty list still makes a section, leaving a bare [Fresh] header, whereas the null in the
  // next call removes [Last] altogether.
  ASSERT_EQ(WritePrivateProfileSectionA("Fresh", "\0"s, ini_), 1);
  ASSERT_EQ(WritePrivateProfileSectionA("LAST", std::nullopt, ini_), 1);
  EXPECT_EQ(ReadRaw("tricky.ini"),
            "; leading comment\r\ntop=before any section\r\n[Main]\r\nx=1\r\n#note\r\nx=2\r\n\r\n"
            "[ Other ]\r\na=1\r\n[main]\r\nKey=3\r\n[Fresh]\r\n");
  std::string buffer(64, '\0');
  int32_t n = GetPrivateProfileSectionA("Main", buffer, 64, ini_);
  EXPECT_EQ(buffer.substr(0, n + 1), "x=1\0#note\0x=2\0\0"s);
}

TEST_F(Profile, NewFilesAndLineEndsFollowTheFile) {
  ASSERT_EQ(WritePrivateProfileStringA("S", "k", "v", Root("new.ini")), 1);
  EXPECT_EQ(ReadRaw("new.ini"), "[S]\r\nk=v\r\n");
  WriteRaw("lf.ini", "[S]\nk=v");  // line feeds only, and no line end at the end
  ASSERT_EQ(WritePrivateProfileStringA("S", "n", "w", Root("lf.ini")), 1);
  EXPECT_EQ(ReadRaw("lf.ini"), "[S]\nk=v\nn=w\n");
  ASSERT_EQ(WritePrivateProfileStringA("S", "k", "v", "bare.ini"), 1);  // the Windows folder
  EXPECT_TRUE(std::filesystem::exists(Linux("config/Windows/bare.ini")));
}

TEST_F(Profile, FailuresReturnZeroAndLeaveTheFile) {
  EXPECT_EQ(WritePrivateProfileStringA("S", "k", "v", Root("no folder\\x.ini")), 0);
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);

  // This fault stands for a refusal by the call itself, the next for a write that breaks off;
  // after both, the file must match original_ byte for byte.
  vb::InjectFault("win.WritePrivateProfileSectionA", ERROR_ACCESS_DENIED, "tricky", 1);
  EXPECT_EQ(WritePrivateProfileSectionA("Main", "a=1\0\0"s, ini_), 0);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  vb::InjectFault("win.WriteFile", vb::errDiskFull, "tricky", 1);  // half-way through the new file
  EXPECT_EQ(WritePrivateProfileStringA("Main", "Key", "x", ini_), 0);
  EXPECT_EQ(GetLastError(), ERROR_DISK_FULL);
  EXPECT_EQ(ReadRaw("tricky.ini"), original_);

  vb::InjectFault("win.GetPrivateProfileSectionNamesA", ERROR_ACCESS_DENIED, "", 1);
  std::string buffer(16, '\x7f');
  // A failed read answers just as a missing file does, with zero and two NULs.
  EXPECT_EQ(GetPrivateProfileSectionNamesA(buffer, 16, ini_), 0);
  EXPECT_EQ(buffer.substr(0, 2), "\0\0"s);
}

}  // namespace
}  // namespace win
