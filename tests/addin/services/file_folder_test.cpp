// Tests addin/services/clsFile.cpp, clsFolder.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "addin/services/clsFile.h"
#include "addin/services/clsFolder.h"
#include "platform/vb/faults.h"
#include "tests/support/support.h"

namespace {

// The path ends at the last backslash and the extension starts after the last dot: "b.c.txt"
// splits into "b.c" and "txt". A name whose only dot comes first is all extension, so ".profile"
// has an empty name.
TEST(clsFile, PathParts) {
  struct Case {
    std::string full, path, withExtension, name, extension;
  } cases[] = {
      {"C:\\a\\b.c.txt", "C:\\a", "b.c.txt", "b.c", "txt"},
      {"C:\\a\\README", "C:\\a", "README", "README", ""},
      {"C:\\a\\.profile", "C:\\a", ".profile", "", "profile"},
      {"C:\\x.", "C:", "x.", "x", ""},
  };
  for (const auto& c : cases) {
    clsFile f;
    f.SetFullName(c.full);
    // Joining the four parts shows them all at once when a case fails.
    EXPECT_EQ(f.Path() + "|" + f.NameWithExtension() + "|" + f.Name() + "|" + f.Extension(),
              c.path + "|" + c.withExtension + "|" + c.name + "|" + c.extension);
  }
  clsFile bare;
  bare.SetFullName("name.bas");
  EXPECT_EQ(bare.NameWithExtension(), "name.bas");
  // With no backslash there is no folder to return, and Path throws instead of giving an empty
  // text; the name can still be read.
  EXPECT_THROW(bare.Path(), vb::Error);
}

class FileAndFolder : public tests::Sandbox {
 protected:
  clsFile FileAt(const std::string& rel) {
    clsFile f;
    f.SetFullName(Root(rel));
    return f;
  }
  // Lists the files of a folder, then each subfolder in brackets by calling itself. It
  // dereferences both lists, so it may be used only after InitFolder has succeeded.
  static std::string Names(const clsFolder& folder) {
    std::string out;
    for (const auto& f : *folder.Files()) out += f->NameWithExtension() + " ";
    for (const auto& d : *folder.Folders()) out += "[" + d->Name() + ": " + Names(*d) + "] ";
    return out;
  }
};

TEST_F(FileAndFolder, ReadingEndsEveryLineInCrLf) {
  struct Case {
    std::string bytes, text;
  } cases[] = {
      {"a\r\nb\r\n", "a\r\nb\r\n"},
      {"a\r\nb", "a\r\nb\r\n"},  // a last line without a break gains one
      {"a\rb", "a\r\nb\r\n"},
      {"a\nb\n", "a\nb\n\r\n"},  // line feeds alone do not end lines
      {"", ""},
  };
  tests::ErrorLog log;
  for (const auto& c : cases) {
    WriteRaw("r.txt", c.bytes);
    clsFile f = FileAt("r.txt");
    // The text is rebuilt line by line with CR LF after each line. In "a\rb" the lone CR ends a
    // line, which gives two; "a\nb\n" is one single line and gets its break at the very end.
    EXPECT_EQ(f.Contents(), c.text);
    EXPECT_EQ(f.Error(), 0);
  }
  // A missing file is no error, and a hidden one reads as empty too. Empty contents with Error 0
  // therefore do not prove that the file is there and empty.
  clsFile missing = FileAt("missing.txt");
  EXPECT_EQ(missing.Contents(), "");
  EXPECT_EQ(missing.Error(), 0);
  WriteRaw(".hidden", "x");
  EXPECT_EQ(FileAt(".hidden").Contents(), "");
  EXPECT_TRUE(log.entries.empty());
}

TEST_F(FileAndFolder, WritingReplacesTheWholeFile) {
  WriteRaw("w.txt", "a much longer old text\r\n");
  clsFile f = FileAt("w.txt");
  // The new text is shorter than the old one, so any tail left behind would show.
  f.SetContents("new");
  EXPECT_EQ(ReadRaw("w.txt"), "new");
  f.SetContents("");
  EXPECT_EQ(ReadRaw("w.txt"), "");
  EXPECT_TRUE(std::filesystem::exists(Linux("w.txt")));
  EXPECT_EQ(f.Error(), 0);
}

TEST_F(FileAndFolder, AFailedWriteKeepsTheOldFileAndIsReportedUnlessSilent) {
  WriteRaw("w.txt", "old");
  clsFile f = FileAt("w.txt");
  tests::ErrorLog log;
  vb::InjectFault("win.WriteFile", vb::errDiskFull, "w.txt");
  f.SetContents("new");
  EXPECT_EQ(f.Error(), vb::errDiskFull);
  // The old text must survive the failure, so a write may not empty the file before the new
  // contents are sure.
  EXPECT_EQ(ReadRaw("w.txt"), "old");
  // Silent suppresses the report but not the error number. The fault stays armed until it is
  // cleared, so this write fails as well, yet the log ends up with one entry.
  f.SetSilent(true);
  f.SetContents("new");
  EXPECT_EQ(f.Error(), vb::errDiskFull);
  vb::ClearFaults();
  f.SetContents("new");
  // A successful write resets the error of the failed one.
  EXPECT_EQ(f.Error(), 0);
  EXPECT_EQ(ReadRaw("w.txt"), "new");
  EXPECT_EQ(log.entries, std::vector<std::string>{"61 clsFile.WriteFile"});

  // Missing parent folders are not created. This comes after the log check because only f was made
  // silent.
  clsFile nowhere = FileAt("no\\such\\folder.txt");
  nowhere.SetContents("x");
  EXPECT_EQ(nowhere.Error(), vb::errPathNotFound);
}

TEST_F(FileAndFolder, AFailedReadIsRecordedAndReportedWithThePath) {
  WriteRaw("r.txt", "a\r\n");
  clsFile f = FileAt("r.txt");
  tests::ErrorLog log;
  vb::InjectFault("win.Open", vb::errPermissionDenied, "r.txt");
  // The result looks like that of a missing file; here Error tells the difference, and the log
  // entry names the path.
  EXPECT_EQ(f.Contents(), "");
  EXPECT_EQ(f.Error(), vb::errPermissionDenied);
  EXPECT_EQ(log.entries, std::vector<std::string>{"70 clsFile.ReadFile " + Root("r.txt")});
}

TEST_F(FileAndFolder, Delete) {
  WriteRaw("d.txt", "x");
  clsFile f = FileAt("d.txt");
  EXPECT_TRUE(f.Delete());
  EXPECT_FALSE(std::filesystem::exists(Linux("d.txt")));
  // Deleting a file that is already gone returns false but counts as no error.
  EXPECT_FALSE(f.Delete());
  EXPECT_EQ(f.Error(), 0);
}

TEST_F(FileAndFolder, TreeSortedByNameWithEveryPatternOnce) {
  for (const char* rel : {"lib/B.bas", "lib/a.cls", "lib/a.bas", "lib/c.txt", "lib/.hidden.bas",
                          "lib/Zeta/z.bas", "lib/alpha/x.cls", "lib/alpha/deep/y.bas", "lib/.git/h.bas"})
    WriteRaw(rel, "");
  clsFolder folder;
  // The trailing backslash is dropped from the path, the blank before *.cls is ignored, and *.BAS
  // finds the same files as *.bas without listing them twice.
  ASSERT_TRUE(folder.InitFolder(Root("lib\\"), "*.bas; *.cls;*.BAS"));
  EXPECT_EQ(folder.FullPath(), Root("lib"));
  EXPECT_EQ(folder.Name(), "lib");
  // a.bas and a.cls keep the order their patterns found them in; B.bas sorts after both.
  EXPECT_EQ(Names(folder), "a.bas a.cls B.bas [alpha: x.cls [deep: y.bas ] ] [Zeta: z.bas ] ");
  // Items count from 1. Files are keyed by their full path, folders by their name without regard
  // to case.
  EXPECT_EQ(folder.Files()->Item(1)->FullName(), Root("lib\\a.bas"));
  EXPECT_TRUE(folder.Files()->Contains(Root("lib\\B.bas")));
  EXPECT_TRUE(folder.Folders()->Contains("zeta"));

  clsFolder all;
  // An empty pattern takes all files, so c.txt appears now; .hidden.bas and .git stay out even so.
  ASSERT_TRUE(all.InitFolder(Root("lib"), ""));
  EXPECT_EQ(Names(all), "a.bas a.cls B.bas c.txt [alpha: x.cls [deep: y.bas ] ] [Zeta: z.bas ] ");
}

// Linux can hold names that differ in case only; Windows sees one of each, the first in the listing,
// and the rest of the folder is still read.
TEST_F(FileAndFolder, NamesDifferingInCaseOnlyAreListedOnce) {
  for (const char* rel :
       {"lib/dup.bas", "lib/Dup.bas", "lib/z.bas", "lib/sub/y.bas", "lib/Sub/x.bas", "lib/Zeta/z.bas"})
    WriteRaw(rel, "");
  clsFolder folder;
  ASSERT_TRUE(folder.InitFolder(Root("lib"), "*.bas"));
  // Dup.bas and Sub come first in the listing and win. The folders are not merged: y.bas, which
  // lies in sub, is missing.
  EXPECT_EQ(Names(folder), "Dup.bas z.bas [Sub: x.bas ] [Zeta: z.bas ] ");
}

TEST_F(FileAndFolder, AFolderNamedLikeAFileIsListedAsAFolder) {
  WriteRaw("lib/one.bas/two.bas", "");
  clsFolder folder;
  // The folder's name matches the pattern, but it must not show up among the files.
  ASSERT_TRUE(folder.InitFolder(Root("lib"), "*.bas"));
  EXPECT_EQ(Names(folder), "[one.bas: two.bas ] ");
}

TEST_F(FileAndFolder, NoFolderNoLists) {
  WriteRaw("file.txt", "");
  for (const std::string& path : {Root("missing"), Root("file.txt"), std::string()}) {
    clsFolder folder;
    EXPECT_FALSE(folder.InitFolder(path, "*.*")) << path;
    // Both lists are null here, not empty, so a caller has to check the result of InitFolder
    // before using them. A path that leads to a file counts as no folder.
    EXPECT_EQ(folder.Files(), nullptr);
    EXPECT_EQ(folder.Folders(), nullptr);
  }
}

}  // namespace
