// Tests cli/line_editor.cpp, cli/interrupts.cpp and leaving the shell (cli/session.cpp): quillo shell
// on a terminal, as built with libedit and as one without it reads lines.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/support.h"

namespace {

namespace fs = std::filesystem;

// A program on a terminal of its own, typed at as a person would.
class Terminal {
 public:
  Terminal(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    std::vector<char*> argv, envp;
    for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    for (const auto& var : env) envp.push_back(const_cast<char*>(var.c_str()));
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    winsize size{24, 100, 0, 0};
    pid_ = forkpty(&fd_, nullptr, nullptr, &size);
    if (pid_ < 0) error_ = std::strerror(errno);
    if (pid_ == 0) {
      execve(argv[0], argv.data(), envp.data());
      _exit(127);
    }
  }
  ~Terminal() {
    if (pid_ > 0 && status_ < 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (fd_ >= 0) close(fd_);
  }
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  void Type(const std::string& keys) {
    ASSERT_EQ(write(fd_, keys.data(), keys.size()), ssize_t(keys.size()));
  }
  // What Ctrl-C sends, without the terminal's flush of the keys typed after it.
  void Interrupt() { kill(pid_, SIGINT); }
  // Reads until `text` shows after what was waited for before; false when it does not come.
  bool WaitFor(const std::string& text) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (true) {
      if (size_t at = shown_.find(text, from_); at != std::string::npos) {
        from_ = at + text.size();
        return true;
      }
      if (std::chrono::steady_clock::now() > limit) return false;
      pollfd ready{fd_, POLLIN, 0};
      if (poll(&ready, 1, 100) <= 0) continue;
      char buffer[4096];
      ssize_t n = read(fd_, buffer, sizeof buffer);
      if (n <= 0) return false;  // the program ended
      shown_.append(buffer, size_t(n));
    }
  }
  // The program's exit code; -1 when it does not end by itself.
  int Exit() {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (status_ < 0 && std::chrono::steady_clock::now() < limit) {
      pollfd ready{fd_, POLLIN, 0};
      char buffer[4096];
      if (poll(&ready, 1, 100) > 0)
        if (ssize_t n = read(fd_, buffer, sizeof buffer); n > 0) shown_.append(buffer, size_t(n));
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    }
    return status_;
  }
  const std::string& Shown() const { return shown_; }
  // Empty when the program runs on its terminal; why not otherwise (a machine without /dev/pts).
  const std::string& Error() const { return error_; }

 private:
  int fd_ = -1;
  pid_t pid_ = -1;
  int status_ = -1;
  std::string shown_;
  std::string error_;
  size_t from_ = 0;
};

TEST(ShellOnATerminal, CtrlCKeepsTheSessionAndLeavingNamesWhatIsNotSaved) {
  for (const std::string program : {QUILLO_PLAIN_PROGRAM, QUILLO_PROGRAM}) {
    SCOPED_TRACE(program);
    tests::TempFolder folder;
    const fs::path dir = folder.Linux();
    fs::copy(fs::path(QUILLO_SOURCE_DIR) / "examples" / "sample", dir / "sample",
             fs::copy_options::recursive);
    fs::create_directories(dir / "tmp");
    const std::string module = tests::ReadFile((dir / "sample" / "modMain.bas").string());
    Terminal shell({program, "shell", "--project", (dir / "sample" / "Sample.vbp").string()},
                   {"HOME=" + dir.string(), "TMPDIR=" + (dir / "tmp").string(), "TERM=xterm"});
    ASSERT_EQ(shell.Error(), "") << "no terminal to run the shell on";
    ASSERT_TRUE(shell.WaitFor("quillo> ")) << shell.Shown();
    if (program == QUILLO_PLAIN_PROGRAM) {
      EXPECT_NE(shell.Shown().find("(line editing is not built in)"), std::string::npos) << shell.Shown();
    }

    // Ctrl-C drops the line being typed: the shell prompts again.
    shell.Type("print projx");
    ASSERT_TRUE(shell.WaitFor("print projx")) << shell.Shown();
    shell.Type("\x03");
    ASSERT_TRUE(shell.WaitFor("quillo> ")) << shell.Shown();
    // A command that Ctrl-C stops, or that ended before it came: either way the session goes on.
    shell.Type("tick 3600000\r");
    ASSERT_TRUE(shell.WaitFor("tick 3600000")) << shell.Shown();
    shell.Interrupt();
    ASSERT_TRUE(shell.WaitFor("quillo> ")) << shell.Shown();
    shell.Type("code modMain\rcaret 3 1\rkeys x\rprint projects\r");
    ASSERT_TRUE(shell.WaitFor("  modMain  " + (dir / "sample" / "modMain.bas").string())) << shell.Shown();
    EXPECT_EQ(shell.Shown().find("is no form of print"), std::string::npos) << shell.Shown();

    // Leaving names the changed file and asks; No stays. Ctrl-C at the question drops that line too.
    shell.Type("exit\r");
    ASSERT_TRUE(shell.WaitFor("changes not saved:")) << shell.Shown();
    ASSERT_TRUE(shell.WaitFor((dir / "sample" / "modMain.bas").string())) << shell.Shown();
    ASSERT_TRUE(shell.WaitFor("Leave without saving these changes?")) << shell.Shown();
    EXPECT_EQ(shell.Shown().find("Sample.vbp\r\n", shell.Shown().find("changes not saved:")),
              std::string::npos);
    shell.Type("answer No\r");
    ASSERT_TRUE(shell.WaitFor("-> No")) << shell.Shown();
    shell.Type("quit\r");
    ASSERT_TRUE(shell.WaitFor("Leave without saving these changes?")) << shell.Shown();
    ASSERT_TRUE(shell.WaitFor("quillo> ")) << shell.Shown();
    shell.Type("answer Ye");
    ASSERT_TRUE(shell.WaitFor("answer Ye")) << shell.Shown();
    shell.Type("\x03");
    ASSERT_TRUE(shell.WaitFor("quillo> ")) << shell.Shown();
    shell.Type("answer Yes\r");
    EXPECT_EQ(shell.Exit(), 0) << shell.Shown();
    EXPECT_EQ(tests::ReadFile((dir / "sample" / "modMain.bas").string()), module);
  }
}

// Ctrl-D while a dialog waits closes it and leaves at once, as Ctrl-D at the prompt does: the question
// about the changes not saved still comes first. The plain reader takes it: a Ctrl-D typed before
// libedit has the terminal in its own mode may be dropped by the terminal.
TEST(ShellOnATerminal, OneCtrlDLeavesWhileADialogIsOpen) {
  tests::TempFolder folder;
  const fs::path dir = folder.Linux();
  fs::copy(fs::path(QUILLO_SOURCE_DIR) / "examples" / "sample", dir / "sample", fs::copy_options::recursive);
  fs::create_directories(dir / "tmp");
  const std::string module = tests::ReadFile((dir / "sample" / "modMain.bas").string());
  Terminal shell({QUILLO_PLAIN_PROGRAM, "shell", "--project", (dir / "sample" / "Sample.vbp").string()},
                 {"HOME=" + dir.string(), "TMPDIR=" + (dir / "tmp").string(), "TERM=xterm"});
  ASSERT_EQ(shell.Error(), "") << "no terminal to run the shell on";
  ASSERT_TRUE(shell.WaitFor("quillo> ")) << shell.Shown();
  shell.Type("code modMain\rcaret 3 1\rkeys x\rclick \"&Quillo\" \"Add P&rocedure...\"\r");
  ASSERT_TRUE(shell.WaitFor("clicked \"&Quillo\" \"Add P&rocedure...\"")) << shell.Shown();
  ASSERT_TRUE(shell.WaitFor("quillo> ")) << shell.Shown();
  shell.Type("\x04");
  ASSERT_TRUE(shell.WaitFor("dialog \"Procedure Builder\": closed by its close box (as close does) to leave"))
      << shell.Shown();
  ASSERT_TRUE(shell.WaitFor("Leave without saving these changes?")) << shell.Shown();
  shell.Type("answer Yes\r");
  EXPECT_NE(shell.Exit(), -1) << shell.Shown();
  EXPECT_EQ(tests::ReadFile((dir / "sample" / "modMain.bas").string()), module);
}

// Time passes while the prompt waits, as in the IDE: the builder the chooser asks for opens without a
// typed tick, and what goes unanswered there is the command's that raised it. Ctrl-D at its message box
// is taken by the plain reader (see above).
TEST(ShellOnATerminal, TimePassesWhileThePromptWaits) {
  for (const std::string program : {QUILLO_PLAIN_PROGRAM, QUILLO_PROGRAM}) {
    SCOPED_TRACE(program);
    tests::TempFolder folder;
    const fs::path dir = folder.Linux();
    fs::copy(fs::path(QUILLO_SOURCE_DIR) / "examples" / "sample", dir / "sample",
             fs::copy_options::recursive);
    fs::create_directories(dir / "tmp");
    Terminal shell({program, "shell", "--project", (dir / "sample" / "Sample.vbp").string()},
                   {"HOME=" + dir.string(), "TMPDIR=" + (dir / "tmp").string(), "TERM=xterm"});
    ASSERT_EQ(shell.Error(), "") << "no terminal to run the shell on";
    ASSERT_TRUE(shell.WaitFor("quillo> ")) << shell.Shown();
    // In Sub Main, where the watcher shows the Select menu.
    shell.Type("code modMain\rcaret 49 1\rtick\r");
    ASSERT_TRUE(shell.WaitFor("500 ms later")) << shell.Shown();
    shell.Type("click \"&Quillo\" \"&Select\" \"&From Enum...\"\r");
    ASSERT_TRUE(shell.WaitFor("clicked \"&Quillo\" \"&Select\" \"&From Enum...\"")) << shell.Shown();
    shell.Type("set lstList OrderState\rpress cmdOK\r");
    ASSERT_TRUE(shell.WaitFor("dialog \"Select From Enum\": click cmdOK")) << shell.Shown();
    ASSERT_TRUE(shell.WaitFor("\"Variable Builder\" (frmVar)")) << shell.Shown();
    shell.Type("press cmdOK\r");
    ASSERT_TRUE(shell.WaitFor("Name is missing.")) << shell.Shown();
    if (program == QUILLO_PLAIN_PROGRAM) {
      shell.Type("\x04");
      ASSERT_TRUE(
          shell.WaitFor("quillo: press cmdOK: the script has no answer for message box \"Name is missing.\""))
          << shell.Shown();
    } else {
      shell.Type("answer OK\rpress cmdCancel\rexit\r");
    }
    ASSERT_TRUE(shell.WaitFor("Leave without saving these changes?")) << shell.Shown();
    shell.Type("answer Yes\r");
    EXPECT_EQ(shell.Exit(), program == QUILLO_PLAIN_PROGRAM ? 1 : 0) << shell.Shown();
    EXPECT_EQ(shell.Shown().find("ms later", shell.Shown().find("clicked")), std::string::npos)
        << shell.Shown();
  }
}

}  // namespace
