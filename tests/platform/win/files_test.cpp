/*
 * Checks the file and folder calls against real files in the sandbox: listing, wildcards,
 * attributes, existence, copying, renaming, deleting and the temporary folder. Files are made on
 * the Linux side and then reached through Windows paths from Root, often in another case, so the
 * lookup of names without case is tested along the way. Dir keeps its listing between calls: a
 * call with a pattern starts one and a call without continues it, so a listing has to be read to
 * its end before the next begins.
 */
#include "platform/win/files.h"

#include <algorithm>
#include <filesystem>

#include "platform/vb/error.h"
#include "platform/win/fileio.h"
#include "platform/win/oserror.h"
#include "tests/support/support.h"

namespace win {
namespace {

using Files = tests::Sandbox;

std::vector<std::string> List(std::string_view pathname, int32_t attributes = vbNormal) {
  std::vector<std::string> names;
  // An empty name ends the listing. The loop must stop there, since one more Dir() would raise an
  // error.
  for (std::string n = Dir(pathname, attributes); !n.empty(); n = Dir()) names.push_back(n);
  return names;
}

using Names = std::vector<std::string>;

TEST_F(Files, DirListsByNameWithoutCaseUnderWindowsWildcards) {
  // The names show that sorting ignores case: abc.txt comes before aXcdef, though by bytes the
  // capital X would come first. A leading dot makes a file hidden.
  for (const char* name : {"b.BAS", "A.bas", "abc.txt", "aXcdef", "Abc", "c.cls", "readme", ".hidden.bas"})
    WriteRaw(std::string("d/") + name, "x");
  std::filesystem::create_directories(Linux("d/Sub"));
  const std::string d = Root("D") + "\\";  // the folder itself found without case
  // The pattern *.* also takes names without a dot, and *. takes only those. The attributes
  // vbHidden and vbDirectory add to the plain files and do not replace them; s* gives Sub alone
  // because no file here starts with s.
  struct Case {
    std::string pattern;
    int32_t attributes;
    Names names;
  } cases[] = {
      {"*.bas", vbNormal, {"A.bas", "b.BAS"}},
      {"*.BAS", vbHidden, {".hidden.bas", "A.bas", "b.BAS"}},
      {"*.*", vbNormal, {"A.bas", "Abc", "abc.txt", "aXcdef", "b.BAS", "c.cls", "readme"}},
      {"", vbNormal, {"A.bas", "Abc", "abc.txt", "aXcdef", "b.BAS", "c.cls", "readme"}},
      {"a?c*", vbNormal, {"Abc", "abc.txt", "aXcdef"}},
      {"*.", vbNormal, {"Abc", "aXcdef", "readme"}},
      {"*.*",
       vbDirectory,
       {".", "..", "A.bas", "Abc", "abc.txt", "aXcdef", "b.BAS", "c.cls", "readme", "Sub"}},
      {"s*", vbDirectory, {"Sub"}},
      {"ABC.TXT", vbNormal, {"abc.txt"}},  // a plain name gives the name on disk
      {"nothing*", vbNormal, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(List(d + c.pattern, c.attributes), c.names) << c.pattern;
  // A missing folder gives an empty listing, not an error.
  EXPECT_EQ(List(Root("missing\\*.*")), Names{});
  EXPECT_EQ(tests::ErrorOf([] { Dir(); }), vb::errInvalidCall);  // the listing has ended
}

TEST_F(Files, DirEntriesListWhatDirListsWithEachKind) {
  // The nested names also create the folders Sub, dir.bas and target, one of them named like a
  // file.
  for (const char* name : {"b.bas", "A.txt", ".hidden.bas", "Sub/x.bas", "dir.bas/y.bas", "target/z.bas"})
    WriteRaw(std::string("d/") + name, "x");
  std::filesystem::create_directory_symlink(Linux("d/target"), Linux("d/linked"));
  // This link points at nothing. Dir and DirEntries must agree on whether to list it, and it must
  // not count as a folder.
  std::filesystem::create_symlink(Linux("d/gone"), Linux("d/dangling"));
  for (int32_t attributes : {int32_t{vbNormal}, int32_t{vbDirectory}, vbDirectory | vbHidden}) {
    Names dir = List(Root("d\\*.*"), attributes), listed;
    // With vbDirectory, Dir also gives the two dot entries, which DirEntries leaves out, so they
    // are dropped before the lists are compared.
    dir.erase(
        std::remove_if(dir.begin(), dir.end(), [](const std::string& n) { return n == "." || n == ".."; }),
        dir.end());
    std::string kinds;
    for (const auto& entry : DirEntries(Root("D"), attributes)) {
      listed.push_back(entry.name);
      if (entry.folder) kinds += entry.name + " ";
    }
    EXPECT_EQ(listed, dir) << attributes;
    // A folder named like a file and a link to a folder are folders; a file never is.
    EXPECT_EQ(kinds, attributes & vbDirectory ? "dir.bas linked Sub target " : "") << attributes;
  }
  EXPECT_TRUE(DirEntries(Root("missing"), vbDirectory).empty());
}

TEST_F(Files, WildcardsFollowWindowsRules) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {
      {"*.*", "noext", true}, {"*.bas", "X.BAS", true}, {"*.bas", "x.basic", false}, {"a?c", "abc", true},
      {"a?c", "ac", false},   {"ab??", "ab", true},     {"*.", "a.b", false},        {"x.*", "x", true},
      {"*b*", "abc", true},   {"*b*c", "abxbc", true},  {"a*", "ba", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WildcardMatch(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST_F(Files, AttributesLengthsAndExistence) {
  WriteRaw("f.txt", "hello");
  WriteRaw(".dot", "");
  std::filesystem::create_directories(Linux("Folder"));
  EXPECT_EQ(FileLen(Root("F.TXT")), 5);
  // A serial counts days and a day has 1440 minutes, so the two times may differ by two minutes.
  EXPECT_NEAR(FileDateTime(Root("f.txt")).serial, vb::Now().serial, 2.0 / 1440);  // local time, as Now
  EXPECT_EQ(GetAttr(Root("f.txt")), vbNormal);
  EXPECT_EQ(GetAttr(Root("folder")), vbDirectory);
  EXPECT_EQ(GetAttr(Root(".dot")), vbHidden);
  // Setting vbArchive is accepted, but it does not read back.
  SetAttr(Root("f.txt"), vbReadOnly | vbArchive);
  EXPECT_EQ(GetAttr(Root("f.txt")), vbReadOnly);
  // A read-only file cannot be deleted until the attribute is cleared.
  EXPECT_EQ(tests::ErrorOf([&] { Kill(Root("f.txt")); }), vb::errPathFileAccess);
  SetAttr(Root("f.txt"), vbNormal);
  EXPECT_EQ(GetAttr(Root("f.txt")), vbNormal);
  EXPECT_EQ(tests::ErrorOf([&] { FileLen(Root("none.txt")); }), vb::errFileNotFound);
  EXPECT_EQ(tests::ErrorOf([&] { GetAttr(Root("none.txt")); }), vb::errFileNotFound);
  // A link on disk reads as what it points at.
  std::filesystem::create_symlink(Linux("f.txt"), Linux("to-file"));
  std::filesystem::create_symlink(Linux("Folder"), Linux("to-folder"));
  std::filesystem::create_symlink(Linux("gone"), Linux("dangling"));
  EXPECT_EQ(FileLen(Root("to-file")), 5);
  EXPECT_EQ(GetAttr(Root("to-folder")), vbDirectory);
  EXPECT_EQ(tests::ErrorOf([&] { GetAttr(Root("dangling")); }), vb::errFileNotFound);

  EXPECT_TRUE(PathFileExistsA(Root("F.txt")));
  // A folder is found with a backslash at its end too.
  EXPECT_TRUE(PathFileExistsA(Root("FOLDER\\")));
  EXPECT_FALSE(PathFileExistsA(Root("none\\f.txt")));
  EXPECT_FALSE(PathFileExistsA(""));
  EXPECT_FALSE(PathFileExistsA("Z:\\*"));
  // The file is there, yet the fault makes the answer false. The reason is left in GetLastError,
  // and no error is raised.
  vb::InjectFault("win.PathFileExistsA", ERROR_ACCESS_DENIED, "f.txt");
  EXPECT_FALSE(PathFileExistsA(Root("f.txt")));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

TEST_F(Files, FolderAndFileStatementsRaiseTheRunTimesErrors) {
  WriteRaw("a.txt", "A");
  WriteRaw("b.txt", "B");
  // ErrorOf gives 0 when nothing was raised, so 0 here means that the call succeeded.
  EXPECT_EQ(tests::ErrorOf([&] { MkDir(Root("New")); }), 0);
  EXPECT_EQ(GetAttr(Root("new")), vbDirectory);
  // Names match without case, so NEW is the folder just made. A missing parent folder is a
  // different error.
  EXPECT_EQ(tests::ErrorOf([&] { MkDir(Root("NEW")); }), vb::errPathFileAccess);
  EXPECT_EQ(tests::ErrorOf([&] { MkDir(Root("none\\x")); }), vb::errPathNotFound);
  EXPECT_EQ(tests::ErrorOf([&] { FileCopy(Root("A.TXT"), Root("new\\c.txt")); }), 0);
  EXPECT_EQ(ReadRaw("New/c.txt"), "A");
  // RmDir refuses a folder that still holds a file; it succeeds further down, once Kill has
  // emptied this one.
  EXPECT_EQ(tests::ErrorOf([&] { RmDir(Root("new")); }), vb::errPathFileAccess);
  EXPECT_EQ(tests::ErrorOf([&] { RmDir(Root("none")); }), vb::errPathNotFound);
  // B.TXT is the existing b.txt, and a rename does not overwrite another file.
  EXPECT_EQ(tests::ErrorOf([&] { Name(Root("a.txt"), Root("B.TXT")); }), vb::errFileExists);
  EXPECT_EQ(tests::ErrorOf([&] { Name(Root("none.txt"), Root("x.txt")); }), vb::errFileNotFound);
  // Windows reserves nul as a device name even with an extension, so the rename is refused
  // although Linux would allow it.
  EXPECT_EQ(tests::ErrorOf([&] { Name(Root("b.txt"), Root("nul.txt")); }), vb::errPathFileAccess);
  EXPECT_EQ(tests::ErrorOf([&] { Name(Root("a.txt"), Root("A.TXT")); }), 0);  // only the case changes
  EXPECT_EQ(List(Root("a*")), Names{"A.TXT"});
  EXPECT_EQ(tests::ErrorOf([&] { FileCopy(Root("none.txt"), Root("x.txt")); }), vb::errFileNotFound);

  Open(Root("b.txt"), OpenMode::Input, 1);
  EXPECT_EQ(tests::ErrorOf([&] { Kill(Root("b.txt")); }), vb::errPathFileAccess);  // open files stay
  Close(1);
  // The pattern deletes what it matches without case; the same call again finds nothing left and
  // raises an error.
  EXPECT_EQ(tests::ErrorOf([&] { Kill(Root("new\\*.TXT")); }), 0);
  EXPECT_EQ(tests::ErrorOf([&] { Kill(Root("new\\*.txt")); }), vb::errFileNotFound);
  EXPECT_EQ(tests::ErrorOf([&] { RmDir(Root("new")); }), 0);
  // The fault fails one Kill and leaves b.txt in place, so the same call then succeeds.
  vb::InjectFault("win.Kill", vb::errPermissionDenied, "b.txt", 1);
  EXPECT_EQ(tests::ErrorOf([&] { Kill(Root("b.txt")); }), vb::errPermissionDenied);
  EXPECT_EQ(tests::ErrorOf([&] { Kill(Root("b.txt")); }), 0);
}

TEST_F(Files, TempPathIsThePerUserFolderWithItsBackslash) {
  std::string buffer(1024, '\0');
  int32_t n = GetTempPathA(1024, buffer);
  // The path ends at the first NUL in the buffer, and the returned length does not count that NUL.
  std::string path = buffer.substr(0, buffer.find('\0'));
  EXPECT_EQ(n, static_cast<int32_t>(path.size()));
  EXPECT_EQ(path, Root("temp\\"));
  std::string tiny(4, 'x');
  // The size needed does count the closing NUL, hence one more than the length returned above.
  EXPECT_EQ(GetTempPathA(4, tiny), n + 1);  // the size needed; nothing written
  EXPECT_EQ(tiny, "xxxx");
}

}  // namespace
}  // namespace win
