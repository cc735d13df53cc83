// Tests platform/ide/stopped_saves.cpp: what an open makes of a save stopped part-way in its folders.
#include "platform/ide/stopped_saves.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/ide/code_module.h"
#include "platform/ide/component.h"
#include "platform/ide/components.h"
#include "platform/ide/project.h"
#include "platform/ide/vbe.h"
#include "platform/win/save_journal.h"
#include "platform/win/temporaries.h"
#include "tests/support/stopped_save.h"
#include "tests/support/support.h"

namespace ide {
namespace {

namespace fs = std::filesystem;

class StoppedSaves : public tests::Sandbox {
 protected:
  void SetUp() override {
    Sandbox::SetUp();
    CopyFixtures("ide/roundtrip");
    OnSaveNotice([this](const std::string& text) { told_.push_back(text); });
  }
  void TearDown() override {
    OnSaveNotice(nullptr);
    Sandbox::TearDown();
  }
  // A temporary file of a stopped save that renames it to `name`, holding `bytes`.
  win::JournalRename Written(int folder, const std::string& name, const std::string& bytes) {
    const std::string temporary = win::TemporaryName(name, 0);
    WriteRaw(temporary, bytes);
    return {temporary, name, win::VersionAt(folder, name), win::VersionAt(folder, temporary)};
  }

  std::vector<std::string> told_;
};

// A journal names only what a save of its project writes: a rename to ".", "..", a folder, or a file the
// project names nowhere (a person's notes) is passed over, with a word, and what it names of the project
// is finished.
TEST_F(StoppedSaves, AJournalNamesOnlyWhatASaveOfItsProjectWrites) {
  const std::string module = ReadRaw("modMain.bas") + "' new\r\n";
  WriteRaw("notes.txt", "the person's own");
  fs::create_directory(Linux("sub"));
  const int folder = open(Linux().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  win::Journal journal;
  journal.writer = win::Writer::Me();
  journal.save = "one";
  journal.folders = {"."};
  journal.projects = {"Round.vbp"};
  for (const auto& [name, bytes] : std::vector<std::pair<std::string, std::string>>{
           {"modMain.bas", module}, {"notes.txt", "not the person's"}, {".", "x"}, {"..", "x"}, {"sub", "x"}})
    journal.renames.push_back(Written(folder, name, bytes));
  tests::LeaveJournal(folder, journal, Linux());
  close(folder);
  auto project = VBE::Create()->VBProjects()->AddFromFile(Root("Round.vbp"));
  EXPECT_EQ(ReadRaw("modMain.bas"), module);
  const auto code = project->VBComponents()->Item("modMain")->CodeModule();
  EXPECT_NE(code->Lines(1, code->CountOfLines()).find("' new"), std::string::npos);
  EXPECT_EQ(ReadRaw("notes.txt"), "the person's own");
  EXPECT_TRUE(fs::is_directory(Linux("sub")));
  ASSERT_EQ(told_.size(), 2u) << ::testing::PrintToString(told_);
  EXPECT_EQ(told_[0], "finished a save stopped part-way: " + Root("modMain.bas"));
  EXPECT_EQ(told_[1],
            "a save's journal names what no save of its project writes, passed over: " + Root("notes.txt") +
                " (no file a save of it writes), " + Root(".") + " (no file a save of it writes), " +
                Root("..") + " (no file a save of it writes), " + Root("sub") +
                " (no file a save of it writes)");
  EXPECT_FALSE(fs::exists(Linux(win::kJournalFile)));
}

}  // namespace
}  // namespace ide
