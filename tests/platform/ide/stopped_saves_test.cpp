// Tests platform/ide/stopped_saves.cpp: what an open makes of a save stopped part-way in its folders.
#include "platform/ide/stopped_saves.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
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
    return {temporary, name, win::SeenAt(folder, name), win::SeenAt(folder, temporary)};
  }
  // The same in the folder `rel` below the test's own, renamed already when `renamed`.
  win::JournalRename WrittenIn(const std::string& rel, const std::string& name, const std::string& bytes,
                               bool renamed) {
    const std::string temporary = win::TemporaryName(name, 0);
    WriteRaw(rel + "/" + temporary, bytes);
    const int folder = open(Linux(rel).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    win::JournalRename rename{temporary, name, win::SeenAt(folder, name), win::SeenAt(folder, temporary)};
    if (renamed) fs::rename(Linux(rel + "/" + temporary), Linux(rel + "/" + name));
    close(folder);
    return rename;
  }
  void Leave(const std::string& rel, const win::Journal& journal) {
    const int folder = open(Linux(rel).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    tests::LeaveJournal(folder, journal, Linux(rel));
    close(folder);
  }
  std::vector<std::string> Names(const std::string& rel) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Linux(rel))) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::vector<std::string> told_;
};

// A journal names only what a save of its project writes: a rename to ".", "..", a folder, or a file the
// project names nowhere (a person's notes) is passed over, with a word, and what it names of the project
// is finished. A journal whose project is not named is held to the kinds of file a save writes.
TEST_F(StoppedSaves, AJournalNamesOnlyWhatASaveOfItsProjectWrites) {
  for (const bool namesProject : {true, false}) {
    SCOPED_TRACE(namesProject ? "naming its project" : "naming no project");
    told_.clear();
    const std::string module = ReadRaw("modMain.bas") + (namesProject ? "' new\r\n" : "' newer\r\n");
    WriteRaw("notes.txt", "the person's own");
    fs::create_directories(Linux("sub"));
    const int folder = open(Linux().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    win::Journal journal;
    journal.writer = win::Writer::Me();
    journal.save = "one";
    journal.folders = {"."};
    if (namesProject) journal.projects = {"Round.vbp"};
    for (const auto& [name, bytes] :
         std::vector<std::pair<std::string, std::string>>{{"modMain.bas", module},
                                                          {"notes.txt", "not the person's"},
                                                          {".", "x"},
                                                          {"..", "x"},
                                                          {"sub", "x"}})
      journal.renames.push_back(Written(folder, name, bytes));
    tests::LeaveJournal(folder, journal, Linux());
    close(folder);
    auto project = VBE::Create()->VBProjects()->AddFromFile(Root("Round.vbp"));
    EXPECT_EQ(ReadRaw("modMain.bas"), module);
    const auto code = project->VBComponents()->Item("modMain")->CodeModule();
    EXPECT_NE(code->Lines(1, code->CountOfLines()).find(namesProject ? "' new" : "' newer"),
              std::string::npos);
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
}

// A journal naming another folder of its save that holds no journal of it (anyone may write a journal,
// naming any folder) leaves that folder as it is, no lock file made there: the save, which renamed nothing
// before every folder held its journal, is undone.
TEST_F(StoppedSaves, AFolderAJournalNamesIsLockedOnlyWhenItHoldsTheSavesJournal) {
  const fs::path elsewhere = fs::path(Linux()).parent_path() / "elsewhere";
  fs::create_directories(elsewhere);
  // A lock file made and removed there still changes the folder's time.
  const auto untouched = fs::file_time_type::clock::now() - std::chrono::hours(1);
  fs::last_write_time(elsewhere, untouched);
  const std::string module = ReadRaw("modMain.bas");
  const int folder = open(Linux().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  win::Journal journal;
  journal.writer = win::Writer::Me();
  journal.save = "one";
  journal.folders = {".", win::RelativeLinuxPath(Linux(), elsewhere.string())};
  journal.projects = {"Round.vbp"};
  journal.renames = {Written(folder, "modMain.bas", module + "' new\r\n"),
                     Written(folder, "Round.vbp", ReadRaw("Round.vbp"))};
  tests::LeaveJournal(folder, journal, Linux());
  close(folder);
  VBE::Create()->VBProjects()->AddFromFile(Root("Round.vbp"));
  EXPECT_EQ(ReadRaw("modMain.bas"), module);
  EXPECT_TRUE(fs::is_empty(elsewhere));
  EXPECT_EQ(fs::last_write_time(elsewhere), untouched);
  EXPECT_EQ(told_,
            std::vector<std::string>{"a save stopped before it replaced any file was undone, its text for "
                                     "these files removed: " +
                                     Root("modMain.bas") + ", " + Root("Round.vbp")});
  for (const auto& entry : fs::directory_iterator(Linux()))
    EXPECT_FALSE(entry.path().filename().string().starts_with(".~")) << entry.path();
}

// A journal planted in a folder that sorts first, cut short, naming another folder whose own save was
// stopped there under the same save's name (journals name it): that folder's journal does not name the
// planted one back, so its save is no business of the planted one, and it is finished as its own.
TEST_F(StoppedSaves, AJournalIsOfASaveOnlyWhereTheSavesOtherJournalsNameItBack) {
  WriteRaw("a/x.bas", "the planter's");
  WriteRaw("v3/a.bas", "old a");
  WriteRaw("v3/b.bas", "old b");
  const win::JournalRename a = WrittenIn("v3", "a.bas", "new a", false),
                           b = WrittenIn("v3", "b.bas", "new b", true);
  win::Journal real;
  real.writer = win::Writer::Me();
  real.save = "the real one";
  real.folders = {"."};
  real.renames = {a, b};
  Leave("v3", real);
  win::Journal planted = real;
  planted.folders = {".", "../v3"};
  planted.renames.clear();
  Leave("a", planted);
  const std::string whole = ReadRaw(std::string("a/") + win::kJournalFile);
  WriteRaw(std::string("a/") + win::kJournalFile, whole.substr(0, whole.size() - 4));
  FinishStoppedSaves({Root("a\\x.bas")});
  EXPECT_EQ(ReadRaw("v3/" + a.temporary), "new a");
  EXPECT_TRUE(fs::exists(Linux(std::string("v3/") + win::kJournalFile)));
  EXPECT_FALSE(fs::exists(Linux(std::string("a/") + win::kJournalFile)));
  FinishStoppedSaves({Root("v3\\a.bas")});
  EXPECT_EQ(ReadRaw("v3/a.bas"), "new a");
  EXPECT_EQ(ReadRaw("v3/b.bas"), "new b");
  EXPECT_EQ(told_, std::vector<std::string>{"finished a save stopped part-way: " + Root("v3\\a.bas")});
}

// A save of two folders stopped part-way, after which its subfolder was renamed (the project file edited
// to match): nothing tells what was renamed in the folder it named, so nothing of it is finished; the
// newer text of each file it had not replaced is kept beside it, the person hears why once, and the
// journals go, so that the next save goes on.
TEST_F(StoppedSaves, AStoppedSaveWhoseFolderIsGoneSettles) {
  WriteRaw("top/a.bas", "old a");
  WriteRaw("top/sub/b.bas", "old b");
  const win::JournalRename a = WrittenIn("top", "a.bas", "new a", false),
                           b = WrittenIn("top/sub", "b.bas", "new b", true);
  win::Journal journal;
  journal.writer = win::Writer::Me();
  journal.save = "one";
  journal.folders = {".", "sub"};
  journal.renames = {a};
  Leave("top", journal);
  journal.folders = {"..", "."};
  journal.renames = {b};
  Leave("top/sub", journal);
  fs::rename(Linux("top/sub"), Linux("top/lib"));
  FinishStoppedSaves({Root("top\\a.bas"), Root("top\\lib\\b.bas")});
  EXPECT_EQ(ReadRaw("top/a.bas"), "old a");
  EXPECT_EQ(ReadRaw("top/lib/b.bas"), "new b");
  const std::vector<std::string> names = Names("top");
  ASSERT_EQ(names.size(), 3u) << ::testing::PrintToString(names);
  EXPECT_TRUE(names[1].starts_with("a.bas.unsaved-")) << names[1];
  EXPECT_EQ(ReadRaw("top/" + names[1]), "new a");
  EXPECT_EQ(Names("top/lib"), std::vector<std::string>{"b.bas"});
  EXPECT_EQ(told_, std::vector<std::string>{"a save stopped part-way was not finished, as its folder " +
                                            Root("top\\sub\\") +
                                            " is gone; its text for each file it had not replaced is kept "
                                            "beside it: " +
                                            Root("top\\a.bas") + " (kept as " + names[1] + ")"});
}

}  // namespace
}  // namespace ide
