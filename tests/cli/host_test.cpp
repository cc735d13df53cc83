/*
 * Checks how PrepareHost finds, creates and completes the add-in folder, comparing the result with
 * the files in the examples folder. The fixture points the data and config folders into a
 * temporary folder, and the tests call Prepare, which keeps the log and errors of its latest call
 * for inspection. Injected write faults and forked processes stand for a full disk and for runs
 * started together. State such as the environment and the faults is shared by the process, so
 * TearDown clears it after each test.
 */
#include "cli/host.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/vb/error.h"
#include "platform/vb/faults.h"
#include "platform/win/reset.h"
#include "platform/win/userfolders.h"
#include "tests/support/support.h"

namespace cli {
namespace {

namespace fs = std::filesystem;

// The per-user folders point into a temporary folder, never at the home folder.
class HostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = folder_.Linux();
    setenv("XDG_DATA_HOME", (dir_ / "data").c_str(), 1);
    win::SetConfigFolder((dir_ / "config").string());
  }
  void TearDown() override {
    unsetenv("XDG_DATA_HOME");
    vb::ClearFaults();
    win::Reset();
  }
  // Clears both streams first, so a check after it sees the messages of this call alone. The empty
  // options name no add-in folder, which makes PrepareHost use the default one.
  bool Prepare() {
    log_.str("");
    err_.str("");
    return PrepareHost({}, log_, err_).has_value();
  }
  // The files of a folder, by path below it.
  static std::vector<std::string> Files(const fs::path& folder) {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
      if (entry.is_regular_file()) files.push_back(entry.path().lexically_relative(folder).string());
    // Directory iteration has no set order, so the list is sorted to make two folders comparable
    // with ==.
    std::sort(files.begin(), files.end());
    return files;
  }

  tests::TempFolder folder_;
  fs::path dir_;
  std::ostringstream log_, err_;
};

TEST_F(HostTest, AFirstRunThatFailsHalfWayLeavesNoFolderAndTheNextMakesItWhole) {
  const fs::path folder = DefaultAddinFolder(), defaults = fs::path(ExamplesFolder()) / "addin";
  EXPECT_EQ(folder, dir_ / "data" / "quillo" / "addin");
  // Makes the write of one default file fail with "Disk full", after the work on the folder has
  // begun. The second Prepare succeeds without the faults being cleared in between.
  vb::InjectFault("win.WriteFile", vb::errDiskFull, "qlousr.ini", 1);
  EXPECT_FALSE(Prepare());
  EXPECT_NE(err_.str().find("quillo: the add-in folder " + folder.string()), std::string::npos) << err_.str();
  EXPECT_TRUE(err_.str().find("Disk full") != std::string::npos) << err_.str();
  // The parent must exist but hold nothing: neither the add-in folder itself nor a working folder
  // beside it.
  EXPECT_TRUE(fs::is_empty(folder.parent_path())) << "nothing half-made is left";

  EXPECT_TRUE(Prepare()) << err_.str();
  EXPECT_EQ(Files(folder), Files(defaults));
  EXPECT_TRUE(log_.str().find("created the add-in folder") != std::string::npos);
}

// Runs started together on a fresh machine: each makes the folder, the first rename wins, and the
// others use the folder it made.
TEST_F(HostTest, ParallelFirstRunsAllUseTheFolderTheFirstMade) {
  const fs::path folder = DefaultAddinFolder(), defaults = fs::path(ExamplesFolder()) / "addin";
  // The pipe is a starting gate: no byte is ever written, and each child waits in read until the
  // last write end is closed.
  int go[2];
  ASSERT_EQ(pipe(go), 0);
  std::vector<pid_t> runs;
  for (int i = 0; i < 12; ++i) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // A child that kept its own copy of the write end would hold the pipe open, and its read
      // would never return.
      close(go[1]);
      char start;
      if (read(go[0], &start, 1) != 0) _exit(2);  // the pipe closes: every run starts at once
      // _exit leaves the child without running the fixture's TearDown or the remaining tests. The
      // status tells the parent the result: 0 prepared, 1 refused, 2 the gate did not open by end
      // of file.
      if (Prepare()) _exit(0);
      std::cerr << err_.str();
      _exit(1);
    }
    runs.push_back(pid);
  }
  close(go[0]);
  // This is the last write end once the children have closed theirs, so closing it lets them all
  // go on.
  close(go[1]);
  for (pid_t pid : runs) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  EXPECT_EQ(Files(folder), Files(defaults));
  // Counts from the parent folder, so files in a working folder left beside the add-in folder
  // would make the number too large.
  EXPECT_EQ(Files(folder.parent_path()).size(), Files(defaults).size()) << "no half-made folder is left";
}

TEST_F(HostTest, AFolderGetsTheDefaultFilesItLacksAndKeepsItsOwn) {
  const fs::path folder = DefaultAddinFolder(), defaults = fs::path(ExamplesFolder()) / "addin";
  fs::create_directories(folder);
  // This name is also among the default files, which is why the expected list below adds extra.txt
  // alone. The content "mine" shows later that the file was not overwritten.
  std::ofstream(folder / "qlotp.ini") << "mine";
  std::ofstream(folder / "extra.txt") << "mine too";
  // A fault half-way through the missing files: what was added stays, the next run adds the rest.
  vb::InjectFault("win.WriteFile", vb::errDiskFull, "qlousr.ini", 1);
  EXPECT_FALSE(Prepare());
  EXPECT_TRUE(Prepare()) << err_.str();
  EXPECT_TRUE(log_.str().find("default file(s) to the add-in folder") != std::string::npos) << log_.str();
  std::vector<std::string> expected = Files(defaults);
  expected.push_back("extra.txt");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Files(folder), expected);
  std::ifstream mine(folder / "qlotp.ini");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(mine), {}), "mine");
  EXPECT_TRUE(Prepare());
  // Prepare emptied the log before this third call, so an empty log means that nothing was created
  // or added.
  EXPECT_EQ(log_.str(), "") << "a complete folder is left alone";
}

TEST_F(HostTest, WithoutHomeTheUsersOwnHomeIsUsedNotASharedFolder) {
  const char* home = std::getenv("HOME");
  // The text is copied before unsetenv, since the pointer getenv gave may not stay valid when the
  // environment changes.
  std::string saved = home ? home : "";
  unsetenv("HOME");
  // SetUp set this variable, and it would decide the folder before any home is considered.
  unsetenv("XDG_DATA_HOME");
  const passwd* entry = getpwuid(geteuid());
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(DefaultAddinFolder(), std::string(entry->pw_dir) + "/.local/share/quillo/addin");
  if (home) setenv("HOME", saved.c_str(), 1);
}

TEST_F(HostTest, AMissingAddinFolderIsRefusedByName) {
  std::ostringstream log, err;
  EXPECT_FALSE(PrepareHost({(dir_ / "nowhere").string()}, log, err));
  EXPECT_EQ(err.str(), "quillo: add-in folder not found: " + (dir_ / "nowhere").string() + "\n");
}

}  // namespace
}  // namespace cli
