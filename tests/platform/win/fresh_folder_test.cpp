#include "platform/win/fresh_folder.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/vb/error.h"
#include "platform/vb/faults.h"
#include "platform/win/temporaries.h"
#include "platform/win/wholefile.h"
#include "tests/support/file_sums.h"
#include "tests/support/support.h"

namespace win {
namespace {

namespace fs = std::filesystem;
using FreshFolders = tests::Sandbox;

// Writes the files (paths below the folder) into it as a copy does, direct, and flushes them.
void Fill(FreshFolder& folder, const std::map<std::string, std::string>& files) {
  std::vector<std::unique_ptr<PendingFile>> pending;
  for (const auto& [rel, bytes] : files) {
    const std::string path = folder.Path() + "/" + rel;
    const int at = folder.Folder(path.substr(0, path.find_last_of('/')));
    pending.push_back(std::make_unique<PendingFile>(path, bytes, rel, WriteWay{.direct = true}));
    pending.back()->Prepare(at);
  }
  PendingFile::WriteTogether(pending);
  for (auto& file : pending) file->Write();
  PendingFile::FlushTogether(pending);
  for (auto& file : pending) file->Commit();
}

// A copy appears whole or not at all: placed, it holds every file and folder written and nothing
// else is left beside it; dropped or failed at any step, the folder it was for holds what it held.
TEST_F(FreshFolders, AppearWholeOrLeaveNothing) {
  const std::map<std::string, std::string> files = {{"Sample.vbp", "Type=Exe\r\n"},
                                                    {"modMain.bas", "Attribute VB_Name = \"modMain\"\r\n"},
                                                    {"forms/deeper/frmMain.frm", "VERSION 5.00\r\n"}};
  fs::create_directories(Linux("in"));
  {
    FreshFolder copy(Linux("in/copy"), Root("in\\copy"));
    Fill(copy, files);
    EXPECT_FALSE(fs::exists(Linux("in/copy")));  // seen by none before it is placed
    copy.Place();
  }
  for (const auto& [rel, bytes] : files) EXPECT_EQ(ReadRaw("in/copy/" + rel), bytes) << rel;
  EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(Linux("in")), {}),
            std::vector<fs::path>{Linux("in/copy")});

  const auto before = tests::FileSums(Linux());
  const struct Case {
    const char* what;
    std::function<void(FreshFolder&)> fail;
  } cases[] = {
      {"dropped unplaced", [](FreshFolder&) {}},
      {"a write fails",
       [](FreshFolder& copy) {
         vb::InjectFault("win.WriteFile", vb::errDiskFull, "modMain.bas", 1);
         Fill(copy, {{"modMain.bas", "x"}});
       }},
      {"the rename fails",
       [&](FreshFolder& copy) {
         vb::InjectFault("win.RenameFile", vb::errPathFileAccess, "other", 1);
         Fill(copy, files);
         copy.Place();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      FreshFolder copy(Linux("in/other"), Root("in\\other"));
      c.fail(copy);
    } catch (const vb::Error&) {
    }
    vb::ClearFaults();
    EXPECT_EQ(tests::FileSums(Linux()), before);
  }
}

// Another program's folder or file of the name, made before the copy began or while it was written, is
// never replaced nor added to: the copy refuses and leaves nothing.
TEST_F(FreshFolders, AreNeverPlacedOverWhatAnotherProgramMade) {
  const struct Case {
    const char* what;
    bool before;  // made before the copy began, else while it was written
    std::function<void(const std::string& at)> make;
  } cases[] = {
      {"a folder, before", true, [](const std::string& at) { fs::create_directory(at); }},
      {"a folder with a file, meanwhile", false,
       [](const std::string& at) {
         fs::create_directory(at);
         std::ofstream(at + "/modMain.bas") << "theirs";
       }},
      {"an empty folder, meanwhile", false, [](const std::string& at) { fs::create_directory(at); }},
      {"a file, meanwhile", false, [](const std::string& at) { std::ofstream(at) << "theirs"; }},
      {"a link, meanwhile", false, [](const std::string& at) { fs::create_symlink("nowhere", at); }},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string folder = Linux("case" + std::to_string(++n));
    fs::create_directory(folder);
    if (c.before) c.make(folder + "/copy");
    // What the other program made, the copy's own hidden folder left out.
    auto theirs = [&] {
      auto sums = tests::FileSums(folder);
      std::erase_if(sums, [](const auto& entry) { return entry.first.starts_with(".~"); });
      return sums;
    };
    auto sums = theirs();
    const int number = tests::ErrorOf([&] {
      FreshFolder copy(folder + "/copy", "copy");
      Fill(copy, {{"modMain.bas", "mine"}});
      if (!c.before) c.make(folder + "/copy");
      sums = theirs();
      copy.Place();
    });
    EXPECT_EQ(number, vb::errPathFileAccess);
    EXPECT_EQ(tests::FileSums(folder), sums);
  }
}

// Another program that may write beside the copy puts a link (or another folder) in place of its hidden
// folder, before its files are written or after: the files still go into the folder made, nothing
// goes where the link points, and nothing is put in place.
TEST_F(FreshFolders, AreWrittenAndPlacedOnlyAsMade) {
  const struct Case {
    const char* what;
    bool beforeWriting;
  } cases[] = {{"swapped before its files are written", true}, {"swapped before it is placed", false}};
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string in = "case" + std::to_string(++n);
    fs::create_directories(Linux(in + "/elsewhere"));
    fs::create_directories(Linux(in + "/moved"));
    const int number = tests::ErrorOf([&] {
      FreshFolder copy(Linux(in + "/copy"), Root(in + "\\copy"));
      auto swap = [&] {
        fs::rename(copy.Path(), Linux(in + "/moved/made"));
        fs::create_symlink(Linux(in + "/elsewhere"), copy.Path());
      };
      if (c.beforeWriting) swap();
      Fill(copy, {{"modMain.bas", "mine"}, {"forms/frmMain.frm", "mine too"}});
      if (!c.beforeWriting) swap();
      copy.Place();
    });
    EXPECT_EQ(number, vb::errPathFileAccess);
    EXPECT_TRUE(fs::is_empty(Linux(in + "/elsewhere")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(Linux(in + "/copy"))));
    EXPECT_EQ(ReadRaw(in + "/moved/made/modMain.bas"), "mine");
  }
}

// What a killed copy left (its hidden folder, with whatever was in it) goes when a copy of that name is
// made again, links in it removed and never followed; a running copy's stays, and so does a folder of
// that name the copy did not mark as its own, or one marked by a copy on another machine, which may
// still be running.
TEST_F(FreshFolders, RemoveWhatAKilledCopyLeftAndNothingElse) {
  WriteRaw("victim.txt", "the user's own file");
  char host[256] = {};
  gethostname(host, sizeof host - 1);
  // No process has the first number; the second is the system's first process, always running.
  const std::string gone = ".~copy.999999999.0.tmp", running = ".~copy.1.0.tmp",
                    other = ".~else.999999999.0.tmp", unmarked = ".~copy.999999999.1.tmp",
                    elsewhere = ".~copy.999999999.2.tmp";
  const std::map<std::string, std::string> marks = {{gone, std::string(host) + " 999999999\n"},
                                                    {running, std::string(host) + " 1\n"},
                                                    {other, std::string(host) + " 999999999\n"},
                                                    {elsewhere, "another-machine 999999999\n"}};
  for (const std::string& left : {gone, running, other, unmarked, elsewhere}) {
    WriteRaw(left + "/modMain.bas", "half");
    if (marks.count(left)) WriteRaw(left + "/" + kWriterFile, marks.at(left));
    fs::create_symlink(Linux("victim.txt"), Linux(left + "/link"));
    fs::create_symlink(Linux(), Linux(left + "/up"));
  }
  WriteRaw(gone + "/forms/frmMain.frm", "half");
  const auto victim = tests::FileSums(Linux(), true);
  {
    FreshFolder copy(Linux("copy"), Root("copy"));
    copy.Place();
  }
  auto expected = victim;
  for (auto it = expected.begin(); it != expected.end();)
    it = it->first.starts_with(gone) ? expected.erase(it) : std::next(it);
  expected["copy"] = "folder";
  EXPECT_EQ(tests::FileSums(Linux(), true), expected);
}

}  // namespace
}  // namespace win
