#include "platform/win/save_journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/win/temporaries.h"
#include "tests/support/process_limits.h"
#include "tests/support/stopped_save.h"
#include "tests/support/support.h"

namespace win {
namespace {

namespace fs = std::filesystem;

class SaveJournals : public tests::Sandbox {
 public:
  void TearDown() override {
    for (int fd : folders_) close(fd);
    Sandbox::TearDown();
  }
  // A descriptor of a folder below the test's own, kept until the test ends.
  int Folder(const std::string& rel) {
    fs::create_directories(Linux(rel));
    folders_.push_back(open(Linux(rel).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    return folders_.back();
  }
  // A temporary file of a save for `name` in the folder, holding `bytes` (of the user `owner` when given);
  // the rename to its name, with the version the file has now as the one the save checked.
  JournalRename Written(const std::string& rel, const std::string& name, const std::string& bytes,
                        uid_t owner = uid_t(-1)) {
    const std::string temporary = TemporaryName(name, 0);
    WriteRaw(rel + "/" + temporary, bytes);
    if (owner != uid_t(-1)) {
      EXPECT_EQ(chown(Linux(rel + "/" + temporary).c_str(), owner, owner), 0) << "the tests run as root";
    }
    const int folder = Folder(rel);
    return {temporary, name, SeenAt(folder, name), SeenAt(folder, temporary)};
  }
  void Leave(int folder, const Journal& journal, const std::string& rel) {
    tests::LeaveJournal(folder, journal, Linux(rel));
  }
  FinishedSave Finish(const std::vector<std::string>& rels, SaveFolders found = SaveFolders::agree,
                      const std::string& why = {}) {
    std::vector<StoppedFolder> save;
    for (const auto& rel : rels) {
      const int folder = Folder(rel);
      save.push_back({folder, Root(rel) + "\\", ReadJournal(folder).journal, {}, {}});
    }
    return FinishStoppedSave(save, found, why);
  }
  std::vector<std::string> Names(const std::string& rel) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Linux(rel)))
      if (entry.is_regular_file()) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::vector<int> folders_;
};

Journal OfSave(const std::string& save, std::vector<std::string> folders,
               std::vector<JournalRename> renames) {
  Journal journal;
  journal.writer = Writer::Me();
  journal.save = save;
  journal.folders = std::move(folders);
  journal.renames = std::move(renames);
  return journal;
}

// A stopped save is finished only over a file as it checked it: one changed since, made since or gone since
// keeps what it is, and the newer text is kept beside it under a name the person sees; so too a temporary
// file of another user, who may not have been able to write the file, and one that is no longer as the
// save wrote it or not of the journal's owner: someone's text all the same. One renamed before the save
// stopped is passed over.
TEST_F(SaveJournals, AStoppedSaveIsFinishedOnlyOverFilesAsItCheckedThem) {
  const struct Case {
    const char* what;
    bool there;                                                    // a.bas is there when the save checks it
    std::function<void(SaveJournals&, const std::string&)> since;  // what happens to it after, by its path
    const char* left;  // what a.bas holds then; nullptr: nothing has its name
    bool renamed, beside;
    uid_t owner = uid_t(-1);         // of the temporary file, when not the test's
    uid_t journalOwner = uid_t(-1);  // of the journal, when not the test's
    const char* kept = "new a";      // what is kept beside a.bas
  } cases[] = {
      {"unchanged", true, [](SaveJournals&, const std::string&) {}, "new a", true, false},
      {"edited since", true, [](SaveJournals& t, const std::string& a) { t.WriteRaw(a, "edited"); }, "edited",
       false, true},
      // Known by its bytes: a copy, a restore or a checkout gives the same bytes another inode.
      {"written anew since, the same bytes", true,
       [](SaveJournals& t, const std::string& a) {
         t.WriteRaw(a + ".new", "old a");
         fs::rename(t.Linux(a + ".new"), t.Linux(a));
       },
       "new a", true, false},
      {"its temporary file copied anew since, the same bytes", true,
       [](SaveJournals& t, const std::string& a) {
         const std::string temporary = a.substr(0, a.find('/') + 1) + TemporaryName("a.bas", 0);
         fs::copy_file(t.Linux(temporary), t.Linux(temporary + ".copy"));
         fs::rename(t.Linux(temporary + ".copy"), t.Linux(temporary));
       },
       "new a", true, false},
      {"edited since, the same size", true,
       [](SaveJournals& t, const std::string& a) { t.WriteRaw(a, "old b"); }, "old b", false, true},
      {"removed since", true, [](SaveJournals& t, const std::string& a) { fs::remove(t.Linux(a)); }, nullptr,
       false, true},
      {"new, still absent", false, [](SaveJournals&, const std::string&) {}, "new a", true, false},
      {"new, made since", false, [](SaveJournals& t, const std::string& a) { t.WriteRaw(a, "another's"); },
       "another's", false, true},
      {"written by another user", true, [](SaveJournals&, const std::string&) {}, "old a", false, true, 65534,
       65534},
      {"the person's own named by another user's journal", true, [](SaveJournals&, const std::string&) {},
       "old a", false, true, uid_t(-1), 65534},
      {"its temporary file written over since", true,
       [](SaveJournals& t, const std::string& a) {
         t.WriteRaw(a.substr(0, a.find('/') + 1) + TemporaryName("a.bas", 0), "not the save's");
       },
       "old a", false, true, uid_t(-1), uid_t(-1), "not the save's"},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string rel = "p" + std::to_string(++n);
    auto at = [&](const std::string& name) { return rel + "/" + name; };
    if (c.there) WriteRaw(at("a.bas"), "old a");
    const JournalRename a = Written(rel, "a.bas", "new a", c.owner);
    // Renamed before the save was stopped: its temporary file has its name.
    WriteRaw(at("b.bas"), "old b");
    const JournalRename b = Written(rel, "b.bas", "new b");
    fs::rename(Linux(at(b.temporary)), Linux(at("b.bas")));
    Leave(Folder(rel), OfSave("one", {"."}, {a, b}), rel);
    if (c.journalOwner != uid_t(-1)) {
      EXPECT_EQ(chown(Linux(at(kJournalFile)).c_str(), c.journalOwner, c.journalOwner), 0);
    }
    c.since(*this, at("a.bas"));
    const FinishedSave done = Finish({rel});
    EXPECT_EQ(done.renamed.size(), c.renamed ? 1u : 0u);
    EXPECT_EQ(done.keptBeside.size(), c.beside ? 1u : 0u);
    EXPECT_EQ(done.waiting, std::vector<std::string>());
    EXPECT_EQ(fs::exists(Linux(at("a.bas"))), c.left != nullptr);
    if (c.left) {
      EXPECT_EQ(ReadRaw(at("a.bas")), c.left);
    }
    EXPECT_EQ(ReadRaw(at("b.bas")), "new b");
    std::vector<std::string> names = Names(rel), expected = {"b.bas"};
    if (c.left) expected.insert(expected.begin(), "a.bas");
    // Not the save's text: passed over, said, and left where it is.
    const bool passed = !c.renamed && !c.beside;
    EXPECT_EQ(done.passedOver.size(), passed ? 1u : 0u);
    if (passed) expected.insert(expected.begin(), a.temporary);
    if (c.beside) {
      auto beside = std::find_if(names.begin(), names.end(),
                                 [](const std::string& name) { return name.starts_with("a.bas.unsaved-"); });
      ASSERT_NE(beside, names.end()) << ::testing::PrintToString(names);
      EXPECT_EQ(ReadRaw(at(*beside)), c.kept);
      ASSERT_EQ(done.keptBeside.size(), 1u);
      EXPECT_NE(done.keptBeside.front().find(*beside), std::string::npos) << done.keptBeside.front();
      names.erase(beside);
    }
    EXPECT_EQ(names, expected);
  }
}

// A save renames to each name once: a journal naming one again, as no save writes it, has that name
// looked at once, the second passed over with a word, and the save finished.
TEST_F(SaveJournals, ANameTheJournalRenamesToAgainIsLookedAtOnce) {
  WriteRaw("p/a.bas", "old a");
  WriteRaw("p/b.bas", "old b");
  const JournalRename a = Written("p", "a.bas", "new a"), b = Written("p", "b.bas", "new b");
  Leave(Folder("p"), OfSave("one", {"."}, {a, b, a}), "p");
  const FinishedSave done = Finish({"p"});
  EXPECT_EQ(done.renamed, (std::vector<std::string>{Root("p\\a.bas"), Root("p\\b.bas")}));
  EXPECT_EQ(done.passedOver, std::vector<std::string>{Root("p\\a.bas") + " (named again by the journal)"});
  EXPECT_EQ(done.waiting, std::vector<std::string>());
  EXPECT_EQ(Names("p"), (std::vector<std::string>{"a.bas", "b.bas"}));
  EXPECT_EQ(ReadRaw("p/a.bas"), "new a");
}

// A stopped save is one commit: when a file it had renamed already no longer holds what it wrote (the
// person put the project back, as `git checkout -- .` does), nothing more of it is put in place, though
// the files it had not replaced yet are as it found them: their newer text is kept beside each, and the
// files changed since are named. So too, whatever the files hold, when one of its folders is gone or its
// journals disagree; and when a folder holds no journal of it once it renamed a file. A save whose folder
// holds no journal of it, or one cut short, renamed nothing: its temporary files go, each named.
TEST_F(SaveJournals, AStoppedSaveIsFinishedWholeOrNotAtAll) {
  const struct Case {
    const char* what;
    SaveFolders found;
    bool renamedThenPutBack;  // b.bas, renamed before the save stopped, holds its old text again
    bool bRenamed;            // b.bas was renamed before the save stopped
    const char* a;            // what a.bas holds then
    bool kept, undone;
    const char* notFinished;  // what the person is told of why, "" for a save finished or undone
  } cases[] = {
      {"every file as the save left it", SaveFolders::agree, false, true, "new a", false, false, ""},
      {"a file it renamed put back", SaveFolders::agree, true, true, "old a", true, false,
       "these files changed since it stopped: "},
      {"a folder of it gone", SaveFolders::broken, false, true, "old a", true, false, "its folder is gone"},
      {"no journal in a folder of it, nothing renamed", SaveFolders::journalMissing, false, false, "old a",
       false, true, ""},
      {"no journal in a folder of it, a file renamed", SaveFolders::journalMissing, false, true, "old a",
       true, false, "sub holds none, though it replaced files already"},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string rel = "one" + std::to_string(++n);
    WriteRaw(rel + "/a.bas", "old a");
    WriteRaw(rel + "/b.bas", "old b");
    const JournalRename a = Written(rel, "a.bas", "new a"), b = Written(rel, "b.bas", "new b");
    if (c.bRenamed) fs::rename(Linux(rel + "/" + b.temporary), Linux(rel + "/b.bas"));
    if (c.renamedThenPutBack) WriteRaw(rel + "/b.bas", "old b");
    Leave(Folder(rel), OfSave("one", {"."}, {a, b}), rel);
    const FinishedSave done =
        Finish({rel}, c.found, c.found == SaveFolders::broken ? "its folder is gone" : "sub holds none");
    EXPECT_EQ(ReadRaw(rel + "/a.bas"), c.a);
    EXPECT_EQ(ReadRaw(rel + "/b.bas"), c.bRenamed && !c.renamedThenPutBack ? "new b" : "old b");
    EXPECT_EQ(done.renamed.size(), *c.notFinished || c.undone ? 0u : 1u);
    EXPECT_EQ(done.keptBeside.size(), c.kept ? 1u : 0u);
    EXPECT_TRUE(done.notFinished.starts_with(c.notFinished)) << done.notFinished;
    if (c.renamedThenPutBack) {
      EXPECT_EQ(done.notFinished, "these files changed since it stopped: " + Root(rel + "\\b.bas"));
    }
    const std::vector<std::string> undone = {Root(rel + "\\a.bas"), Root(rel + "\\b.bas")};
    EXPECT_EQ(done.undone, c.undone ? undone : std::vector<std::string>());
    if (!c.bRenamed) {
      EXPECT_FALSE(fs::exists(Linux(rel + "/" + b.temporary)));
    }
    std::vector<std::string> names = Names(rel);
    if (c.kept) {
      ASSERT_EQ(names.size(), 3u) << ::testing::PrintToString(names);
      EXPECT_TRUE(names[1].starts_with("a.bas.unsaved-")) << names[1];
      EXPECT_EQ(ReadRaw(rel + "/" + names[1]), "new a");
      names.erase(names.begin() + 1);
    }
    // The journal is retired in every case: saves go on.
    EXPECT_EQ(names, (std::vector<std::string>{"a.bas", "b.bas"}));
  }
}

// A journal of the older shape, which lists renames by name alone: the renames it lists are finished over
// files unchanged since it was written, and a file changed since keeps its change, the newer text beside
// it. A temporary file renamed already is passed over, and a line that names anything but a temporary file
// of its name moves nothing. Until the journal goes, the sweep takes the temporary files for no rubbish.
TEST_F(SaveJournals, FinishWhatAStoppedSaveOfTheOlderShapeListed) {
  using namespace std::string_literals;
  const std::string temporaryA = ".~a.bas.999999999.0.tmp", temporaryC = ".~c.bas.999999999.0.tmp";
  WriteRaw("p/a.bas", "old a");
  WriteRaw("p/b.bas", "new b");  // renamed already
  WriteRaw("p/c.bas", "old c");
  WriteRaw("p/" + temporaryA, "new a");
  WriteRaw("p/" + temporaryC, "new c");
  WriteRaw("p/victim.txt", "the person's own");
  WriteRaw("p/"s + kJournalFile, temporaryA + "\0a.bas\0"s + ".~b.bas.999999999.0.tmp\0b.bas\0"s +
                                     temporaryC + "\0c.bas\0"s + "victim.txt\0a.bas\0"s +
                                     "../victim.txt\0b.bas\0"s);
  // Edited once the journal was written: its change time is later.
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  WriteRaw("p/c.bas", "edited c");
  const int folder = Folder("p");
  Sweep(folder, {"a.bas", "c.bas"}, true);
  EXPECT_EQ(ReadRaw("p/" + temporaryA), "new a");
  const FinishedSave done = Finish({"p"});
  EXPECT_EQ(done.renamed, std::vector<std::string>{Root("p\\a.bas")});
  ASSERT_EQ(done.keptBeside.size(), 1u);
  std::vector<std::string> names = Names("p");
  ASSERT_EQ(names.size(), 5u) << ::testing::PrintToString(names);
  EXPECT_TRUE(names[3].starts_with("c.bas.unsaved-")) << names[3];
  EXPECT_EQ(ReadRaw("p/" + names[3]), "new c");
  names.erase(names.begin() + 3);
  EXPECT_EQ(names, (std::vector<std::string>{"a.bas", "b.bas", "c.bas", "victim.txt"}));
  EXPECT_EQ(ReadRaw("p/a.bas"), "new a");
  EXPECT_EQ(ReadRaw("p/b.bas"), "new b");
  EXPECT_EQ(ReadRaw("p/c.bas"), "edited c");
  EXPECT_EQ(ReadRaw("p/victim.txt"), "the person's own");
}

// A journal the sweep cannot read (another user's, of mode 0600) still says that a save stopped there: the
// temporary files, which may hold its newer text, stay; and the reader is told whose journal it is.
TEST_F(SaveJournals, TheSweepKeepsTheTemporaryFilesOfAJournalItCannotRead) {
  const std::string temporary = ".~a.bas.999999999.0.tmp";
  WriteRaw("p/a.bas", "old a");
  WriteRaw("p/" + temporary, "new a");
  fs::last_write_time(Linux("p/" + temporary), fs::file_time_type::clock::now() - std::chrono::hours(1));
  Leave(Folder("p"), OfSave("one", {"."}, {}), "p");
  const std::string journal = Linux("p/") + kJournalFile;
  ASSERT_EQ(chown(journal.c_str(), 65534, 65534), 0) << "the tests run as root";
  ASSERT_EQ(chmod(journal.c_str(), 0600), 0);
  const int folder = Folder("p");
  const pid_t child = fork();
  if (child == 0) {
    if (!tests::DropFolderRights()) _exit(125);
    Sweep(folder, {"a.bas"}, true);
    // Whose it is, and who finishes it.
    const FoundJournal found = ReadJournal(folder);
    _exit(!found.journal &&
                  found.why == "it is " + UserName(65534) +
                                   "'s, which only they may read: it is finished when they open the project"
              ? 0
              : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(ReadRaw("p/" + temporary), "new a");
}

}  // namespace
}  // namespace win
