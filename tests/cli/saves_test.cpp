// Tests the saves of quillo run (cli/session.cpp, platform/ide/project_io.cpp,
// platform/win/folder_locks.cpp) with the quillo program itself: several runs at once on one project,
// a run under a file-size limit, and paths as a person types them.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "tests/cli/quillo_program.h"
#include "tests/support/file_sums.h"
#include "tests/support/support.h"

namespace {

namespace fs = std::filesystem;
using tests::Quillo;
using tests::Ran;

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
  // add-in's written.
  std::vector<std::string> Run(const fs::path& vbp, const std::vector<std::string>& lines) const {
    std::vector<std::string> args = {
        "run", "--project", vbp.string(), "--addin", (dir_ / "addin").string(), "--no-connect", "--save"};
    for (const auto& line : lines) args.insert(args.end(), {"-e", line});
    return args;
  }
  Ran Go(const std::vector<std::string>& args, rlim_t fileSizeLimit = RLIM_INFINITY) const {
    return Quillo(dir_, args, dir_, fileSizeLimit).Wait();
  }

  tests::TempFolder folder_;
  fs::path dir_;
};

size_t Occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Several runs at once, each adding a class with a line of its own to one project: a run either saves
// every file of its change, or is refused naming the project file and writes nothing. The .vbp lists
// the class of every run that saved, and the files no run changed keep their inodes.
TEST_F(Saves, RunsAddingAClassEachAtOnceNeverLoseOneSilently) {
  constexpr int kRounds = 6, kRuns = 4;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const fs::path vbp = Sample("round" + std::to_string(round)), folder = vbp.parent_path();
    const auto before = tests::FileSums(folder.string(), true);
    std::vector<std::unique_ptr<Quillo>> runs;
    for (int k = 0; k < kRuns; ++k)
      runs.push_back(std::make_unique<Quillo>(dir_,
                                              Run(vbp, {"click &Project \"Add &Class Module\"",
                                                        "keys \"' run " + std::to_string(k) + "{ENTER}\""}),
                                              dir_));
    std::vector<Ran> ran;
    for (auto& run : runs) ran.push_back(run->Wait());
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
        EXPECT_EQ(ran[k].code, 3) << ran[k].output;
        EXPECT_EQ(
            Occurrences(ran[k].output, vbp.string() + ": the file changed on disk since it was read here"),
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
  }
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
  Ran ran =
      Go(Run(vbp, {"code modText", "keys \"' a change\"", "code clsCustomer", "keys \"' a change\""}), 1500);
  EXPECT_EQ(ran.code, 3) << ran.output;
  EXPECT_EQ(Occurrences(ran.output, "quillo: --save: save: " + (folder / "clsCustomer.cls").string() +
                                        ": File too large"),
            1u)
      << ran.output;
  EXPECT_EQ(ran.output.find("Device I/O error"), std::string::npos) << ran.output;
  EXPECT_EQ(tests::FileSums(folder.string(), true), before);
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
