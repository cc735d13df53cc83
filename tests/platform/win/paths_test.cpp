#include "platform/win/paths.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/win/app.h"
#include "platform/win/files.h"
#include "platform/win/wholefile.h"

#include "platform/vb/error.h"
#include "tests/support/support.h"

namespace win {
namespace {

using Paths = tests::Sandbox;

TEST_F(Paths, WindowsPathsMapOntoLinux) {
  WriteRaw("Proj/Sub Dir/Module1.BAS", "x");
  WriteRaw("c/x/y.txt", "x");
  WriteRaw("share/a.txt", "x");
  WriteRaw("Caf\xC3\xA9/Note.txt", "x");  // "Café" on disk, in UTF-8
  Mount("c:", Linux("c"));
  Mount("\\\\server\\share", Linux("share"));
  ChDir(Root("Proj"));
  const std::string root = Root();
  struct Case {
    std::string windows, linux;
  } cases[] = {
      {"Z:\\", "/"},
      {"z:\\tmp\\x", "/tmp/x"},
      {"Z:/tmp//x", "/tmp/x"},                                        // either separator, doubled
      {"Z:\\a\\..\\..\\b\\.\\c", "/b/c"},                             // ".." never above the root
      {"C:\\x\\y.txt", Linux("c/x/y.txt")},                           // a mapped drive
      {"C:X\\Y.TXT", Linux("c/x/y.txt")},                             // drive-relative, not the current drive
      {"\\\\SERVER\\Share\\A.TXT", Linux("share/a.txt")},             // UNC, share found without case
      {"Sub Dir\\module1.bas", Linux("Proj/Sub Dir/Module1.BAS")},    // relative, mixed case on disk
      {"..\\PROJ\\sub dir\\", Linux("Proj/Sub Dir")},                 // "..", trailing "\"
      {root + "\\proj\\new\\File.txt", Linux("Proj/new/File.txt")},   // the missing rest as written
      {root + "\\Proj\\Sub Dir\\no\\x", Linux("Proj/Sub Dir/no/x")},  // below a folder there
      {root + "\\CAF\xC9\\note.txt", Linux("Caf\xC3\xA9/Note.txt")},  // Windows-1252 case folding
      {"\\quillo\\Library\\", "/quillo/Library"},                     // rooted on the current drive
  };
  // Alone, then while folders are listed: first read, then answered from the listings.
  std::optional<FolderListingScope> scope;
  for (const char* pass : {"alone", "listing", "listed"}) {
    if (pass != std::string_view("alone") && !scope) scope.emplace();
    for (const auto& c : cases) EXPECT_EQ(LinuxPath(c.windows), c.linux) << c.windows << ", " << pass;
  }
  scope.reset();

  EXPECT_EQ(FullPath("sub dir\\..\\x\\"), Root("Proj\\x\\"));
  EXPECT_EQ(FullPath("\\\\srv\\sh\\..\\x"), "\\\\srv\\sh\\x");
  EXPECT_EQ(CurDir(), Root("Proj"));
}

TEST_F(Paths, LinuxPathsMapBackToWindows) {
  Mount("C:", Linux("c"));
  struct Case {
    std::string linux, windows;
  } cases[] = {
      {"/", "Z:\\"},
      {"/usr/lib", "Z:\\usr\\lib"},
      {Linux("c"), "C:\\"},  // the longest mapped folder wins
      {Linux("c/a/../b"), "C:\\b"},
      {Linux("Caf\xC3\xA9"), Root("Caf\xE9")},
  };
  for (const auto& c : cases) EXPECT_EQ(WindowsPath(c.linux), c.windows) << c.linux;
}

TEST_F(Paths, FoldersWindowsCannotSpellGetADriveAndMapBack) {
  const std::string cyrillic = "\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB5\xD0\xBA\xD1\x82";  // "Проект"
  WriteRaw(cyrillic + "/a.vbp", "x");
  WriteRaw(cyrillic + "/sub/" + cyrillic + "/b.bas", "x");
  WriteRaw("a\\b/c.txt", "x");     // a backslash is a name's own character on Linux
  WriteRaw("lat\xE9/d.txt", "x");  // a Latin-1 name, not UTF-8
  WriteRaw("ok/" + cyrillic + ".txt", "x");
  WriteRaw("ok/plain.txt", "x");
  struct Case {
    std::string linux, windows;
  } cases[] = {
      {Linux(cyrillic + "/a.vbp"), "Y:\\a.vbp"},
      {Linux(cyrillic), "Y:\\"},
      {Linux(cyrillic + "/sub/" + cyrillic + "/b.bas"), "X:\\b.bas"},  // the deepest such folder
      {Linux(cyrillic + "/sub"), "Y:\\sub"},
      {Linux("a\\b/c.txt"), "W:\\c.txt"},
      {Linux("lat\xE9/d.txt"), "V:\\d.txt"},
      {Linux("ok/plain.txt"), Root("ok\\plain.txt")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WindowsPath(c.linux), c.windows) << c.linux;
    EXPECT_EQ(LinuxPath(c.windows), c.linux) << c.windows;
  }
  // A file's own name gets no drive; a listing leaves it out rather than garble it.
  EXPECT_EQ(tests::ErrorOf([&] { WindowsPath(Linux("ok/" + cyrillic + ".txt")); }),
            vb::errBadFileNameOrNumber);
  EXPECT_EQ(Dir(Root("ok\\*.*")), "plain.txt");
  EXPECT_EQ(Dir(), "");
  // A caller that tells what it left out hears of it, spelled as far as it can be.
  std::vector<FolderEntry> unspelled;
  EXPECT_EQ(DirEntries(Root("ok"), vbNormal, &unspelled).size(), 1u);
  ASSERT_EQ(unspelled.size(), 1u);
  EXPECT_EQ(unspelled[0].name, "??????.txt");
  EXPECT_FALSE(unspelled[0].folder);
}

TEST_F(Paths, UnreadableNamesAndUnmappedRootsFail) {
  struct Case {
    std::string path;
    int32_t error;
  } cases[] = {
      {"Z:\\a*b", vb::errBadFileNameOrNumber}, {"Z:\\a|b\\c", vb::errBadFileNameOrNumber},
      {"", vb::errBadFileNameOrNumber},        {"\\\\server", vb::errBadFileNameOrNumber},
      {"Q:\\x", vb::errPathNotFound},          {"\\\\other\\share\\x", vb::errPathNotFound},
  };
  for (const auto& c : cases) EXPECT_EQ(tests::ErrorOf([&] { LinuxPath(c.path); }), c.error) << c.path;
}

// Whether a path stays inside a folder once "..", "/", letter case and, as asked, symbolic links are
// taken as the file system takes them.
TEST_F(Paths, APathLiesWithinAFolderAsTheDiskPlacesIt) {
  WriteRaw("Lib/Loops/For.bas", "x");
  WriteRaw("LIB/For.bas", "x");  // another folder, differing in case only
  WriteRaw("out/victim.bas", "x");
  std::filesystem::create_directory_symlink(Linux("out"), Linux("Lib/Linked"));
  std::filesystem::create_symlink(Linux("out/victim.bas"), Linux("Lib/Alias.bas"));
  std::filesystem::create_symlink(Linux("out/none.bas"), Linux("Lib/Dangling.bas"));
  std::filesystem::create_directory_symlink(Linux("Lib"), Linux("LibLink"));
  using enum Links;
  struct Case {
    std::string path, folder;
    Links links;
    bool within;
  } cases[] = {
      {"Lib\\Loops\\For.bas", "Lib", AsNamed, true},
      {"Lib\\Loops\\New.bas", "Lib", ToTarget, true},  // not there yet
      {"Lib\\Loops\\..\\For.bas", "Lib", AsNamed, true},
      {"Lib\\Loops/../../out/victim.bas", "Lib", AsNamed, false},
      {"Lib\\Loops\\..\\..\\out\\victim.bas", "Lib", ToEntry, false},
      {"Lib", "Lib", AsNamed, false},  // the folder itself
      {"LIB\\For.bas", "Lib", AsNamed, false},
      {"Lib\\Linked\\victim.bas", "Lib", AsNamed, true},
      {"Lib\\Linked\\victim.bas", "Lib", ToEntry, false},
      {"Lib\\Linked\\new.bas", "Lib", ToTarget, false},
      {"Lib\\Alias.bas", "Lib", ToEntry, true},  // a delete removes the link, in the folder
      {"Lib\\Alias.bas", "Lib", ToTarget, false},
      {"Lib\\Dangling.bas", "Lib", ToTarget, true},  // a write replaces the link where it is
      {"Lib\\Loops\\For.bas", "LibLink", ToTarget, true},
      {"Lib\\Loops\\For.bas", "LibLink", AsNamed, false},
      {"Lib\\a|b.bas", "Lib", AsNamed, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LiesWithin(Root(c.path), Root(c.folder), c.links), c.within)
        << c.path << " in " << c.folder << " " << static_cast<int>(c.links);
  EXPECT_FALSE(LiesWithin("Q:\\x", Root("Lib"), Links::AsNamed));
}

// While a project is opened or saved, each folder is listed once; the layer's own writes keep the
// listings true, so lookups answer as they would without them.
TEST_F(Paths, ListingsKeptForAnOpenOrSaveFollowOurOwnWrites) {
  WriteRaw("Proj/Module1.BAS", "x");
  WriteRaw("Proj/a.frm", "x");
  WriteRaw("Proj/A.FRM", "x");
  FolderListingScope scope;
  struct Step {
    const char* what;
    std::function<void()> act;
    std::string windows, linux;
  } steps[] = {
      {"found without case", [] {}, "proj\\module1.bas", "Proj/Module1.BAS"},
      {"the first in byte order of two", [] {}, "PROJ\\a.Frm", "Proj/A.FRM"},
      {"a file written", [&] { WriteWholeFile(Root("Proj\\New.bas"), "x"); }, "proj\\NEW.BAS",
       "Proj/New.bas"},
      {"a folder made", [&] { MkDir(Root("Proj\\Forms")); }, "PROJ\\forms\\f.frm", "Proj/Forms/f.frm"},
      {"a file copied into it", [&] { FileCopy(Root("Proj\\New.bas"), Root("Proj\\Forms\\F.frm")); },
       "proj\\FORMS\\f.FRM", "Proj/Forms/F.frm"},
      {"a file killed", [&] { Kill(Root("Proj\\Module1.BAS")); }, "proj\\module1.bas", "Proj/module1.bas"},
      {"a folder renamed", [&] { Name(Root("Proj\\Forms"), Root("Proj\\Views")); }, "proj\\VIEWS\\f.frm",
       "Proj/Views/F.frm"},
  };
  for (auto& step : steps) {
    step.act();
    EXPECT_EQ(LinuxPath(Root(step.windows)), Linux(step.linux)) << step.what;
  }
}

// Whether anything is at a path, as a save asks under its lock: found without case, a link not
// followed, the same with the listings kept; a file another program made shows once they are read again.
TEST_F(Paths, AnEntryIsThereAsAWriteWouldFindIt) {
  WriteRaw("Proj/Module1.BAS", "x");
  std::filesystem::create_symlink(Linux("nowhere"), Linux("Proj/dangling.cls"));
  std::filesystem::create_directory(Linux("Proj/Forms"));
  const std::pair<const char*, bool> cases[] = {
      {"Proj\\Module1.BAS", true},     {"proj\\MODULE1.bas", true}, {"Proj\\dangling.cls", true},
      {"Proj\\forms", true},           {"Proj\\Class1.cls", false}, {"Proj\\None\\x.bas", false},
      {"Proj\\Module1.BAS\\x", false},
  };
  for (bool listed : {false, true}) {
    std::optional<FolderListingScope> scope;
    if (listed) scope.emplace();
    for (auto [path, there] : cases)
      EXPECT_EQ(EntryExists(Root(path)), there) << path << (listed ? ", listed" : "");
  }
  FolderListingScope scope;
  EXPECT_FALSE(EntryExists(Root("Proj\\Class1.cls")));
  WriteRaw("Proj/CLASS1.CLS", "another program's");
  ForgetListings();
  EXPECT_TRUE(EntryExists(Root("Proj\\Class1.cls")));
}

TEST_F(Paths, AppPathIsTheHostsFolderWithoutItsBackslash) {
  App::SetLinuxPath(Linux("addin"));
  EXPECT_EQ(App::Path(), Root("addin"));
  App::SetPath("z:\\addin\\");
  EXPECT_EQ(App::Path(), "Z:\\addin");
  App::SetPath("Z:\\");
  EXPECT_EQ(App::Path(), "Z:\\");
  EXPECT_EQ(App::EXEName(), "Quillo");
}

}  // namespace
}  // namespace win
