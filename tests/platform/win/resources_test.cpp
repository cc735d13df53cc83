/*
 * Loads strings and pictures by id from a folder that must be set first: strings from strings.txt,
 * pictures from files such as 7.bmp. An id that is not there and a file that cannot be parsed
 * raise different errors.
 */
#include "platform/win/resources.h"

#include "platform/vb/error.h"
#include "tests/support/support.h"

namespace win {
namespace {

using Resources = tests::Sandbox;

TEST_F(Resources, StringsAndPicturesComeFromTheFolder) {
  SetResourceFolder(std::string(QUILLO_FIXTURES) + "/win/resources");
  EXPECT_EQ(LoadResString(2010), "TabOrder");
  EXPECT_EQ(LoadResString(101), "Add P&rocedure...");
  EXPECT_EQ(LoadResString(1001), "Name is invalid.\r\nC:\\x");
  EXPECT_EQ(LoadResString(500), "Caf\xE9");  // Windows-1252
  EXPECT_EQ(tests::ErrorOf([] { LoadResString(999); }), errResourceNotFound);

  Picture face = LoadResPicture(101, vbResBitmap);
  EXPECT_EQ(face.type, vbPicTypeBitmap);
  EXPECT_EQ(face.width, 16);
  EXPECT_EQ(face.height, 15);
  EXPECT_EQ(LoadResPicture("101M", vbResBitmap).width, 16);  // the mask, by name without case
  Picture icon = LoadResPicture(109, vbResIcon);
  EXPECT_EQ(icon.type, vbPicTypeIcon);
  EXPECT_EQ(icon.width, 32);
  EXPECT_EQ(tests::ErrorOf([] { LoadResPicture(102, vbResBitmap); }), errResourceNotFound);
  EXPECT_EQ(tests::ErrorOf([] { LoadResPicture("102M", vbResBitmap); }), errResourceNotFound);
}

TEST_F(Resources, AMalformedTableNamesItsLine) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"101\tfine\nno tab here\n", "strings.txt line 2: a line is an id, a tab and the text"},
      {"# note\r\n\r\n101\tbad \\q\r\n", "strings.txt line 3: unknown escape \\q"},
      {"5\ta\n5\tb\n", "strings.txt line 2: id 5 is given twice"},
      {"12x\tnot a number\n", "strings.txt line 1: a line is an id"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    WriteRaw("res/strings.txt", c.text);
    SetResourceFolder(Linux("res"));
    try {
      LoadResString(101);
      ADD_FAILURE();
    } catch (const vb::Error& e) {
      EXPECT_EQ(e.Number(), errResourceFormat);
      EXPECT_NE(e.Description().find(c.message), std::string::npos) << e.Description();
    }
  }
  // The folder set in the last round still holds, so 7 leads to this file. A file that is there
  // but unreadable as a bitmap is a format error, not a missing resource.
  WriteRaw("res/7.bmp", "not a bitmap at all, but long enough");
  EXPECT_EQ(tests::ErrorOf([] { LoadResPicture(7, vbResBitmap); }), errResourceFormat);
}

}  // namespace
}  // namespace win
