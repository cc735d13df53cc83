// Tests the saves of quillo run (cli/session.cpp, platform/ide/project_io.cpp,
// platform/win/folder_locks.cpp) with the quillo program itself: several runs at once on one project,
// a run under a file-size limit, and paths as a person types them.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/capability.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <signal.h>
#include <stddef.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/file_sums.h"
#include "tests/support/support.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Ran {
  int code = -1;
  std::string output;  // standard output and error together
};

// What the started program is kept from, as a file system or a folder would keep it.
struct Limits {
  rlim_t fileSize = RLIM_INFINITY;
  bool noFlock = false;  // flock fails with ENOLCK, as on a file system without such locks
  bool noLocks = false;  // every lock fails so, fcntl's too
  bool asOwner = false;  // without root's right to read and write any folder: as the folders' owner
};

#if defined(__x86_64__)
constexpr uint32_t kArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr uint32_t kArch = AUDIT_ARCH_AARCH64;
#endif

// A filter that makes locks fail with ENOLCK, as a file system without locks fails them: flock, and
// with `fcntlToo` fcntl's lock commands.
std::vector<sock_filter> LockRefusal(bool fcntlToo) {
  std::vector<sock_filter> filter = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArch, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_flock, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOLCK),
  };
  if (fcntlToo) {
    filter.insert(filter.end(), {
                                    BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_fcntl, 1, 0),
                                    BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
                                    BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[1])),
                                    BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, F_SETLK, 4, 0),
                                    BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, F_SETLKW, 3, 0),
                                    BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, F_OFD_SETLK, 2, 0),
                                    BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, F_OFD_SETLKW, 1, 0),
                                    BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
                                    BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOLCK),
                                });
  }
  filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
  return filter;
}

// Puts the filter on this process and the programs it starts; false when the system filters no calls.
bool Install(std::vector<sock_filter>& filter) {
  sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};
  return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// Whether locks can be made to fail here: tried in a process of its own.
bool CanRefuseLocks() {
  auto filter = LockRefusal(true);
  pid_t pid = fork();
  if (pid == 0) _exit(Install(filter) && flock(0, LOCK_EX) != 0 && errno == ENOLCK ? 0 : 1);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The quillo program started with `args` in `cwd`, its settings and data in `home`, its standard output
// and error into one pipe, its standard input from another; within `limits`.
class Quillo {
 public:
  Quillo(const fs::path& home, const std::vector<std::string>& args, const fs::path& cwd,
         Limits limits = {}) {
    std::vector<std::string> env = {"XDG_CONFIG_HOME=" + (home / "config").string(),
                                    "XDG_DATA_HOME=" + (home / "data").string()};
    for (char** e = environ; *e; ++e)
      if (!std::string(*e).starts_with("XDG_")) env.emplace_back(*e);
    std::vector<std::string> argv = {QUILLO_PROGRAM};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> argp, envp;
    for (auto& a : argv) argp.push_back(a.data());
    for (auto& e : env) envp.push_back(e.data());
    argp.push_back(nullptr);
    envp.push_back(nullptr);
    auto filter = LockRefusal(limits.noLocks);
    int out[2], in[2];
    if (pipe(out) != 0 || pipe(in) != 0) throw std::runtime_error("no pipe");
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      dup2(out[1], 2);
      for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
      rlimit size{limits.fileSize, limits.fileSize};
      if (chdir(cwd.c_str()) != 0 || setrlimit(RLIMIT_FSIZE, &size) != 0) _exit(126);
      signal(SIGXFSZ, SIG_IGN);
      if ((limits.noFlock || limits.noLocks) && !Install(filter)) _exit(125);
      // Root reads and writes any folder; its owner only as the folder's mode lets it.
      if (limits.asOwner)
        for (int right : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) prctl(PR_CAPBSET_DROP, right, 0, 0, 0);
      execve(argp[0], argp.data(), envp.data());
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    in_ = in[1];
    out_ = out[0];
  }
  ~Quillo() {
    if (out_ >= 0) Wait();
  }
  bool Running() const {
    siginfo_t info{};
    return waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == 0;
  }
  // Types a line at the program's standard input.
  void Type(const std::string& line) {
    const std::string text = line + "\n";
    ASSERT_EQ(write(in_, text.data(), text.size()), ssize_t(text.size()));
  }
  // What Ctrl-C sends.
  void Interrupt() { kill(pid_, SIGINT); }
  // Reads until `text` shows; false when the program ends first.
  bool WaitFor(const std::string& text) {
    char buffer[4096];
    while (output_.find(text) == std::string::npos) {
      ssize_t n = read(out_, buffer, sizeof buffer);
      if (n <= 0) return false;
      output_.append(buffer, size_t(n));
    }
    return true;
  }
  Ran Wait() {
    close(in_);
    Ran ran;
    char buffer[4096];
    for (ssize_t n; (n = read(out_, buffer, sizeof buffer)) > 0;) output_.append(buffer, size_t(n));
    close(out_);
    out_ = -1;
    int status = 0;
    waitpid(pid_, &status, 0);
    ran.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    ran.output = output_;
    return ran;
  }

 private:
  pid_t pid_ = -1;
  int in_ = -1, out_ = -1;
  std::string output_;
};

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

size_t Occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Several runs at once, each adding a class with a line of its own to one project: a run either saves
// every file of its change, or is refused naming the file another run saved first and writes nothing. The
// .vbp lists the class of every run that saved, and the files no run changed keep their inodes. So in a
// folder locked as usual, in one the runs may not read (a drop folder, which its owner may write and search),
// and on a file system that refuses flock: the lock file such folders need is gone after each save.
TEST_F(Saves, RunsAddingAClassEachAtOnceNeverLoseOneSilently) {
  constexpr int kRuns = 4;
  // The folders locked another way have fewer rounds: the lock is the same from there on.
  const struct Case {
    const char* what;
    Limits limits;
    fs::perms mode;
    int rounds;
  } cases[] = {
      {"a folder locked as usual", {}, fs::perms::owner_all, 6},
      {"a folder its owner may not read",
       {.asOwner = true},
       fs::perms::owner_write | fs::perms::owner_exec,
       3},
      {"a file system that refuses flock", {.noFlock = true}, fs::perms::owner_all, 3},
  };
  const bool canRefuseLocks = CanRefuseLocks();
  int n = 0;
  for (const auto& c : cases) {
    if (c.limits.noFlock && !canRefuseLocks) {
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
                                                dir_, c.limits));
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

// A folder that cannot be locked at all (a file system that refuses every lock) is not saved into
// unlocked: the run says why and writes nothing.
TEST_F(Saves, AFolderThatCannotBeLockedIsNotSavedInto) {
  if (!CanRefuseLocks()) GTEST_FAIL() << "this system cannot make a lock fail";
  const fs::path vbp = Sample("sample"), folder = vbp.parent_path();
  const auto before = tests::FileSums(folder.string(), true);
  Ran ran = Go(Run(vbp, {"code modText", "keys \"' mine\""}), {.noLocks = true});
  EXPECT_EQ(ran.code, 3) << ran.output;
  EXPECT_EQ(Occurrences(ran.output, "quillo: --save: save: " + folder.string() +
                                        ": cannot be locked (No locks available): nothing saved"),
            1u)
      << ran.output;
  EXPECT_EQ(tests::FileSums(folder.string(), true), before);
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
      EXPECT_TRUE(
          ran[k].output.find(out.string() + "/") != std::string::npos &&
          (ran[k].output.find(" already exists. Do you want to replace it?") != std::string::npos ||
           ran[k].output.find(": another program made this file since the save looked for it; it is not "
                              "replaced") != std::string::npos))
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
  fs::create_directories(dir_ / "sample" / "text");
  fs::rename(dir_ / "sample" / "modText.bas", dir_ / "sample" / "text" / "modText.bas");
  std::string project = tests::ReadFile(vbp.string());
  std::ofstream(vbp, std::ios::binary)
      << project.replace(project.find("modText.bas"), 11, "text\\modText.bas");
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
  shell.Type("code modText");
  shell.Type("keys \"" + keys + "\"");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  shell.Interrupt();
  shell.Type("save");
  ASSERT_TRUE(shell.WaitFor("saved Sample: wrote modText.bas\n"));
  Ran ran = shell.Wait();
  EXPECT_EQ(Occurrences(ran.output, "User interrupt occurred"), 1u) << ran.output;
  const std::string saved = tests::ReadFile((vbp.parent_path() / "modText.bas").string());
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
