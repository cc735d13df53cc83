// Tests addin/services/modClipboard.cpp.
#include "addin/services/modClipboard.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "addin/services/frmImageStorage.h"
#include "platform/ui/form.h"
#include "platform/vb/faults.h"
#include "platform/win/clipboard.h"

namespace {

namespace cb = win::clipboard;

win::Picture Pic(int16_t type, int32_t width) {
  return win::Picture{type, width, 10, "bytes" + std::to_string(width)};
}

// The clipboard as one line: each format with its text or picture width.
std::string Shown() {
  std::string out;
  for (int32_t f : cb::Formats()) {
    out += std::to_string(f) + ":";
    if (f == win::vbCFText || f == win::vbCFRTF)
      out += cb::GetText(f);
    else
      out += std::to_string(cb::GetData(f).width);
    out += " ";
  }
  return out;
}

class Clipboard : public ::testing::Test {
 protected:
  void SetUp() override {
    cb::Reset();
    ui::ResetUi();
    vb::ClearFaults();
  }
  void TearDown() override {
    vb::ClearFaults();
    ui::ResetUi();
    cb::Reset();
  }

  struct Kept {
    int32_t format = 0;
    vb::Variant data;
    std::string text;
    void Save() { modClipboard::ClipboardSave(format, data, text); }
    void Restore() { modClipboard::ClipboardRestore(format, data, text); }
  };

  // Saves, lets a borrower put its own text on the clipboard, restores.
  static int32_t Borrow(const std::string& borrowed = "borrowed") {
    Kept k;
    k.Save();
    cb::Clear();
    cb::SetText(borrowed);
    k.Restore();
    return k.format;
  }
};

TEST_F(Clipboard, KeepsTheFirstFormatOfTheOrderAndGivesItBack) {
  struct Case {
    const char* what;
    std::function<void()> fill;
    int32_t format;
    std::string after;
  } cases[] = {
      {"rich text with its plain text",
       [] {
         cb::SetText("plain");
         cb::SetText("{\\rtf1 rich}", win::vbCFRTF);
       },
       win::vbCFRTF, "-16639:{\\rtf1 rich} 1:plain "},
      {"text among pictures",
       [] {
         cb::SetData(Pic(win::vbPicTypeBitmap, 1), win::vbCFBitmap);
         cb::SetText("words");
       },
       win::vbCFText, "1:words "},
      {"bitmap over device-independent bitmap",
       [] {
         cb::SetData(Pic(win::vbPicTypeBitmap, 8), win::vbCFDIB);
         cb::SetData(Pic(win::vbPicTypeBitmap, 2), win::vbCFBitmap);
       },
       win::vbCFBitmap, "2:2 "},
      {"device-independent bitmap", [] { cb::SetData(Pic(win::vbPicTypeBitmap, 8), win::vbCFDIB); },
       win::vbCFDIB, "8:8 "},
      {"enhanced metafile over metafile",
       [] {
         cb::SetData(Pic(win::vbPicTypeMetafile, 3), win::vbCFMetafile);
         cb::SetData(Pic(win::vbPicTypeEMetafile, 14), win::vbCFEMetafile);
       },
       win::vbCFEMetafile, "14:14 "},
      {"metafile", [] { cb::SetData(Pic(win::vbPicTypeMetafile, 3), win::vbCFMetafile); }, win::vbCFMetafile,
       "3:3 "},
      {"file list", [] { cb::SetData(Pic(win::vbPicTypeBitmap, 15), win::vbCFFiles); }, win::vbCFFiles,
       "15:15 "},
      {"DDE link", [] { cb::SetData(Pic(win::vbPicTypeBitmap, 16), win::vbCFLink); }, win::vbCFLink,
       "-16640:16 "},
      {"palette", [] { cb::SetData(Pic(win::vbPicTypeBitmap, 9), win::vbCFPalette); }, win::vbCFPalette,
       "9:9 "},
      // Nothing kept: the clipboard stays as the borrower left it.
      {"empty", [] {}, 0, "1:borrowed "},
      {"private format only", [] { cb::SetText("theirs", 0xC123); }, 0, "1:borrowed "},
  };
  for (const auto& c : cases) {
    cb::Reset();
    c.fill();
    EXPECT_EQ(Borrow(), c.format) << c.what;
    EXPECT_EQ(Shown(), c.after) << c.what;
    EXPECT_FALSE(ui::Default<frmImageStorage>()->Loaded()) << c.what;  // the parked picture is released
  }
}

TEST_F(Clipboard, ANestedSaveLosesNothingOfTheOuterOne) {
  cb::SetData(Pic(win::vbPicTypeBitmap, 1), win::vbCFBitmap);
  Kept outer;
  outer.Save();  // start-up borrows the clipboard
  cb::Clear();
  cb::SetData(Pic(win::vbPicTypeMetafile, 2), win::vbCFMetafile);  // a button face on its way

  Kept inner;  // an error is logged meanwhile
  inner.Save();
  cb::Clear();
  cb::SetText("log");
  inner.Restore();
  EXPECT_EQ(Shown(), "3:2 ");
  EXPECT_TRUE(ui::Default<frmImageStorage>()->Loaded());  // the outer save's picture is still parked

  outer.Restore();
  EXPECT_EQ(Shown(), "2:1 ");
  EXPECT_FALSE(ui::Default<frmImageStorage>()->Loaded());

  // Text kept by the outer save, a picture by the inner one, and two levels deep.
  cb::Reset();
  cb::SetText("user's text");
  outer.Save();
  cb::Clear();
  cb::SetData(Pic(win::vbPicTypeBitmap, 5), win::vbCFBitmap);
  Kept middle;
  middle.Save();
  cb::Clear();
  cb::SetData(Pic(win::vbPicTypeBitmap, 6), win::vbCFBitmap);
  EXPECT_EQ(Borrow("log"), win::vbCFBitmap);
  EXPECT_EQ(Shown(), "2:6 ");
  middle.Restore();
  EXPECT_EQ(Shown(), "2:5 ");
  outer.Restore();
  EXPECT_EQ(Shown(), "1:user's text ");
}

TEST_F(Clipboard, FailuresPutNothingWrongBack) {
  cb::SetText("user's text");
  Kept k;
  vb::InjectFault("win.Clipboard.GetText", 5, "vbCFText", 1);
  k.Save();  // the read failed: nothing is kept
  EXPECT_EQ(k.format, 0);
  cb::SetText("borrowed");
  k.Restore();
  EXPECT_EQ(Shown(), "1:borrowed ");

  // Read, but not written back: the clipboard is left cleared.
  cb::Reset();
  cb::SetText("user's text");
  Kept w;
  w.Save();
  EXPECT_EQ(w.format, win::vbCFText);
  vb::InjectFault("win.Clipboard.SetText", 5, "vbCFText", 1);
  w.Restore();
  EXPECT_EQ(Shown(), "");

  // A restore with nothing kept leaves the clipboard alone and still unloads the parking form.
  cb::SetText("as left");
  ui::Load(*ui::Default<frmImageStorage>());
  Kept none;
  none.Restore();
  EXPECT_EQ(Shown(), "1:as left ");
  EXPECT_FALSE(ui::Default<frmImageStorage>()->Loaded());
}

}  // namespace
