// Tests the saves of quillo run (cli/session.cpp, platform/ide/project_io.cpp,
// platform/win/folder_locks.cpp) with the quillo program itself: several runs at once on one project,
// a run under a file-size limit, and paths as a person types them; and, run in the test's own process,
// what a save or a copy writes, where, what it replaces and what it refuses.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/capability.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <streambuf>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/ide/project.h"
#include "platform/ide/vbe.h"
#include "platform/vb/faults.h"
#include "platform/vb/text.h"
#include "platform/win/paths.h"
#include "platform/win/save_files.h"
#include "tests/cli/quillo_program.h"
#include "tests/cli/run_fixture.h"
#include "tests/support/file_sums.h"
#include "tests/support/process_limits.h"
#include "tests/support/stopped_save.h"
#include "tests/support/support.h"

namespace {

namespace fs = std::filesystem;
using cli::Occurrences;
using tests::Limits;
using tests::Quillo;
using tests::Ran;

// The sample's modText moved into a folder "text" beside the project, and the .vbp's line with it: a
// copy then makes a folder below its own.
void MoveTextIntoSubfolder(const fs::path& vbp) {
  const fs::path folder = vbp.parent_path();
  fs::create_directory(folder / "text");
  fs::rename(folder / "modText.bas", folder / "text" / "modText.bas");
  std::string project = cli::Bytes(vbp);
  cli::WriteBytes(vbp, project.replace(project.find("modText.bas"), 11, "text\\modText.bas"));
}

// A project of modules only, each a line long, the even ones in a subfolder "sub" when asked; its .vbp.
fs::path ModulesOnly(const fs::path& folder, int modules, bool twoFolders = false) {
  fs::create_directories(twoFolders ? folder / "sub" : folder);
  std::string vbp = "Type=Exe\r\n";
  for (int k = 1; k <= modules; ++k) {
    const std::string name = "Mod" + std::to_string(k),
                      file = (twoFolders && k % 2 == 0 ? "sub\\" : "") + name;
    vbp += "Module=" + name + "; " + file + ".bas\r\n";
    cli::WriteBytes(folder / (twoFolders && k % 2 == 0 ? "sub" : "") / (name + ".bas"),
                    "Attribute VB_Name = \"" + name + "\"\r\nOption Explicit\r\n");
  }
  cli::WriteBytes(folder / "Many.vbp", vbp + "Name=\"Many\"\r\n");
  return folder / "Many.vbp";
}

// The lines that give every module of such a project a line `mark` of its own.
std::vector<std::string> MarkEveryModule(int modules, const std::string& mark) {
  std::vector<std::string> lines;
  for (int k = 1; k <= modules; ++k)
    lines.insert(lines.end(), {"code Mod" + std::to_string(k), "keys \"' " + mark + "{ENTER}\""});
  return lines;
}

// How many lines holding `mark` each module of such a project has, by its number.
std::map<int, size_t> MarksIn(const fs::path& vbp, int modules, const std::string& mark) {
  std::map<int, size_t> marks;
  for (int k = 1; k <= modules; ++k) {
    const fs::path file =
        vbp.parent_path() /
        (fs::exists(vbp.parent_path() / ("Mod" + std::to_string(k) + ".bas")) ? "" : "sub") /
        ("Mod" + std::to_string(k) + ".bas");
    marks[k] = Occurrences(cli::Bytes(file), mark);
  }
  return marks;
}

// What a save leaves in the folders of such a project: every name of a save's own files, or of its
// temporary files, or kept beside a module.
std::vector<std::string> SaveFilesIn(const fs::path& vbp) {
  std::vector<std::string> names;
  for (const fs::path& folder : {vbp.parent_path(), vbp.parent_path() / "sub"})
    for (const auto& entry : fs::exists(folder) ? fs::directory_iterator(folder) : fs::directory_iterator()) {
      const std::string name = entry.path().filename();
      if (name.starts_with(".~") || name.find(".unsaved-") != std::string::npos) names.push_back(name);
    }
  return names;
}

// Whether locks can be made to fail here: tried in a process of its own.
bool CanRefuseLocks() {
  auto filter = tests::LockRefusal(true, true);
  pid_t pid = fork();
  if (pid == 0) _exit(tests::Install(filter) && flock(0, LOCK_EX) != 0 && errno == ENOLCK ? 0 : 1);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class Saves : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = folder_.Linux();
    fs::copy(fs::path(QUILLO_SOURCE_DIR) / "examples" / "addin", dir_ / "addin", fs::copy_options::recursive);
  }
  // A copy of the sample project; its .vbp.
  fs::path Sample(const std::string& name) const {
    fs::copy(fs::path(QUILLO_SOURCE_DIR) / "examples" / "sample", dir_ / name, fs::copy_options::recursive);
    return dir_ / name / "Sample.vbp";
  }
  // quillo run on the project with the add-in not connected: the IDE's own commands, nothing of the
  // add-in's written; the lines, then `last` (--save unless told).
  std::vector<std::string> Run(const fs::path& vbp, const std::vector<std::string>& lines,
                               const std::vector<std::string>& last = {"--save"}) const {
    std::vector<std::string> args = {
        "run", "--project", vbp.string(), "--addin", (dir_ / "addin").string(), "--no-connect"};
    for (const auto& line : lines) args.insert(args.end(), {"-e", line});
    args.insert(args.end(), last.begin(), last.end());
    return args;
  }
  Ran Go(const std::vector<std::string>& args, Limits limits = {}) const {
    return Quillo(dir_, args, dir_, limits).Wait();
  }

  tests::TempFolder folder_;
  fs::path dir_;
};

// Several runs at once, each adding a class with a line of its own to one project: a run either saves
// every file of its change, or is refused naming the file another run saved first and writes nothing. The
// .vbp lists the class of every run that saved, and the files no run changed keep their inodes. So in a
// folder locked as usual, in one the runs may not read (a drop folder, which its owner may write and search),
// and on a file system that refuses flock: the lock file such folders need is gone after each save. So
// too when half the runs can lock the folder one way and half only the other way.
TEST_F(Saves, RunsAddingAClassEachAtOnceNeverLoseOneSilently) {
  constexpr int kRuns = 4;
  // The folders locked another way have fewer rounds: the lock is the same from there on. The odd runs
  // have limits of their own where `odd` is given.
  const struct Case {
    const char* what;
    Limits limits;
    fs::perms mode;
    int rounds;
    std::optional<Limits> odd = {};
  } cases[] = {
      {"a folder locked as usual", {}, fs::perms::owner_all, 6},
      {"a folder its owner may not read",
       {.asOwner = true},
       fs::perms::owner_write | fs::perms::owner_exec,
       3},
      {"a file system that refuses flock", {.noFlock = true}, fs::perms::owner_all, 3},
      {"a folder half the runs may not read",
       {},
       fs::perms::owner_write | fs::perms::owner_exec,
       5,
       Limits{.asOwner = true}},
      {"half the runs' flock refused", {}, fs::perms::owner_all, 5, Limits{.noFlock = true}},
  };
  const bool canRefuseLocks = CanRefuseLocks();
  int n = 0;
  for (const auto& c : cases) {
    if ((c.limits.noFlock || (c.odd && c.odd->noFlock)) && !canRefuseLocks) {
      ADD_FAILURE() << c.what << ": this system cannot make a lock fail";
      continue;
    }
    for (int round = 0; round < c.rounds; ++round) {
      SCOPED_TRACE(std::string(c.what) + ", round " + std::to_string(round));
      const fs::path vbp = Sample("round" + std::to_string(++n)), folder = vbp.parent_path();
      const auto before = tests::FileSums(folder.string(), true);
      fs::permissions(folder, c.mode);
      std::vector<std::unique_ptr<Quillo>> runs;
      for (int k = 0; k < kRuns; ++k)
        runs.push_back(std::make_unique<Quillo>(dir_,
                                                Run(vbp, {"click &Project \"Add &Class Module\"",
                                                          "keys \"' run " + std::to_string(k) + "{ENTER}\""}),
                                                dir_, k % 2 && c.odd ? *c.odd : c.limits));
      std::vector<Ran> ran;
      for (auto& run : runs) ran.push_back(run->Wait());
      fs::permissions(folder, fs::perms::owner_all);
      const std::string project = tests::ReadFile(vbp.string());
      std::map<std::string, std::string> classes;  // the .cls files by name, their bytes
      for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".cls")
          classes[entry.path().filename()] = tests::ReadFile(entry.path());
      int saved = 0;
      for (int k = 0; k < kRuns; ++k) {
        const std::string mark = "' run " + std::to_string(k) + "\r\n";
        int holding = 0;
        for (const auto& [name, bytes] : classes)
          if (bytes.find(mark) != std::string::npos) {
            ++holding;
            EXPECT_NE(project.find("; " + name + "\r\n"), std::string::npos) << name << " is not listed";
          }
        if (ran[k].code == 0) {
          ++saved;
          EXPECT_EQ(holding, 1) << ran[k].output;
        } else {
          // Another run saved first: the .vbp it read changed, or the class file it would make is there.
          EXPECT_EQ(ran[k].code, 3) << ran[k].output;
          EXPECT_EQ(
              Occurrences(ran[k].output, vbp.string() + ": the file changed on disk since it was read here") +
                  Occurrences(ran[k].output, ".cls already exists. Do you want to replace it?") +
                  Occurrences(ran[k].output,
                              ".cls: another program made this file since the save looked for it"),
              1u)
              << ran[k].output;
          EXPECT_EQ(holding, 0) << ran[k].output;
        }
      }
      EXPECT_GE(saved, 1);
      // Every class file the runs wrote is listed: none was left by a refused run.
      EXPECT_EQ(classes.size(), 2u + saved);
      EXPECT_EQ(Occurrences(project, "\r\nClass=Class"), size_t(saved)) << project;
      // The files of the sample stay, inodes and all; only the .vbp was written again.
      auto after = tests::FileSums(folder.string(), true);
      for (const auto& [name, sum] : before)
        if (name != "Sample.vbp") {
          EXPECT_EQ(after[name], sum) << name;
        }
      EXPECT_EQ(after.size(), before.size() + saved);  // no lock file among them
    }
  }
}

// A folder that cannot be locked at all is not saved into unlocked: the run says why and writes nothing.
// So on a file system that refuses every lock, and for a run that can only flock in a folder it may
// write but not read, which it cannot flock.
TEST_F(Saves, AFolderThatCannotBeLockedIsNotSavedInto) {
  if (!CanRefuseLocks()) GTEST_FAIL() << "this system cannot make a lock fail";
  const struct Case {
    const char* what;
    Limits limits;
    fs::perms mode;
  } cases[] = {
      {"every lock refused", {.noLocks = true}, fs::perms::owner_all},
      {"flock alone, in a folder it cannot read",
       {.noByteLocks = true, .asOwner = true},
       fs::perms::owner_write | fs::perms::owner_exec},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path vbp = Sample("sample" + std::to_string(++n)), folder = vbp.parent_path();
    const auto before = tests::FileSums(folder.string(), true);
    fs::permissions(folder, c.mode);
    Ran ran = Go(Run(vbp, {"code modText", "keys \"' mine\""}), c.limits);
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(ran.code, 3) << ran.output;
    EXPECT_EQ(Occurrences(ran.output, "quillo: --save: save: " + folder.string() +
                                          ": cannot be locked (No locks available): nothing saved"),
              1u)
        << ran.output;
    EXPECT_EQ(tests::FileSums(folder.string(), true), before);
  }
}

// Several runs copying one project into one new folder at once, each with a change of its own, by
// --out and by the saveas command: one run says it saved the copy, and the copy is that run's, whole;
// every other run is refused naming a file of the copy (one it found there, or one made while it
// checked), and wrote nothing of its own.
TEST_F(Saves, CopiesRacedIntoOneFolderLeaveTheCopyOfTheRunThatSaidSo) {
  constexpr int kRounds = 5, kRuns = 4;
  const fs::path vbp = Sample("sample");
  const auto source = tests::FileSums(vbp.parent_path().string());
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const fs::path out = dir_ / ("copy" + std::to_string(round)) / "here";
    std::vector<std::unique_ptr<Quillo>> runs;
    for (int k = 0; k < kRuns; ++k) {
      const std::vector<std::string> lines = {"code modText",
                                              "keys \"' run " + std::to_string(k) + "{ENTER}\""};
      runs.push_back(std::make_unique<Quillo>(dir_,
                                              k % 2 ? Run(vbp, lines, {"--out", out.string()})
                                                    : Run(vbp, lines, {"-e", "saveas " + out.string()}),
                                              dir_));
    }
    std::vector<Ran> ran;
    for (auto& run : runs) ran.push_back(run->Wait());
    int winner = -1;
    for (int k = 0; k < kRuns; ++k) {
      if (ran[k].code == 0) {
        EXPECT_EQ(winner, -1) << "run " << winner << " said so too:\n" << ran[k].output;
        winner = k;
        EXPECT_EQ(Occurrences(ran[k].output, "saved a copy under " + out.string() + "\n"), 1u)
            << ran[k].output;
        continue;
      }
      EXPECT_EQ(ran[k].code, k % 2 ? 3 : 1) << ran[k].output;
      // Beaten to the folder: the run found the winner's files there, or the winner put its folder in
      // place first.
      EXPECT_TRUE(
          (ran[k].output.find(out.string() + "/") != std::string::npos &&
           (ran[k].output.find(" already exists. Do you want to replace it?") != std::string::npos ||
            ran[k].output.find(": another program made this file since the save looked for it; it is not "
                               "replaced") != std::string::npos)) ||
          ran[k].output.find(out.string() +
                             ": another program made this folder since the save looked for it; nothing "
                             "saved") != std::string::npos)
          << ran[k].output;
    }
    ASSERT_NE(winner, -1);
    auto copy = tests::FileSums(out.string());
    EXPECT_NE(
        tests::ReadFile((out / "modText.bas").string()).find("' run " + std::to_string(winner) + "\r\n"),
        std::string::npos);
    copy.erase("modText.bas");
    auto expected = source;
    expected.erase("modText.bas");
    EXPECT_EQ(copy, expected);
  }
}

// A new component saved in place never replaces a file of its name that the project does not list (a
// copy from another project, say), found as Windows finds names, without case: the save asks first, and
// writes nothing unless the answer is Yes.
TEST_F(Saves, ANewComponentReplacesAFileOfItsNameOnlyWhenThePersonSaysSo) {
  const struct Case {
    const char* what;
    const char* stray;  // the file in the folder
    std::vector<std::string> lines, last;
    int code;
    std::string says;  // FILE stands for the stray file's path
  } cases[] = {
      {"no answer",
       "Class1.cls",
       {},
       {"--save"},
       3,
       "the script has no answer for message box \"FILE already exists. Do you want to replace it?\""},
      {"other letter case, kept",
       "CLASS1.CLS",
       {"answer No"},
       {"--save"},
       3,
       "FILE already exists and is not replaced: nothing saved"},
      {"the save command, no answer",
       "class1.cls",
       {"save"},
       {},
       1,
       "the script has no answer for message box \"FILE already exists. Do you want to replace it?\""},
      {"replaced",
       "CLASS1.CLS",
       {"answer Yes"},
       {"--save"},
       0,
       "saved Sample: wrote Class1.cls and Sample.vbp\n"},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path vbp = Sample("case" + std::to_string(++n)), folder = vbp.parent_path();
    const fs::path stray = folder / c.stray;
    std::ofstream(stray, std::ios::binary) << "VERSION 1.0 CLASS\r\n' another project's class\r\n";
    const auto before = tests::FileSums(folder.string(), true);
    std::vector<std::string> lines = {"click &Project \"Add &Class Module\"", "keys \"' mine{ENTER}\""};
    lines.insert(lines.end(), c.lines.begin(), c.lines.end());
    Ran ran = Go(Run(vbp, lines, c.last));
    EXPECT_EQ(ran.code, c.code) << ran.output;
    std::string says = c.says;
    if (size_t at = says.find("FILE"); at != std::string::npos) says.replace(at, 4, stray.string());
    EXPECT_EQ(Occurrences(ran.output, says), 1u) << ran.output;
    if (c.code == 0) {
      EXPECT_NE(tests::ReadFile(stray.string()).find("' mine\r\n"), std::string::npos);
      EXPECT_NE(tests::ReadFile(vbp.string()).find("\r\nClass=Class1; Class1.cls\r\n"), std::string::npos);
    } else {
      EXPECT_EQ(tests::FileSums(folder.string(), true), before);
    }
  }
}

// A copy that fails takes back the folders it made for itself, and only those.
TEST_F(Saves, ACopyThatFailsRemovesTheFoldersItMade) {
  const fs::path vbp = Sample("sample");
  fs::create_directories(dir_ / "there");
  // The form (5 KB) is past the limit.
  Ran ran = Go(Run(vbp, {}, {"--out", (dir_ / "there" / "new" / "deeper").string()}), {.fileSize = 1500});
  EXPECT_EQ(ran.code, 3) << ran.output;
  EXPECT_NE(ran.output.find(": File too large"), std::string::npos) << ran.output;
  EXPECT_TRUE(fs::is_empty(dir_ / "there"));
}

// A copy writes only inside its folder: a folder of it that becomes a link while the copy asks before
// replacing a file is not written through, and nothing is written.
TEST_F(Saves, ACopyFollowsNoLinkPutInPlaceOfItsFolderWhileItAsks) {
  const fs::path vbp = Sample("sample"), out = dir_ / "copy", elsewhere = dir_ / "elsewhere";
  MoveTextIntoSubfolder(vbp);
  fs::create_directories(out / "text");
  fs::create_directories(elsewhere);
  std::ofstream(out / "modMain.bas", std::ios::binary) << "theirs";
  std::ofstream(elsewhere / "modText.bas", std::ios::binary) << "the user's own file";
  Quillo shell(
      dir_, {"shell", "--project", vbp.string(), "--addin", (dir_ / "addin").string(), "--no-connect"}, dir_);
  shell.Type("saveas " + out.string());
  ASSERT_TRUE(shell.WaitFor((out / "modMain.bas").string() + " already exists. Do you want to replace it?"));
  fs::remove(out / "text");
  fs::create_directory_symlink(elsewhere, out / "text");
  const auto copy = tests::FileSums(out.string()), theirs = tests::FileSums(elsewhere.string());
  shell.Type("answer Yes");
  Ran ran = shell.Wait();
  EXPECT_EQ(
      Occurrences(ran.output, (out / "text").string() +
                                  " is a symbolic link, and nothing is written through one: nothing saved"),
      1u)
      << ran.output;
  EXPECT_EQ(tests::FileSums(out.string()), copy);
  EXPECT_EQ(tests::FileSums(elsewhere.string()), theirs);
}

// Ctrl-C stops a long command of the shell between two of its steps: the keys typed before it stay
// typed, and the shell goes on to save them.
TEST_F(Saves, CtrlCStopsTheRunningCommandAndKeepsWhatItDid) {
  const fs::path vbp = Sample("sample");
  Quillo shell(
      dir_, {"shell", "--project", vbp.string(), "--addin", (dir_ / "addin").string(), "--no-connect"}, dir_);
  ASSERT_TRUE(shell.WaitFor("quillo> "));
  std::string keys;
  for (int i = 0; i < 20; ++i) keys += "{a 10000}";
  // A line typed first: should the Ctrl-C come before the first of the long keys, there is still a
  // change to save.
  shell.Type("code modText");
  shell.Type("keys \"' before{ENTER}\"");
  ASSERT_TRUE(shell.WaitFor("quillo> ", 3));
  shell.Type("keys \"" + keys + "\"");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // On a busy machine the first Ctrl-C can come before the keys begin: it is sent again until they stop.
  int sent = 0;
  do shell.Interrupt();
  while (++sent < 60 && !shell.WaitFor("User interrupt occurred", std::chrono::milliseconds(500)));
  ASSERT_LT(sent, 60) << "the keys were never stopped";
  shell.Type("save");
  ASSERT_TRUE(shell.WaitFor("saved Sample: wrote modText.bas\n", std::chrono::seconds(120)));
  Ran ran = shell.Wait();
  EXPECT_EQ(Occurrences(ran.output, "User interrupt occurred"), 1u) << ran.output;
  const std::string saved = tests::ReadFile((vbp.parent_path() / "modText.bas").string());
  EXPECT_NE(saved.find("' before\r\n"), std::string::npos);
  EXPECT_LT(std::count(saved.begin(), saved.end(), 'a'), 200000);
}

// Runs that change different modules of one project at once all save: the .vbp, the same bytes for each,
// is not written again, so none finds it changed.
TEST_F(Saves, RunsEditingDifferentModulesAtOnceAllSave) {
  const std::vector<std::string> modules = {"modMain", "modText", "clsCustomer", "colCustomers"};
  constexpr int kRounds = 4;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const fs::path vbp = Sample("round" + std::to_string(round)), folder = vbp.parent_path();
    const auto before = tests::FileSums(folder.string(), true);
    std::vector<std::unique_ptr<Quillo>> runs;
    for (const auto& module : modules)
      runs.push_back(std::make_unique<Quillo>(
          dir_, Run(vbp, {"code " + module, "caret 1 1", "keys \"' by the run on " + module + "{ENTER}\""}),
          dir_));
    for (size_t i = 0; i < runs.size(); ++i) {
      Ran ran = runs[i]->Wait();
      EXPECT_EQ(ran.code, 0) << ran.output;
      const std::string file = modules[i] + (modules[i].starts_with("mod") ? ".bas" : ".cls");
      EXPECT_EQ(Occurrences(ran.output, "saved Sample: wrote " + file + "\n"), 1u) << ran.output;
      EXPECT_NE(tests::ReadFile((folder / file).string()).find("' by the run on " + modules[i] + "\r\n"),
                std::string::npos);
    }
    auto after = tests::FileSums(folder.string(), true);
    EXPECT_EQ(after["Sample.vbp"], before.at("Sample.vbp"));
    EXPECT_EQ(after["frmMain.frm"], before.at("frmMain.frm"));
  }
}

// A run saving where another program holds the folder's lock waits, writing nothing, and saves once the
// lock is let go.
TEST_F(Saves, ASaveWaitsWhileAnotherHoldsTheProjectsFolder) {
  const fs::path vbp = Sample("sample"), folder = vbp.parent_path();
  const int lock = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);  // not the run's too
  ASSERT_EQ(flock(lock, LOCK_EX), 0);
  const auto before = tests::FileSums(folder.string(), true);
  Quillo run(dir_, Run(vbp, {"code modText", "keys \"' mine\""}), dir_);
  std::this_thread::sleep_for(std::chrono::seconds(2));
  EXPECT_TRUE(run.Running());
  EXPECT_EQ(tests::FileSums(folder.string(), true), before);
  close(lock);
  Ran ran = run.Wait();
  EXPECT_EQ(ran.code, 0) << ran.output;
  EXPECT_NE(tests::ReadFile((folder / "modText.bas").string()).find("' mine"), std::string::npos);
}

// Under a limit on the size of a file, the second changed file cannot be written: the first, written
// already beside its place, is not renamed into it. The message names the file and says why.
TEST_F(Saves, ASavePastTheFileSizeLimitReplacesNothing) {
  const fs::path vbp = Sample("sample"), folder = vbp.parent_path();
  const auto before = tests::FileSums(folder.string(), true);
  // modText (1.2 KB) comes before clsCustomer (1.7 KB) in the project.
  Ran ran = Go(Run(vbp, {"code modText", "keys \"' a change\"", "code clsCustomer", "keys \"' a change\""}),
               {.fileSize = 1500});
  EXPECT_EQ(ran.code, 3) << ran.output;
  EXPECT_EQ(Occurrences(ran.output, "quillo: --save: save: " + (folder / "clsCustomer.cls").string() +
                                        ": File too large"),
            1u)
      << ran.output;
  EXPECT_EQ(ran.output.find("Device I/O error"), std::string::npos) << ran.output;
  EXPECT_EQ(tests::FileSums(folder.string(), true), before);
}

// What stands at the names of a save's own files and is no file a save made never stops a save, nor is
// written through: a FIFO as this machine's list of temporary files or as the journal, a lock file that is
// a hard link to a file elsewhere, another machine's list of a gigabyte (of zeros: a few kilobytes in a
// zip). The save ends at once, without reading such a list (its memory stays far below a gigabyte), says
// what it passed over, and the file elsewhere is as it was.
TEST_F(Saves, WhatStandsAtTheNamesOfASavesFilesIsCheckedBeforeItIsTrusted) {
  const std::string listHere = win::TemporariesListName();
  const struct Case {
    const char* what;
    std::function<void(const fs::path& folder, const fs::path& elsewhere)> plant;
    const char* says;  // what the save says of it, when it says anything
  } cases[] = {
      {"a FIFO as this machine's list",
       [&](const fs::path& folder, const fs::path&) {
         ASSERT_EQ(mkfifo((folder / listHere).c_str(), 0666), 0);
       },
       "passed over (it is a FIFO): "},
      {"a FIFO as the journal",
       [](const fs::path& folder, const fs::path&) {
         ASSERT_EQ(mkfifo((folder / ".~save.journal").c_str(), 0666), 0);
       },
       "passed over (it is a FIFO): "},
      {"the lock file a hard link to a file elsewhere",
       [](const fs::path& folder, const fs::path& elsewhere) {
         fs::create_hard_link(elsewhere, folder / ".~save.lock");
       },
       nullptr},
      // Read only for a temporary file it may name.
      {"another machine's list of a gigabyte",
       [](const fs::path& folder, const fs::path&) {
         cli::WriteBytes(folder / ".~save.another-machine.temporaries", "");
         fs::resize_file(folder / ".~save.another-machine.temporaries", uintmax_t{1} << 30);
         cli::WriteBytes(folder / ".~modText.bas.999999999.0.tmp", "another machine's");
       },
       "passed over (it holds 1073741824 bytes, more than a save's file holds): "},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path vbp = Sample("case" + std::to_string(++n)), folder = vbp.parent_path(),
                   elsewhere = dir_ / ("elsewhere" + std::to_string(n));
    cli::WriteBytes(elsewhere, "the person's own");
    c.plant(folder, elsewhere);
    Quillo run(dir_, Run(vbp, {"code modText", "keys \"' a change\""}), dir_);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (run.Running() && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(run.Running()) << "the save still waits after a minute";
    run.Kill();
    const Ran ran = run.Wait();
    EXPECT_EQ(ran.code, 0) << ran.output;
    if (c.says) {
      EXPECT_EQ(Occurrences(ran.output, c.says), 1u) << ran.output;
    }
    EXPECT_NE(tests::ReadFile((folder / "modText.bas").string()).find("' a change"), std::string::npos);
    EXPECT_EQ(tests::ReadFile(elsewhere.string()), "the person's own");
  }
  rusage children{};
  getrusage(RUSAGE_CHILDREN, &children);
  EXPECT_LT(children.ru_maxrss, 512 * 1024) << "kilobytes";
}

// What a person types is named as typed, the Windows spelling beside it: a project that is not there,
// a group that opens none, a link that leads to itself.
TEST_F(Saves, AProjectThatDoesNotOpenIsNamedAsTyped) {
  const fs::path folder = dir_ / "work";
  fs::create_directories(folder);
  std::ofstream(folder / "Empty.vbg", std::ios::binary) << "VBGROUP 5.0\r\n";
  fs::create_symlink("Loop.vbp", folder / "Loop.vbp");
  std::string windows = "Z:" + folder.string();
  std::replace(windows.begin(), windows.end(), '/', '\\');
  struct Case {
    std::string typed, says;
  } cases[] = {
      {"nosuch.vbp", "quillo: --project: nosuch.vbp: File not found (" + windows + "\\nosuch.vbp)\n"},
      {"Empty.vbg",
       "quillo: --project: Empty.vbg(1): the group names no project (" + windows + "\\Empty.vbg)\n"},
      {"./Loop.vbp",
       "quillo: --project: ./Loop.vbp: Too many levels of symbolic links (" + windows + "\\Loop.vbp)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const auto before = tests::FileSums(folder.string(), true);
    Ran ran =
        Quillo(dir_, {"run", "--project", c.typed, "--addin", (dir_ / "addin").string(), "--save"}, folder)
            .Wait();
    EXPECT_EQ(ran.code, 3);
    EXPECT_EQ(ran.output, c.says);
    EXPECT_EQ(tests::FileSums(folder.string(), true), before);
  }
}

}  // namespace

namespace cli {
namespace {

// Typed lines, then, when they are all read, something another program does, then the lines typed
// after it.
class TypedThen : public std::streambuf {
 public:
  TypedThen(std::string typed, std::function<void()> then, std::string after = {})
      : typed_(std::move(typed)), then_(std::move(then)), after_(std::move(after)) {
    setg(typed_.data(), typed_.data(), typed_.data() + typed_.size());
  }

 protected:
  int underflow() override {
    if (!then_) return traits_type::eof();
    std::exchange(then_, nullptr)();
    setg(after_.data(), after_.data(), after_.data() + after_.size());
    return after_.empty() ? traits_type::eof() : traits_type::to_int_type(after_[0]);
  }

 private:
  std::string typed_;
  std::function<void()> then_;
  std::string after_;
};

TEST_F(RunTest, ACopyOfAnUnchangedProjectIsByteForByteTheSame) {
  options_.outFolder = (dir_ / "out").string();
  options_.lines = {"code modMain", "caret 3 1", "print code modText"};
  options_.connect = false;  // the copy alone: a connection's reports would fail the run
  ASSERT_EQ(Go(), kOk) << err_.str();
  EXPECT_NE(out_.str().find("Public Function WordCount"), std::string::npos);
  for (const auto& entry : fs::directory_iterator(fs::path(ExamplesFolder()) / "sample"))
    EXPECT_EQ(Bytes(entry.path()), Bytes(dir_ / "out" / entry.path().filename())) << entry.path();
}

// A copy into a folder not there yet is put in place whole, subfolders and all, and is the project's
// own from then on: saved again in place it is not taken for a file another program changed.
TEST_F(RunTest, ACopyIntoANewFolderIsWholeAndSavesAgainInPlace) {
  const fs::path vbp = CopySample(dir_ / "sample");
  MoveTextIntoSubfolder(vbp);
  const auto source = tests::FileSums((dir_ / "sample").string());
  options_.projects = {vbp.string()};
  options_.connect = false;  // the IDE's own saving: a connection's reports would fail the run
  options_.lines = {"saveas " + (dir_ / "new" / "copy").string(), "code modText", "keys \"' more{ENTER}\"",
                    "save"};
  ASSERT_EQ(Go(), kOk) << err_.str();
  EXPECT_NE(Bytes(dir_ / "new" / "copy" / "text" / "modText.bas").find("' more\r\n"), std::string::npos);
  auto copy = tests::FileSums((dir_ / "new" / "copy").string()), expected = source;
  copy.erase("text/modText.bas");
  expected.erase("text/modText.bas");
  EXPECT_EQ(copy, expected);
  EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(dir_ / "new"), {}),
            std::vector<fs::path>{dir_ / "new" / "copy"});
}

TEST_F(RunTest, SaveAsKeepsMemberPathsAsWrittenWhenTheDiskSpellsThemOtherwise) {
  fs::copy(fs::path(ExamplesFolder()) / "sample", dir_ / "sample");
  fs::rename(dir_ / "sample" / "modText.bas", dir_ / "sample" / "MODTEXT.bas");
  options_.projects = {(dir_ / "sample" / "Sample.vbp").string()};
  options_.lines = {"code modText", "saveas " + (dir_ / "copy").string()};
  options_.connect = false;  // the IDE's own saving: a connection's reports would fail the run
  ASSERT_EQ(Go(), kOk) << err_.str();
  std::string original = Bytes(fs::path(ExamplesFolder()) / "sample" / "Sample.vbp");
  EXPECT_EQ(Bytes(dir_ / "copy" / "Sample.vbp"), original);
  options_.lines = {"code modText"};
  options_.save = true;
  ASSERT_EQ(Go(), kOk) << err_.str();
  EXPECT_EQ(Bytes(dir_ / "sample" / "Sample.vbp"), original);
}

// Another run saving the same project meanwhile: a save replaces no file that changed on disk since
// it was read, names it and writes nothing; a file gone meanwhile is written anew.
TEST_F(RunTest, ASaveReplacesNoFileThatChangedOnDiskSinceItWasRead) {
  // A file written anew, as a save writes it: beside it, then renamed over it.
  auto replaced = [](const fs::path& file, const std::string& line) {
    WriteBytes(file.string() + ".new", Bytes(file) + line);
    fs::rename(file.string() + ".new", file);
  };
  struct Case {
    const char* what;
    std::function<void(const fs::path& folder)> meanwhile;
    int code;
    const char* says;
  } cases[] = {
      {"the .vbp saved by another run",
       [&](const fs::path& folder) { replaced(folder / "Sample.vbp", "Module=modMore; modMore.bas\r\n"); },
       kSetupFailed, "Sample.vbp: the file changed on disk since it was read here; it is not replaced"},
      {"the changed module rewritten in place",
       [](const fs::path& folder) { std::ofstream(folder / "modText.bas", std::ios::app) << "' theirs\r\n"; },
       kSetupFailed, "modText.bas: the file changed on disk since it was read here; it is not replaced"},
      {"the changed module deleted", [](const fs::path& folder) { fs::remove(folder / "modText.bas"); }, kOk,
       nullptr},
      {"the .vbp's bytes changed, not its size",
       [](const fs::path& folder) {
         std::string bytes = Bytes(folder / "Sample.vbp");
         bytes[bytes.find("Type=Exe")] = 't';
         WriteBytes(folder / "Sample.vbp", bytes);
       },
       kSetupFailed, "Sample.vbp: the file changed on disk since it was read here; it is not replaced"},
      {"the module's bytes changed, not its size",
       [](const fs::path& folder) {
         std::string bytes = Bytes(folder / "modText.bas");
         bytes[bytes.find("Attribute VB_Name")] = 'a';
         WriteBytes(folder / "modText.bas", bytes);
       },
       kSetupFailed, "modText.bas: the file changed on disk since it was read here; it is not replaced"},
      // Only its time, its mode or its links changed: the bytes are those read.
      {"the changed module touched",
       [](const fs::path& folder) {
         fs::last_write_time(folder / "modText.bas",
                             fs::file_time_type::clock::now() - std::chrono::hours(1));
       },
       kOk, nullptr},
      {"the .vbp's mode changed",
       [](const fs::path& folder) {
         fs::permissions(folder / "Sample.vbp", fs::perms::group_write, fs::perm_options::add);
       },
       kOk, nullptr},
      {"the .vbp linked by a backup",
       [](const fs::path& folder) { fs::create_hard_link(folder / "Sample.vbp", folder / "Sample.vbp.bak"); },
       kOk, nullptr},
      {"the .vbp written anew with the same bytes",
       [&](const fs::path& folder) { replaced(folder / "Sample.vbp", ""); }, kOk, nullptr},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::path folder = dir_ / ("case" + std::to_string(++n));
    fs::path vbp = CopySample(folder);
    std::map<std::string, std::pair<ino_t, std::string>> theirs;
    TypedThen typed("code modText\nkeys \"' mine{ENTER}\"\n", [&] {
      c.meanwhile(folder);
      theirs = FilesIn(dir_);
    });
    std::istream in(&typed);
    options_.command = "shell";
    options_.connect = false;  // the IDE's own code window
    options_.projects = {vbp.string()};
    options_.save = true;
    out_.str("");
    err_.str("");
    EXPECT_EQ(cli::Run(options_, in, out_, err_), c.code) << err_.str();
    if (c.says) {
      EXPECT_EQ(Occurrences(err_.str(), c.says), 1u) << err_.str();
      EXPECT_EQ(FilesIn(dir_), theirs);
    } else {
      EXPECT_NE(Bytes(folder / "modText.bas").find("' mine\r\n"), std::string::npos)
          << Bytes(folder / "modText.bas");
    }
  }
}

// A copy writes only inside its folder: it asks before replacing a file there, writes through no link
// planted there, and writes nothing at all when it may not write everything.
TEST_F(RunTest, ACopyWritesOnlyInsideItsFolderAndAsksBeforeReplacing) {
  const fs::path victim = dir_ / "victim.txt";
  struct Case {
    const char* what;
    std::function<void(const fs::path& out)> plant;  // what is in the folder before
    std::vector<std::string> lines;
    bool viaCommand;  // saveas OUT in the script, else --out OUT
    int code;
    std::string says;  // OUT stands for the folder
  } cases[] = {
      {"a file of the same name, kept",
       [](const fs::path& out) { WriteBytes(out / "Sample.vbp", "theirs"); },
       {"answer No"},
       false,
       kSetupFailed,
       "OUT/Sample.vbp already exists and is not replaced: nothing saved"},
      {"a file of the same name, no answer",
       [](const fs::path& out) { WriteBytes(out / "Sample.vbp", "theirs"); },
       {},
       false,
       kSetupFailed,
       "the script has no answer for message box \"OUT/Sample.vbp already exists. Do you want to replace "
       "it?\""},
      {"a file of the same name, replaced",
       [](const fs::path& out) { WriteBytes(out / "Sample.vbp", "theirs"); },
       {"answer Yes"},
       false,
       kOk,
       ""},
      {"files replaced through the saveas command",
       [](const fs::path& out) {
         fs::create_directory(out / "text");
         WriteBytes(out / "text" / "modText.bas", "theirs");
         WriteBytes(out / "modMain.bas", "theirs");
       },
       {"answer --all Yes", "saveas OUT"},
       true,
       kOk,
       ""},
      {"one of two files kept",
       [](const fs::path& out) {
         fs::create_directory(out / "text");
         WriteBytes(out / "text" / "modText.bas", "theirs");
         WriteBytes(out / "modMain.bas", "theirs");
       },
       {"saveas OUT", "answer Yes", "answer No"},
       true,
       kCommandFailed,
       "OUT/text/modText.bas already exists and is not replaced: nothing saved"},
      {"a link planted for a file",
       [&](const fs::path& out) {
         fs::create_directory(out / "text");
         fs::create_symlink(victim, out / "text" / "modText.bas");
       },
       {"answer --all Yes"},
       false,
       kSetupFailed,
       "OUT/text/modText.bas is a symbolic link, and nothing is written through one: nothing saved"},
      {"a link planted for a folder",
       [&](const fs::path& out) { fs::create_symlink(dir_ / "elsewhere", out / "text"); },
       {"answer --all Yes"},
       false,
       kSetupFailed,
       "OUT/text is a symbolic link"},
      {"a file where the copy needs a folder",
       [](const fs::path& out) { WriteBytes(out / "text", "theirs"); },
       {"answer --all Yes"},
       false,
       kSetupFailed,
       "OUT/text is not a folder: nothing saved"},
      {"a folder where the copy writes a file",
       [](const fs::path& out) { fs::create_directories(out / "text" / "modText.bas"); },
       {"answer --all Yes"},
       false,
       kSetupFailed,
       "OUT/text/modText.bas is a folder: nothing saved"},
      {"an answer left over",
       [](const fs::path&) {},
       {"answer Yes"},
       false,
       kSetupFailed,
       "nothing saved: an answer was left over"},
      // Names are found as the write finds them, without case.
      {"a file of the same name in other case, kept",
       [](const fs::path& out) { WriteBytes(out / "MODMAIN.BAS", "theirs"); },
       {"answer No"},
       false,
       kSetupFailed,
       "OUT/MODMAIN.BAS already exists and is not replaced: nothing saved"},
      {"the project's file in other case, no answer",
       [](const fs::path& out) { WriteBytes(out / "sample.VBP", "theirs"); },
       {},
       false,
       kSetupFailed,
       "the script has no answer for message box \"OUT/sample.VBP already exists. Do you want to replace "
       "it?\""},
      {"a file in other case, replaced",
       [](const fs::path& out) { WriteBytes(out / "MODMAIN.BAS", "theirs"); },
       {"answer Yes"},
       false,
       kOk,
       ""},
      {"a link planted for a file in other case",
       [&](const fs::path& out) { fs::create_symlink(victim, out / "MODMAIN.BAS"); },
       {"answer --all Yes"},
       false,
       kSetupFailed,
       "OUT/MODMAIN.BAS is a symbolic link, and nothing is written through one: nothing saved"},
      {"a link planted for a folder in other case",
       [&](const fs::path& out) { fs::create_symlink(dir_ / "elsewhere", out / "TEXT"); },
       {"answer --all Yes"},
       false,
       kSetupFailed,
       "OUT/TEXT is a symbolic link"},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case its own folders: what one copy wrote is no file another reads.
    const fs::path folder = dir_ / ("case" + std::to_string(++n)), out = dir_ / ("out" + std::to_string(n));
    // A member in a subfolder, so that the copy makes a folder too.
    fs::path vbp = CopySample(folder);
    MoveTextIntoSubfolder(vbp);
    fs::create_directories(out);
    fs::create_directories(dir_ / "elsewhere");
    WriteBytes(victim, "the user's own file");
    c.plant(out);
    auto before = FilesIn(dir_);
    options_.projects = {vbp.string()};
    options_.connect = false;  // nothing of the add-in's own is written
    options_.outFolder = c.viaCommand ? "" : out.string();
    options_.lines = c.lines;
    for (auto& line : options_.lines) line = vb::Replace(line, "OUT", out.string());
    EXPECT_EQ(Go(), c.code) << err_.str();
    auto after = FilesIn(dir_);
    if (c.code != kOk) {
      EXPECT_EQ(Occurrences(err_.str(), vb::Replace(c.says, "OUT", out.string())), 1u) << err_.str();
      EXPECT_EQ(after, before);
      continue;
    }
    // Every file of the copy is the project's, found as the write finds it, one each; and nothing
    // outside the copy changed.
    for (const auto& file :
         {"Sample.vbp", "text/modText.bas", "modMain.bas", "frmMain.frm", "clsCustomer.cls"})
      EXPECT_EQ(Bytes(win::LinuxPath(win::WindowsPath((out / file).string()))), Bytes(folder / file)) << file;
    size_t copied = 0;
    for (const auto& [file, state] : after) copied += file.rfind(out.string() + "/", 0) == 0;
    EXPECT_EQ(copied, 6u);
    for (const auto& [file, state] : before)
      if (file.rfind(out.string() + "/", 0) != 0) {
        EXPECT_EQ(after[file], state) << file;
      }
  }
}

// The question before a copy replaces a file waits for the person; a link planted there meanwhile is
// replaced by the copy's file and never written through.
TEST_F(RunTest, ACopyWritesThroughNoLinkPlantedAfterItsCheck) {
  const fs::path vbp = CopySample(dir_ / "sample"), out = dir_ / "out", victim = dir_ / "victim.txt";
  fs::create_directories(out);
  WriteBytes(out / "modMain.bas", "theirs");
  WriteBytes(victim, "the user's own file");
  TypedThen typed(
      "saveas " + out.string() + "\n",
      [&] {
        fs::remove(out / "modMain.bas");
        fs::create_symlink(victim, out / "modMain.bas");
      },
      "answer Yes\n");
  auto before = FilesIn(dir_);
  before.erase((out / "modMain.bas").string());
  std::istream in(&typed);
  options_.command = "shell";
  options_.connect = false;
  options_.projects = {vbp.string()};
  EXPECT_EQ(cli::Run(options_, in, out_, err_), kOk) << err_.str();
  EXPECT_TRUE(Says(out_, out.string() + "/modMain.bas already exists. Do you want to replace it?"))
      << out_.str();
  EXPECT_FALSE(fs::is_symlink(out / "modMain.bas"));
  EXPECT_EQ(Bytes(out / "modMain.bas"), Bytes(dir_ / "sample" / "modMain.bas"));
  auto after = FilesIn(dir_);
  for (const auto& [file, state] : before) EXPECT_EQ(after[file], state) << file;  // the victim among them
}

// --save says what it wrote, and writes only what changed; what a killed save left in any folder of
// the project goes, though nothing is written there now.
TEST_F(RunTest, ASaveSaysWhatItWroteAndRemovesWhatAKilledSaveLeft) {
  const fs::path vbp = CopySample(dir_ / "sample");
  MoveTextIntoSubfolder(vbp);
  // Left by a save killed long ago: no process has that number.
  const fs::path left = dir_ / "sample" / "text" / ".~modText.bas.999999999.0.tmp";
  WriteBytes(left, "half a module");
  fs::last_write_time(left, fs::file_time_type::clock::now() - std::chrono::hours(1));
  options_.projects = {vbp.string()};
  options_.connect = false;
  options_.save = true;
  struct Case {
    std::vector<std::string> lines;
    std::string says;
    std::vector<std::string> written;
  } cases[] = {
      {{"code modText", "keys \"' a change\"", "code modMain", "keys \"' a change\""},
       "saved Sample: wrote modMain.bas and text/modText.bas\n",
       {"modMain.bas", "text/modText.bas"}},
      {{"print code modText"}, "saved Sample: no file had changed, none written\n", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    auto before = FilesIn(dir_ / "sample");
    before.erase(left.string());
    options_.lines = c.lines;
    EXPECT_EQ(Go(), kOk) << err_.str();
    EXPECT_EQ(Occurrences(out_.str(), c.says), 1u) << out_.str();
    EXPECT_FALSE(fs::exists(left));
    auto after = FilesIn(dir_ / "sample");
    for (const auto& file : c.written) {
      const std::string path = (dir_ / "sample" / file).string();
      EXPECT_NE(after[path], before[path]) << file;
      after.erase(path), before.erase(path);
    }
    EXPECT_EQ(after, before);
  }
}

// A save that changes every module, stopped by a signal while it writes and renames (slowed down, so
// that the signal comes among the renames), or killed there: once the project is opened again, every
// module is old or every module is new, and no temporary file is left, nor the lock file of a killed save.
// A signal to end waits until the save has ended; the open finishes the renames of a killed one.
TEST_F(RunTest, ASaveStoppedPartWayLeavesEveryModuleOldOrEveryModuleNew) {
  constexpr int kModules = 30;
  const struct Case {
    int signal;
    int after;  // milliseconds after the first temporary file shows
  } cases[] = {{SIGTERM, 0}, {SIGTERM, 150}, {SIGHUP, 250}, {SIGINT, 350}, {SIGKILL, 100}, {SIGKILL, 300}};
  options_.connect = false;
  options_.lines = MarkEveryModule(kModules, "new");
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(strsignal(c.signal)) + " after " + std::to_string(c.after) + " ms");
    const fs::path vbp = ModulesOnly(dir_ / ("many" + std::to_string(++n)), kModules),
                   folder = vbp.parent_path();
    options_.projects = {vbp.string()};
    options_.save = true;
    const pid_t child = fork();
    if (child == 0) {
      vb::DelayCalls("win.RenameFile", 20);
      _exit(Go());
    }
    auto temporaries = [&] {
      std::vector<std::string> names;
      std::error_code error;
      for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->path().filename().string().starts_with(".~")) names.push_back(it->path().filename());
      return names;
    };
    auto showing = [&] {
      for (const auto& name : temporaries())
        if (name.ends_with(".tmp")) return true;
      return false;
    };
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!showing() && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(c.after));
    kill(child, c.signal);
    int status = 0;
    waitpid(child, &status, 0);
    options_.save = false;
    const auto lines = std::exchange(options_.lines, {"print projects"});
    EXPECT_EQ(Go(), kOk) << err_.str();
    options_.lines = lines;
    int changed = 0;
    for (const auto& [module, marks] : MarksIn(vbp, kModules, "' new")) changed += marks;
    EXPECT_TRUE(changed == 0 || changed == kModules) << changed << " of " << kModules << " modules new";
    EXPECT_EQ(temporaries(), std::vector<std::string>());
  }
}

// Saves of every module stopped part-way by a kill, and what the next open or save makes of them.
class StoppedSaves : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    options_.connect = false;
  }
  // Saves a line "' new" into every module of the project in a process of its own, with calls slowed down
  // by `slow`, and kills it once `when` holds (within a while).
  void KillSave(const fs::path& vbp, int modules, const std::function<void()>& slow,
                const std::function<bool()>& when) {
    options_.projects = {vbp.string()};
    options_.lines = MarkEveryModule(modules, "new");
    options_.save = true;
    const pid_t child = fork();
    if (child == 0) {
      slow();
      _exit(Go());
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!when() && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
  }
  // Opens the project and prints it, as a person's next run would: its exit code. `asOwner`: without
  // root's right to write any folder.
  int Open(const fs::path& vbp, const std::vector<std::string>& lines = {"print projects"}, bool save = false,
           bool asOwner = false) {
    options_.projects = {vbp.string()};
    options_.lines = lines;
    options_.save = save;
    if (!asOwner) return Go();
    // Its output comes back through a file: the process is one of its own.
    const pid_t child = fork();
    if (child == 0) {
      if (!tests::DropFolderRights()) _exit(125);
      const int code = Go();
      std::ofstream(dir_ / "said") << err_.str();
      _exit(code);
    }
    int status = 0;
    waitpid(child, &status, 0);
    err_.str(Bytes(dir_ / "said"));
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

// A save killed while its renames are slowed down, after which the person changes what it had not
// replaced yet by hand, or puts every module back as it was (as `git checkout -- .` does, rewriting only
// the modules that differ: those the save replaced). The next open finishes the save only over what is
// as the save left it: a module changed since keeps its change, the save's text for it is kept beside it
// under a name the person sees, and the open says what it did. Once a module the save replaced changed
// since, nothing more of it is finished: every module stays as the person left it, and the save's text
// of every module it had not replaced is kept beside it.
TEST_F(StoppedSaves, AStoppedSaveIsFinishedOnlyOverFilesNothingChangedSince) {
  constexpr int kModules = 30;
  const struct Case {
    const char* what;
    bool everyModule;
  } cases[] = {{"a module edited by hand", false}, {"every module written back as it was", true}};
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path vbp = ModulesOnly(dir_ / ("case" + std::to_string(++n)), kModules),
                   folder = vbp.parent_path();
    auto module = [&](int k) { return folder / ("Mod" + std::to_string(k) + ".bas"); };
    std::map<int, std::string> old;
    for (int k = 1; k <= kModules; ++k) old[k] = Bytes(module(k));
    KillSave(
        vbp, kModules, [] { vb::DelayCalls("win.RenameFile", 30); },
        [&] {
          size_t renamed = 0;
          for (const auto& [k, marks] : MarksIn(vbp, kModules, "' new")) renamed += marks;
          return renamed >= 5;
        });
    std::vector<int> waiting;  // the modules it had not replaced
    for (const auto& [k, marks] : MarksIn(vbp, kModules, "' new"))
      if (marks == 0) waiting.push_back(k);
    ASSERT_FALSE(waiting.empty());
    auto isWaiting = [&](int k) { return std::find(waiting.begin(), waiting.end(), k) != waiting.end(); };
    for (int k = 1; k <= kModules; ++k) {
      // Written anew, as an editor or git writes a file; git only where the file differs.
      if (c.everyModule ? isWaiting(k) : k != waiting.front()) continue;
      WriteBytes(folder / "written", old[k] + (c.everyModule ? "" : "' by hand\r\n"));
      fs::rename(folder / "written", module(k));
    }
    ASSERT_EQ(Open(vbp), kOk) << err_.str();
    std::vector<int> kept;
    for (int k = 1; k <= kModules; ++k) {
      const bool changed = c.everyModule || k == waiting.front();
      if (changed) {
        EXPECT_EQ(Bytes(module(k)), old[k] + (c.everyModule ? "" : "' by hand\r\n")) << k;
      } else {
        EXPECT_EQ(Occurrences(Bytes(module(k)), "' new"), 1u) << k;
      }
      if (!changed || !isWaiting(k)) continue;
      kept.push_back(k);
      const std::string name = "Mod" + std::to_string(k) + ".bas.unsaved-";
      auto beside =
          std::find_if(fs::directory_iterator(folder), fs::directory_iterator(),
                       [&](const auto& entry) { return entry.path().filename().string().starts_with(name); });
      ASSERT_NE(beside, fs::directory_iterator()) << k;
      EXPECT_EQ(Occurrences(Bytes(beside->path()), "' new"), 1u) << k;
      EXPECT_EQ(Occurrences(err_.str(), beside->path().filename().string()), 1u) << err_.str();
    }
    EXPECT_EQ(Occurrences(err_.str(), "quillo: finished a save stopped part-way: "), c.everyModule ? 0u : 1u)
        << err_.str();
    EXPECT_EQ(Occurrences(err_.str(), "was not finished over these files"), c.everyModule ? 0u : 1u)
        << err_.str();
    EXPECT_EQ(Occurrences(err_.str(), "was not finished, as these files changed since it stopped: "),
              c.everyModule ? 1u : 0u)
        << err_.str();
    EXPECT_EQ(SaveFilesIn(vbp).size(), kept.size()) << ::testing::PrintToString(SaveFilesIn(vbp));
  }
}

// A save of two folders killed once the first folder's journal is on disk and before the second's (its
// writing slowed down): it had replaced nothing, and the next open leaves every module old and nothing of
// the save behind, in either folder.
TEST_F(StoppedSaves, ASaveKilledBeforeEveryFolderHasItsJournalIsUndone) {
  constexpr int kModules = 20;
  const fs::path vbp = ModulesOnly(dir_ / "two", kModules, true);
  KillSave(
      vbp, kModules, [] { vb::DelayCalls("win.WriteJournal", 60000, "sub"); },
      [&] { return fs::exists(vbp.parent_path() / ".~save.journal"); });
  ASSERT_TRUE(fs::exists(vbp.parent_path() / ".~save.journal"));
  ASSERT_FALSE(fs::exists(vbp.parent_path() / "sub" / ".~save.journal"));
  ASSERT_EQ(Open(vbp), kOk) << err_.str();
  for (const auto& [k, marks] : MarksIn(vbp, kModules, "' new")) EXPECT_EQ(marks, 0u) << k;
  EXPECT_EQ(SaveFilesIn(vbp), std::vector<std::string>());
}

// A save of two folders stopped part-way, which the next person to open the project may only read (a
// colleague's share after a crash, a read-only checkout): the project opens as it is on disk, with one
// word naming the files whose newer text waits; a save there is refused, naming them, and writes nothing.
// Once the folders may be written again, the next open finishes it.
TEST_F(StoppedSaves, AStoppedSaveThatCannotBeFinishedStopsOnlyASave) {
  constexpr int kModules = 10;
  const fs::path vbp = ModulesOnly(dir_ / "shared", kModules, true), folder = vbp.parent_path();
  KillSave(
      vbp, kModules, [] { vb::DelayCalls("win.RenameFile", 30); },
      [&] { return Occurrences(Bytes(folder / "Mod3.bas"), "' new") > 0; });
  auto before = tests::FileSums(folder.string(), true);
  for (const fs::path& shared : {folder, folder / "sub"})
    fs::permissions(shared, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(Open(vbp, {"print projects"}, false, true), kOk) << err_.str();
  EXPECT_EQ(Occurrences(err_.str(), "quillo: a save stopped part-way cannot be finished now: "), 1u)
      << err_.str();
  for (const char* waits : {"Mod9.bas", "sub\\Mod10.bas"})
    EXPECT_EQ(Occurrences(err_.str(),
                          win::WindowsPath(folder.string()) + "\\" + waits + " (its newer text is in .~"),
              1u)
        << err_.str();
  EXPECT_EQ(Open(vbp, {"code Mod1", "keys \"' mine\""}, true, true), kSetupFailed);
  EXPECT_EQ(Occurrences(err_.str(), "a save stopped part-way cannot be finished now: "), 2u) << err_.str();
  EXPECT_NE(err_.str().find("Mod10.bas (its newer text is in .~Mod10.bas."), std::string::npos) << err_.str();
  EXPECT_NE(err_.str().find(": nothing saved"), std::string::npos) << err_.str();
  for (const fs::path& shared : {folder, folder / "sub"}) fs::permissions(shared, fs::perms::owner_all);
  // The lock files name who held the folders last: the locks' own, and nothing of the save.
  auto after = tests::FileSums(folder.string(), true);
  for (const char* lock : {".~save.lock", "sub/.~save.lock"}) after.erase(lock), before.erase(lock);
  EXPECT_EQ(after, before);
  EXPECT_EQ(Open(vbp), kOk) << err_.str();
  for (const auto& [k, marks] : MarksIn(vbp, kModules, "' new")) EXPECT_EQ(marks, 1u) << k;
  EXPECT_EQ(SaveFilesIn(vbp), std::vector<std::string>());
}

// Saves of a project in two folders, killed one after the other at moments chosen at random in the time a
// save holds its folders, nothing slowed; between the kill and the next open the person does, at random,
// nothing, puts every module back as it was (as `git checkout -- .` does: only the modules that differ
// are written again), copies the folders and works on in the copy (as `cp -a` of a backup does: the same
// bytes and times, every inode new), or edits one module by hand. After each open: nothing of the save is
// left but the text it kept beside a module, each module's new text is in it or beside it (for every
// module or for none), every module is old or every one new unless the person changed one since, and
// what the person wrote is as they wrote it. Four processes each kill the saves of a project of their
// own, for 200 kills in all while a save held its folders; the seed of the moments is printed, to run
// them again.
TEST_F(StoppedSaves, ASaveOfTwoFoldersKilledAtRandomIsOneCommitWhateverThePersonDoesSince) {
  constexpr int kModules = 6, kWorkers = 4, kKills = 200;
  enum Since { kNothing, kCheckout, kCopy, kHandEdit, kSinces };
  const char* kSinceNames[] = {"nothing", "a checkout", "a copy", "a hand edit"};
  const unsigned seed = std::random_device()();
  SCOPED_TRACE("seed " + std::to_string(seed));
  // Kills the saves of a project of its own: what went wrong, "" for nothing.
  auto worker = [&](int number) -> std::string {
    const fs::path vbp = ModulesOnly(dir_ / ("two" + std::to_string(number)), kModules, true),
                   top = vbp.parent_path();
    std::map<int, fs::path> module;
    std::map<int, std::string> old;
    for (int k = 1; k <= kModules; ++k) {
      module[k] = top / (k % 2 == 0 ? "sub" : "") / ("Mod" + std::to_string(k) + ".bas");
      old[k] = Bytes(module[k]);
    }
    // Written anew, as an editor, git or a restore writes a file.
    auto rewrite = [](const fs::path& file, const std::string& bytes) {
      WriteBytes(file.string() + ".new", bytes);
      fs::rename(file.string() + ".new", file);
    };
    std::mt19937 random(seed + number);
    // Watched for the save's lock files, made as the save locks its folders and removed as it lets them go.
    const int watch = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    auto watchFolders = [&] {
      for (const fs::path& folder : {top, top / "sub"})
        inotify_add_watch(watch, folder.c_str(), IN_CREATE | IN_DELETE);
    };
    watchFolders();
    // Whether a lock file was made (IN_CREATE) or removed (IN_DELETE), waiting for it up to `wait` ms.
    auto lockFile = [&](uint32_t what, int wait) {
      alignas(inotify_event) char events[4096];
      for (pollfd ready{watch, POLLIN, 0}; poll(&ready, 1, wait) > 0;)
        for (ssize_t n = read(watch, events, sizeof events), at = 0; at < n;) {
          const auto* event = reinterpret_cast<const inotify_event*>(events + at);
          if ((event->mask & what) && event->len > 0 && std::string_view(event->name) == ".~save.lock")
            return true;
          at += ssize_t(sizeof(inotify_event) + event->len);
        }
      return false;
    };
    auto drain = [&] {
      for (char events[4096]; read(watch, events, sizeof events) > 0;) {
      }
    };
    // Runs a child to its end: its exit status.
    auto run = [](const std::function<int()>& body) {
      const pid_t child = fork();
      if (child == 0) _exit(body());
      int status = 0;
      waitpid(child, &status, 0);
      return status;
    };
    std::chrono::microseconds holds{0};  // how long a save not killed holds its folders
    for (int round = 1, kills = 0; kills < kKills / kWorkers; ++round) {
      const std::string at = "round " + std::to_string(round) + ": ";
      // Every module old again, nothing else in the folders.
      for (int k = 1; k <= kModules; ++k) rewrite(module[k], old[k]);
      drain();
      const pid_t save = fork();
      if (save == 0) {
        Options options = options_;
        options.projects = {vbp.string()};
        options.lines = MarkEveryModule(kModules, "round");
        options.save = true;
        std::istringstream in;
        std::ostringstream out, err;
        _exit(cli::Run(options, in, out, err));
      }
      if (!lockFile(IN_CREATE, 30000)) return at + "no save began";
      const auto began = std::chrono::steady_clock::now();
      bool killed = false;
      if (holds.count() > 0) {
        std::this_thread::sleep_for(std::chrono::microseconds(random() % holds.count()));
        // One that had let its folders go was killed too late: it counts for none, and the moments draw in.
        if (lockFile(IN_DELETE, 0)) {
          holds = holds * 3 / 4;
        } else {
          ++kills;
          killed = true;
        }
        kill(save, SIGKILL);
      } else if (lockFile(IN_DELETE, 30000)) {
        holds =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - began);
      }
      int status = 0;
      waitpid(save, &status, 0);
      if (holds.count() == 0) return at + "the save did not end: " + std::to_string(status);
      // What the person does before the next open.
      const Since since = killed ? Since(random() % kSinces) : kNothing;
      const std::string did = at + kSinceNames[since] + ": ";
      int edited = 0;
      std::string handWritten;
      if (since == kCheckout) {
        for (int k = 1; k <= kModules; ++k)
          if (Bytes(module[k]) != old[k]) rewrite(module[k], old[k]);
      } else if (since == kCopy) {
        const fs::path copy = top.string() + ".copy";
        fs::copy(top, copy, fs::copy_options::recursive);
        for (const auto& entry : fs::recursive_directory_iterator(top))
          fs::last_write_time(copy / fs::relative(entry.path(), top), fs::last_write_time(entry.path()));
        fs::remove_all(top);
        fs::rename(copy, top);
        watchFolders();
      } else if (since == kHandEdit) {
        edited = int(random() % kModules) + 1;
        handWritten = Bytes(module[edited]) + "' by hand\r\n";
        rewrite(module[edited], handWritten);
      }
      const int opened = run([&] {
        return vb::TryCall([&] {
                 ide::VBE::Create()->VBProjects()->AddFromFile(win::WindowsPath(vbp.string()));
               }).first
                   ? 0
                   : 1;
      });
      if (opened != 0) return did + "the open failed: " + std::to_string(opened);
      // What each module holds now: its new text in place, or beside it.
      std::map<int, size_t> marks = MarksIn(vbp, kModules, "' round");
      std::map<int, bool> beside;
      for (const std::string& name : SaveFilesIn(vbp)) {
        const size_t unsaved = name.find(".bas.unsaved-");
        if (unsaved == std::string::npos) return did + "left " + name;
        const int k = std::stoi(name.substr(3, unsaved - 3));
        const fs::path file = module[k].parent_path() / name;
        if (Occurrences(Bytes(file), "' round") != 1 || beside[k] || marks[k] != 0)
          return did + name + " is not the new text of an old module";
        beside[k] = true;
        fs::remove(file);
      }
      size_t newInPlace = 0, newSomewhere = 0;
      for (int k = 1; k <= kModules; ++k) {
        newInPlace += marks[k];
        newSomewhere += marks[k] || beside[k];
      }
      if (edited != 0 && Bytes(module[edited]) != handWritten)
        return did + "the edit of Mod" + std::to_string(edited) + " is lost";
      // A checkout puts back what the save had replaced: only its text of the others is kept.
      if (since != kCheckout && newSomewhere != 0 && newSomewhere != size_t(kModules))
        return did + "the new text of " + std::to_string(kModules - newSomewhere) + " modules is lost";
      const bool someBeside = newSomewhere != newInPlace;
      if (since == kNothing || since == kCopy) {
        if (someBeside || (newInPlace != 0 && newInPlace != size_t(kModules)))
          return did + std::to_string(newInPlace) + " modules new, some kept beside";
      } else if (since == kCheckout) {
        if (newInPlace != 0 && (someBeside || newInPlace != size_t(kModules)))
          return did + std::to_string(newInPlace) + " modules new, some kept beside";
      }
    }
    return {};
  };
  std::vector<pid_t> workers;
  for (int number = 0; number < kWorkers; ++number) {
    const fs::path said = dir_ / ("worker" + std::to_string(number));
    workers.push_back(fork());
    if (workers.back() == 0) {
      const std::string wrong = worker(number);
      std::ofstream(said) << wrong;
      _exit(wrong.empty() ? 0 : 1);
    }
  }
  for (int number = 0; number < kWorkers; ++number) {
    int status = 0;
    waitpid(workers[number], &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << status << ": " << Bytes(dir_ / ("worker" + std::to_string(number)));
  }
}

// A save run by root, which may give files away, keeps each file's owner, group and mode: the owner of a
// module can still open it. A saver the system does not let give files away makes them its own, and says
// so, naming them.
TEST_F(StoppedSaves, ASaveKeepsEachFilesOwnerWhereTheSystemLetsIt) {
  for (const bool mayGiveAway : {true, false}) {
    SCOPED_TRACE(mayGiveAway ? "root" : "a saver that may not give files away");
    const fs::path vbp = ModulesOnly(dir_ / (mayGiveAway ? "root" : "saver"), 2),
                   mod1 = vbp.parent_path() / "Mod1.bas";
    ASSERT_EQ(chown(mod1.c_str(), 65534, 65534), 0) << "the tests run as root";
    fs::permissions(mod1, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    options_.projects = {vbp.string()};
    options_.lines = MarkEveryModule(2, "new");
    options_.save = true;
    const fs::path said = dir_ / "said";
    const pid_t child = fork();
    if (child == 0) {
      if (!mayGiveAway && !tests::DropRights({CAP_CHOWN, CAP_FOWNER})) _exit(125);
      const int code = Go();
      std::ofstream(said) << err_.str();
      _exit(code);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == kOk) << status << ": " << Bytes(said);
    EXPECT_EQ(Occurrences(Bytes(mod1), "' new"), 1u);
    struct stat st {};
    ASSERT_EQ(stat(mod1.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, mayGiveAway ? 65534u : 0u);
    EXPECT_EQ(st.st_gid, mayGiveAway ? 65534u : 0u);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(Occurrences(Bytes(said),
                          "quillo: these files are now root's, as the system does not let this save "
                          "give them their owner and group as before: " +
                              win::WindowsPath(mod1.string())),
              mayGiveAway ? 0u : 1u)
        << Bytes(said);
  }
}

// Another user watching the folder while a module only its owner may read is saved 40 times, opening
// every temporary file as soon as it shows, never reads the module's new text: a temporary file is
// readable by its writer alone from its first byte.
TEST_F(StoppedSaves, ASavesNewFilesArePrivateFromTheirFirstByte) {
  const fs::path vbp = ModulesOnly(dir_ / "private", 1), folder = vbp.parent_path();
  fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(folder / "Mod1.bas", fs::perms::owner_read | fs::perms::owner_write);
  // The watcher says on this pipe each temporary file it saw made ("made NAME") and each it opened.
  int said[2];
  ASSERT_EQ(pipe(said), 0);
  const pid_t watcher = fork();
  if (watcher == 0) {
    close(said[0]);
    const int at = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int watch = inotify_init1(IN_CLOEXEC);
    inotify_add_watch(watch, folder.c_str(), IN_CREATE);
    if (setegid(65534) != 0 || seteuid(65534) != 0) _exit(125);
    auto say = [&](const std::string& line) {
      [[maybe_unused]] ssize_t n = write(said[1], line.data(), line.size());
    };
    say("watching\n");
    alignas(inotify_event) char events[4096];
    for (ssize_t got; (got = read(watch, events, sizeof events)) > 0;)
      for (ssize_t pos = 0; pos < got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(events + pos);
        pos += ssize_t(sizeof(inotify_event) + event->len);
        if (event->len == 0 || !std::string_view(event->name).ends_with(".tmp")) continue;
        say("made " + std::string(event->name) + "\n");
        if (const int fd = openat(at, event->name, O_RDONLY | O_CLOEXEC); fd >= 0) {
          say("opened " + std::string(event->name) + "\n");
          close(fd);
        }
      }
    _exit(0);
  }
  close(said[1]);
  char watching[9];
  ASSERT_EQ(read(said[0], watching, sizeof watching), ssize_t(sizeof watching));
  options_.projects = {vbp.string()};
  options_.save = true;
  for (int save = 1; save <= 40; ++save) {
    options_.lines = MarkEveryModule(1, "save " + std::to_string(save));
    ASSERT_EQ(Go(), kOk) << err_.str();
  }
  // Each temporary file was seen made before the save that made it ended.
  kill(watcher, SIGKILL);
  waitpid(watcher, nullptr, 0);
  std::string seen;
  char buffer[4096];
  for (ssize_t n; (n = read(said[0], buffer, sizeof buffer)) > 0;) seen.append(buffer, size_t(n));
  close(said[0]);
  EXPECT_EQ(Occurrences(Bytes(folder / "Mod1.bas"), "' save "), 40u);
  EXPECT_EQ(Occurrences(seen, "made "), 40u) << seen;
  EXPECT_EQ(Occurrences(seen, "opened "), 0u) << seen;
}

// What a save or an open reads of what other saves left is bounded and linear, whoever planted it: a
// project file of 400,000 lines saved, a journal naming a project file of 2 MB with 80,000 members, 200
// lists of temporary files each just under the bound of a save's file (sparse: a few blocks each), one
// temporary file beside them. Each run ends in seconds, well within the two minutes it is given (the
// work read over and over took many minutes), and says what it did not read.
TEST_F(StoppedSaves, WhatASaveReadsOfWhatOthersLeftIsBounded) {
  constexpr int kModules = 30;
  const struct Case {
    const char* what;
    std::function<void(const fs::path& vbp)> plant;
    const char* says;  // what the run says, when it must say something
  } cases[] = {
      {"a project file of 400,000 lines",
       [](const fs::path& vbp) {
         std::string lines = Bytes(vbp);
         for (int k = 0; k < 400000; ++k)
           lines += "Key" + std::to_string(k) + "=" + std::to_string(k) + "\r\n";
         WriteBytes(vbp, lines);
       },
       nullptr},
      {"a journal naming a project file of 80,000 members",
       [](const fs::path& vbp) {
         std::string lines = "Type=Exe\r\n";
         for (int k = 0; k < 80000; ++k)
           lines += "Module=M" + std::to_string(k) + "; M" + std::to_string(k) + ".bas\r\n";
         WriteBytes(vbp.parent_path() / "Big.vbp", lines);
         win::Journal journal;
         journal.writer = {"another-machine", 4242};
         journal.save = "planted";
         journal.folders = {"."};
         journal.projects = {"Big.vbp"};
         const int folder = open(vbp.parent_path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
         tests::LeaveJournal(folder, journal, vbp.parent_path().string());
         close(folder);
       },
       nullptr},
      {"200 lists of temporary files",
       [](const fs::path& vbp) {
         for (int k = 0; k < 200; ++k) {
           const fs::path list = vbp.parent_path() / (".~save.machine" + std::to_string(k) + ".temporaries");
           WriteBytes(list, "");
           fs::resize_file(list, win::kMostSaveFileBytes - 1);
         }
         WriteBytes(vbp.parent_path() / ".~Mod1.bas.999999999.0.tmp", "another machine's");
       },
       "quillo: passed over (not read: this save reads at most 64 files or 64 MB of those other saves "
       "left): "},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path vbp = ModulesOnly(dir_ / ("bounded" + std::to_string(++n)), kModules);
    c.plant(vbp);
    options_.projects = {vbp.string()};
    options_.lines = MarkEveryModule(kModules, "new");
    options_.save = true;
    const fs::path said = dir_ / ("said" + std::to_string(n));
    const pid_t child = fork();
    if (child == 0) {
      const int code = Go();
      std::ofstream(said) << err_.str();
      _exit(code);
    }
    int status = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (waitpid(child, &status, WNOHANG) == 0 && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (waitpid(child, &status, WNOHANG) == 0) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      ADD_FAILURE() << "the save still ran after two minutes";
      continue;
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == kOk) << status << ": " << Bytes(said);
    for (const auto& [k, marks] : MarksIn(vbp, kModules, "' new")) EXPECT_EQ(marks, 1u) << k;
    if (c.says) {
      EXPECT_EQ(Occurrences(Bytes(said), c.says), 1u) << Bytes(said);
    }
  }
}

// A signal to end that comes while a save still reads what other saves left in its folders (slowed down
// here) ends the run at once: the save had written nothing of its own yet, and writes nothing.
TEST_F(StoppedSaves, ASignalEndsASaveThatStillReadsWhatOthersLeft) {
  constexpr int kModules = 10;
  const fs::path vbp = ModulesOnly(dir_ / "slow", kModules);
  for (int k = 0; k < 20; ++k)
    WriteBytes(vbp.parent_path() / (".~save.machine" + std::to_string(k) + ".temporaries"), "machine 1\n");
  WriteBytes(vbp.parent_path() / ".~Mod1.bas.999999999.0.tmp", "another machine's");
  const auto before = tests::FileSums(vbp.parent_path().string(), true);
  options_.projects = {vbp.string()};
  options_.lines = MarkEveryModule(kModules, "new");
  options_.save = true;
  const pid_t child = fork();
  if (child == 0) {
    vb::DelayCalls("win.ReadFoundFile", 1000);
    _exit(Go());
  }
  // The lock file shows once the save holds its folder; each list then takes a second to read.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!fs::exists(vbp.parent_path() / ".~save.lock") && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  const auto sent = std::chrono::steady_clock::now();
  kill(child, SIGTERM);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
  EXPECT_LT(std::chrono::steady_clock::now() - sent, std::chrono::seconds(5));
  auto after = tests::FileSums(vbp.parent_path().string(), true);
  after.erase(".~save.lock");
  EXPECT_EQ(after, before);
}

// A save killed before its renames, in a folder its saver may write but not read (a drop folder), left
// temporary files that no sweep finds by reading the folder: the list of them it wrote first names
// them, and the next save or open there, by a saver that cannot read the folder either, removes them and
// the list.
TEST_F(RunTest, WhatASaveKilledBeforeItsRenamesLeftGoesThoughTheFolderCannotBeRead) {
  options_.connect = false;
  const std::vector<std::string> edits = {"code modText", "keys \"' new{ENTER}\"", "code modMain",
                                          "keys \"' new{ENTER}\""};
  const struct Case {
    const char* next;
    std::vector<std::string> lines;
    bool save;
  } cases[] = {{"a save", {"code modText", "keys \"' later{ENTER}\""}, true},
               {"an open", {"print projects"}, false}};
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("then ") + c.next);
    const fs::path vbp = CopySample(dir_ / ("case" + std::to_string(++n)) / "sample"),
                   folder = vbp.parent_path();
    options_.projects = {vbp.string()};
    auto leftovers = [&] {
      std::vector<std::string> names;
      for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().starts_with(".~")) names.push_back(entry.path().filename());
      return names;
    };
    // As the folder's owner, without root's right to read any folder.
    auto asOwner = [&](const std::vector<std::string>& lines, bool save, bool stopInWrites) {
      options_.lines = lines;
      options_.save = save;
      const pid_t child = fork();
      if (child == 0) {
        if (!tests::DropFolderRights()) _exit(125);
        if (stopInWrites) vb::DelayCalls("win.WriteFile", 60000, "modMain");
        _exit(Go());
      }
      return child;
    };
    fs::permissions(folder, fs::perms::owner_write | fs::perms::owner_exec);
    const pid_t killed = asOwner(edits, true, true);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    auto written = [&] {
      for (const auto& name : leftovers())
        if (name.starts_with(".~modMain.bas.")) return true;
      return false;
    };
    while (!written() && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    kill(killed, SIGKILL);
    waitpid(killed, nullptr, 0);
    ASSERT_TRUE(written());
    int status = 0;
    waitpid(asOwner(c.lines, c.save, false), &status, 0);
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == kOk) << status;
    // The lock file a killed save held is left, and let go of.
    auto left = leftovers();
    std::erase(left, ".~save.lock");
    EXPECT_EQ(left, std::vector<std::string>());
    EXPECT_EQ(Bytes(folder / "modMain.bas").find("' new"), std::string::npos);
  }
}

// A save whose folder cannot be forced to disk once its files were renamed into it failed: it says so,
// with what it replaced already. So too a copy into a new folder whose placing cannot be.
TEST_F(RunTest, ASaveWhoseFolderCannotBeForcedToDiskFails) {
  const fs::path vbp = CopySample(dir_ / "sample");
  options_.projects = {vbp.string()};
  options_.connect = false;
  options_.lines = {"code modText", "keys \"' a change\""};
  const struct Case {
    const char* what;
    std::string copy, faulty, says;
  } cases[] = {
      {"in place", "", "sample",
       (dir_ / "sample").string() +
           ": its entries cannot be forced to disk (Input/output error); replaced already: " +
           win::WindowsPath((dir_ / "sample" / "modText.bas").string())},
      {"a copy into a new folder", (dir_ / "copy").string(), "copy",
       (dir_ / "copy").string() + ": put in place, but its folder's entries cannot be forced to disk "
                                  "(Input/output error)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    options_.save = c.copy.empty();
    options_.outFolder = c.copy;
    vb::InjectFault("win.SyncFolder", vb::errDeviceIO, c.faulty);
    EXPECT_EQ(Go(), kSetupFailed) << out_.str();
    vb::ClearFaults();
    EXPECT_EQ(Occurrences(err_.str(), c.says), 1u) << err_.str();
    EXPECT_EQ(Occurrences(out_.str(), "saved "), 0u) << out_.str();
  }
}

// Every save sweeps its folders anew: what a save killed since the last one left goes, however long the
// process has run: its temporary files, and the writer mark that a copy killed as it put its folder in
// place left in that folder, naming a writer gone.
TEST_F(RunTest, EverySaveSweepsWhatAKilledSaveLeftSinceTheLast) {
  const fs::path vbp = CopySample(dir_ / "sample");
  options_.projects = {vbp.string()};
  options_.connect = false;
  options_.save = true;
  const fs::path left = dir_ / "sample" / ".~modText.bas.999999999.0.tmp",
                 mark = dir_ / "sample" / ".~writer";
  char host[256] = {};
  gethostname(host, sizeof host - 1);
  for (const char* change : {"' one", "' two"}) {
    SCOPED_TRACE(change);
    WriteBytes(left, "half a module");
    fs::last_write_time(left, fs::file_time_type::clock::now() - std::chrono::hours(1));
    WriteBytes(mark, std::string(host) + " 999999999\n");
    options_.lines = {"code modText", std::string("keys \"") + change + "\""};
    EXPECT_EQ(Go(), kOk) << err_.str();
    EXPECT_FALSE(fs::exists(left));
    EXPECT_FALSE(fs::exists(mark));
  }
}

// A copy into a folder typed in other letter case than the disk has any folder of its path goes into the
// folders there, as on Windows: no second tree is made beside them.
TEST_F(RunTest, ACopyFindsEveryFolderOfItsPathWithoutCase) {
  fs::create_directories(dir_ / "Deep" / "Sub");
  for (const char* typed : {"deep/sub", "DEEP/Sub/new"}) {
    SCOPED_TRACE(typed);
    options_.connect = false;
    options_.outFolder = (dir_ / typed).string();
    EXPECT_EQ(Go(), kOk) << err_.str();
  }
  EXPECT_TRUE(fs::exists(dir_ / "Deep" / "Sub" / "Sample.vbp"));
  EXPECT_TRUE(fs::exists(dir_ / "Deep" / "Sub" / "new" / "Sample.vbp"));
  std::vector<std::string> top;
  for (const auto& entry : fs::directory_iterator(dir_)) top.push_back(entry.path().filename());
  EXPECT_EQ(std::count(top.begin(), top.end(), "deep") + std::count(top.begin(), top.end(), "DEEP"), 0);
}

// A save command of the script wrote already when a later command fails: the end's save is left out,
// and the message says what stays written rather than that nothing was saved.
TEST_F(RunTest, AFailureAfterASaveCommandSaysThatTheSaveStays) {
  const fs::path vbp = CopySample(dir_ / "sample");
  options_.projects = {vbp.string()};
  options_.connect = false;
  options_.save = true;
  options_.lines = {"code modText", "keys \"' saved\"", "save", "keys \"' not saved\"", "print code Nowhere"};
  const auto before = FilesIn(dir_ / "sample");
  EXPECT_EQ(Go(), kCommandFailed);
  EXPECT_TRUE(Says(err_,
                   "quillo: --save left out: the script stopped at a failed command; what the save at "
                   "-e 3 wrote stays\n"))
      << err_.str();
  EXPECT_FALSE(Says(err_, "nothing saved")) << err_.str();
  EXPECT_TRUE(Says(out_, "saved Sample: wrote modText.bas\n")) << out_.str();
  auto after = FilesIn(dir_ / "sample");
  const std::string modText = (dir_ / "sample" / "modText.bas").string();
  EXPECT_EQ(Occurrences(after[modText].second, "' saved"), 1u);
  EXPECT_EQ(Occurrences(after[modText].second, "' not saved"), 0u);
  after.erase(modText);
  for (const auto& [file, state] : after) EXPECT_EQ(state, before.at(file)) << file;
}

// A member that is itself a link, kept elsewhere by the person (a module shared by projects), is saved
// where the link points, and the link stays.
TEST_F(RunTest, ASaveInPlaceWritesThroughAMembersOwnLink) {
  fs::path vbp = CopySample(dir_ / "sample");
  fs::create_directory(dir_ / "shared");
  fs::rename(dir_ / "sample" / "modText.bas", dir_ / "shared" / "modText.bas");
  fs::create_symlink(dir_ / "shared" / "modText.bas", dir_ / "sample" / "modText.bas");
  options_.projects = {vbp.string()};
  options_.lines = {"code modText", "keys \"' a change\""};
  options_.save = true;
  options_.connect = false;  // the IDE's own code window
  ASSERT_EQ(Go(), kOk) << err_.str();
  EXPECT_TRUE(fs::is_symlink(dir_ / "sample" / "modText.bas"));
  EXPECT_EQ(Occurrences(Bytes(dir_ / "shared" / "modText.bas"), "' a change"), 1u);
}

// A failed copy changes nothing: the project still points at its own files, so a later save writes
// them in place, and the project opens as before.
TEST_F(RunTest, AFailedSaveAsLeavesTheProjectWhereItWas) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& copy)> block;
    const char* says;
  } cases[] = {
      {"a file where a subfolder must go",
       [](const fs::path& copy) {
         fs::create_directories(copy);
         WriteBytes(copy / "text", "in the way");
       },
       "copy/text is not a folder: nothing saved"},
      {"the disk full at the last file, the .vbp",
       [](const fs::path&) { vb::InjectFault("win.WriteFile", vb::errDiskFull, "copy\\Sample.vbp", 1); },
       "copy/Sample.vbp: Disk full"},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::path folder = dir_ / ("case" + std::to_string(++n));
    fs::path vbp = CopySample(folder / "sample");
    // A member in a subfolder, listed after others that the copy has written by then.
    MoveTextIntoSubfolder(vbp);
    auto before = FilesIn(folder / "sample");
    c.block(folder / "copy");
    options_.command = "shell";
    options_.projects = {vbp.string()};
    err_.str("");
    Go("saveas " + (folder / "copy").string() + "\nsave\n");
    vb::ClearFaults();
    EXPECT_EQ(Occurrences(err_.str(), c.says), 1u) << err_.str();
    auto after = FilesIn(folder / "sample");
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [file, state] : before) EXPECT_EQ(after[file].second, state.second) << file;

    options_.command = "run";
    options_.connect = false;  // the IDE's own reading
    options_.lines = {"print code modText"};
    EXPECT_EQ(Go(), kOk) << err_.str();
  }
}

}  // namespace
}  // namespace cli
