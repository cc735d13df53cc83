#include "platform/win/save_journal.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/win/temporaries.h"
#include "tests/support/support.h"

namespace win {
namespace {

namespace fs = std::filesystem;
using SaveJournals = tests::Sandbox;

// The renames a stopped save listed are finished: a temporary file listed takes its name, one renamed
// already is passed over, and a line that names anything but a temporary file of its name moves
// nothing; the list then goes. Until then the sweep takes the temporary files for no rubbish.
TEST_F(SaveJournals, FinishWhatAStoppedSaveListed) {
  using namespace std::string_literals;
  const std::string temporaryA = ".~a.bas.999999999.0.tmp";
  WriteRaw("p/a.bas", "old a");
  WriteRaw("p/b.bas", "new b");  // renamed already
  WriteRaw("p/" + temporaryA, "new a");
  WriteRaw("p/victim.txt", "the person's own");
  WriteRaw("p/"s + kJournalFile, temporaryA + "\0a.bas\0"s + ".~b.bas.999999999.0.tmp\0b.bas\0"s +
                                     "victim.txt\0a.bas\0"s + "../victim.txt\0b.bas\0"s);
  RemoveStaleTemporaries(Linux("p"), "a.bas");
  EXPECT_EQ(ReadRaw("p/" + temporaryA), "new a");
  const int folder = open(Linux("p").c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(folder, 0);
  EXPECT_TRUE(HasStoppedSave(folder));
  FinishStoppedSave(folder, Root("p"));
  EXPECT_FALSE(HasStoppedSave(folder));
  close(folder);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(Linux("p"))) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"a.bas", "b.bas", "victim.txt"}));
  EXPECT_EQ(ReadRaw("p/a.bas"), "new a");
  EXPECT_EQ(ReadRaw("p/b.bas"), "new b");
  EXPECT_EQ(ReadRaw("p/victim.txt"), "the person's own");
}

}  // namespace
}  // namespace win
