/*
 * Checks that the clipboard holds several formats side by side, each with its own text or picture,
 * and that an injected fault stops only the call and format it names. Both tests run in the
 * Sandbox fixture and fill the clipboard before reading it back.
 */
#include "platform/win/clipboard.h"

#include "platform/vb/error.h"
#include "tests/support/support.h"

namespace win {
namespace {

using Clipboard = tests::Sandbox;

TEST_F(Clipboard, EachFormatHoldsItsOwnTextOrPicture) {
  const Picture bitmap{vbPicTypeBitmap, 16, 16, "BM..."};
  const Picture meta{vbPicTypeMetafile, 32, 8, "WMF"};
  clipboard::SetText("{\\rtf1 x}", vbCFRTF);
  clipboard::SetText("x");  // beside the rich text, not in its place
  clipboard::SetData(bitmap);
  clipboard::SetData(meta, vbCFDIB);
  clipboard::SetText("private", 0xC123);
  // The bitmap set without a format is listed under vbCFBitmap, and a number with no named
  // constant is kept as given.
  EXPECT_EQ(clipboard::Formats(), (std::vector<int32_t>{vbCFRTF, vbCFText, vbCFBitmap, vbCFDIB, 0xC123}));
  EXPECT_EQ(clipboard::GetText(vbCFRTF), "{\\rtf1 x}");
  EXPECT_EQ(clipboard::GetText(), "x");
  EXPECT_EQ(clipboard::GetData(), bitmap);  // the first picture there
  EXPECT_EQ(clipboard::GetData(vbCFDIB), meta);
  // A format that is absent reads as empty, but asking for text in a picture format, or the
  // reverse, raises an error.
  EXPECT_TRUE(clipboard::GetData(vbCFPalette).Empty());
  EXPECT_EQ(clipboard::GetText(vbCFLink), "");
  EXPECT_EQ(tests::ErrorOf([] { clipboard::GetText(vbCFBitmap); }), errFormatMismatch);
  EXPECT_EQ(tests::ErrorOf([] { clipboard::GetData(vbCFText); }), errFormatMismatch);
  EXPECT_EQ(tests::ErrorOf([&] { clipboard::SetData(bitmap, vbCFRTF); }), errFormatMismatch);

  // Setting a format again replaces its own text only; the rich text stays until Clear.
  clipboard::SetText("y");
  EXPECT_EQ(clipboard::GetText(), "y");
  EXPECT_TRUE(clipboard::GetFormat(vbCFRTF));
  clipboard::Clear();
  EXPECT_FALSE(clipboard::GetFormat(vbCFText));
  EXPECT_TRUE(clipboard::Formats().empty());
}

TEST_F(Clipboard, InjectedFaultsHitTheCallAndFormatNamed) {
  // The fault is tied to vbCFText, so the rich text set first goes through. The plain text then
  // fails and must leave nothing behind.
  vb::InjectFault("win.Clipboard.SetText", vb::errDeviceIO, "vbCFText", 1);
  clipboard::SetText("rich", vbCFRTF);
  EXPECT_EQ(tests::ErrorOf([] { clipboard::SetText("plain"); }), vb::errDeviceIO);
  EXPECT_FALSE(clipboard::GetFormat(vbCFText));
  EXPECT_EQ(clipboard::GetText(vbCFRTF), "rich");
}

}  // namespace
}  // namespace win
