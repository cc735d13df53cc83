#include "platform/win/paths.h"

#include "platform/win/app.h"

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
      {"Z:/tmp//x", "/tmp/x"},                                       // either separator, doubled
      {"Z:\\a\\..\\..\\b\\.\\c", "/b/c"},                            // ".." never above the root
      {"C:\\x\\y.txt", Linux("c/x/y.txt")},                          // a mapped drive
      {"C:X\\Y.TXT", Linux("c/x/y.txt")},                            // drive-relative, not the current drive
      {"\\\\SERVER\\Share\\A.TXT", Linux("share/a.txt")},            // UNC, share found without case
      {"Sub Dir\\module1.bas", Linux("Proj/Sub Dir/Module1.BAS")},   // relative, mixed case on disk
      {"..\\PROJ\\sub dir\\", Linux("Proj/Sub Dir")},                // "..", trailing "\"
      {root + "\\proj\\new\\File.txt", Linux("Proj/new/File.txt")},  // the missing rest as written
      {root + "\\CAF\xC9\\note.txt", Linux("Caf\xC3\xA9/Note.txt")},  // Windows-1252 case folding
      {"\\quillo\\Library\\", "/quillo/Library"},                    // rooted on the current drive
  };
  for (const auto& c : cases) EXPECT_EQ(LinuxPath(c.windows), c.linux) << c.windows;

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
      {Linux("c"), "C:\\"},                                 // the longest mapped folder wins
      {Linux("c/a/../b"), "C:\\b"},
      {Linux("Caf\xC3\xA9"), Root("Caf\xE9")},
  };
  for (const auto& c : cases) EXPECT_EQ(WindowsPath(c.linux), c.windows) << c.linux;
}

TEST_F(Paths, UnreadableNamesAndUnmappedRootsFail) {
  struct Case {
    std::string path;
    int32_t error;
  } cases[] = {
      {"Z:\\a*b", vb::errBadFileNameOrNumber},
      {"Z:\\a|b\\c", vb::errBadFileNameOrNumber},
      {"", vb::errBadFileNameOrNumber},
      {"\\\\server", vb::errBadFileNameOrNumber},
      {"Q:\\x", vb::errPathNotFound},
      {"\\\\other\\share\\x", vb::errPathNotFound},
  };
  for (const auto& c : cases) EXPECT_EQ(tests::ErrorOf([&] { LinuxPath(c.path); }), c.error) << c.path;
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
