#include "platform/win/wholefile.h"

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

}  // namespace
}  // namespace win
