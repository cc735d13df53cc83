#include "platform/win/wholefile.h"

#include <sys/stat.h>
#include <sys/xattr.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/vb/error.h"
#include "tests/support/support.h"

namespace win {
namespace {

using WholeFile = tests::Sandbox;

// Files share blocks: what one file keeps stays as read while the files around it are let go and
// others are read into the room, and a file larger than a block has one of its own.
TEST_F(WholeFile, KeptFilesStayAsReadWhileOthersComeAndGo) {
  const std::vector<std::string> texts = {"", "Attribute VB_Name = \"modA\"\r\n", std::string(5 << 20, 'x'),
                                          std::string(100'000, 'y') + "\r\n", "last"};
  for (size_t i = 0; i < texts.size(); ++i) WriteRaw("f" + std::to_string(i) + ".bas", texts[i]);
  auto name = [&](size_t i) { return Root("f" + std::to_string(i) + ".bas"); };
  std::vector<KeptText> kept;
  for (size_t i = 0; i < texts.size(); ++i) kept.push_back(ReadKeptFile(name(i)));
  for (size_t round = 0; round < 3; ++round)
    for (size_t i = round % 2; i < texts.size(); i += 2) {
      kept[i] = {};
      kept[i] = ReadKeptFile(name(i));
    }
  for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(kept[i].bytes, texts[i]) << i;
}

TEST_F(WholeFile, AKeptFileIsRefusedAsAnyWholeFileIs) {
  WriteRaw("big.bas", std::string(100, 'z'));
  std::filesystem::create_directory(Linux("folder"));
  EXPECT_EQ(tests::ErrorOf([&] { ReadKeptFile(Root("none.bas")); }), vb::errFileNotFound);
  EXPECT_EQ(tests::ErrorOf([&] { ReadKeptFile(Root("none\\x.bas")); }), vb::errPathNotFound);
  EXPECT_EQ(tests::ErrorOf([&] { ReadKeptFile(Root("folder")); }), vb::errPathFileAccess);
  EXPECT_EQ(tests::ErrorOf([&] { ReadKeptFile(Root("big.bas"), 99); }), vb::errPathFileAccess);
  EXPECT_EQ(ReadKeptFile(Root("big.bas"), 100).bytes, std::string(100, 'z'));
}

// A new file gets the mode the system gives a new file there: by the umask, or by the folder's default
// ACL where it has one (a folder shared with a group: the group may read, others nothing), which the
// umask does not narrow.
TEST_F(WholeFile, ANewFileGetsTheModeItsFolderGives) {
  namespace fs = std::filesystem;
  fs::create_directories(Linux("plain"));
  fs::create_directories(Linux("shared"));
  // As `setfacl -d -m u::rw,g::r,o::-` writes it: a version, then (tag, permissions, id) entries.
  struct [[gnu::packed]] Acl {
    uint32_t version = 2;
    struct [[gnu::packed]] {
      uint16_t tag, perm;
      uint32_t id;
    } entries[3] = {{0x01, 6, ~0u}, {0x04, 4, ~0u}, {0x20, 0, ~0u}};
  } acl;
  if (setxattr(Linux("shared").c_str(), "system.posix_acl_default", &acl, sizeof acl, 0) != 0)
    GTEST_SKIP() << "this file system keeps no ACLs";
  const mode_t was = umask(022);
  WriteWholeFile(Root("plain\\new.bas"), "x");
  WriteWholeFile(Root("shared\\new.bas"), "x");
  umask(was);
  auto mode = [&](const std::string& rel) {
    struct stat st {};
    EXPECT_EQ(stat(Linux(rel).c_str(), &st), 0);
    return st.st_mode & 07777;
  };
  EXPECT_EQ(mode("plain/new.bas"), 0644u);
  EXPECT_EQ(mode("shared/new.bas"), 0640u);
}

}  // namespace
}  // namespace win
