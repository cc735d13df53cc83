#pragma once
// The quillo program itself, run as a person runs it, for the tests of what it says and does: its
// exit code and its standard output and error together, what is typed at its standard input, and
// the limits a file system or a folder would keep it within.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/process_limits.h"

extern char** environ;

namespace tests {

struct Ran {
  int code = -1;
  std::string output;  // standard output and error together
};

// What the started program is kept from, as a file system or a folder would keep it.
struct Limits {
  rlim_t fileSize = RLIM_INFINITY;
  bool noFlock = false;      // flock fails with ENOLCK, as on a file system without such locks
  bool noLocks = false;      // every lock fails so, fcntl's too
  bool noByteLocks = false;  // fcntl's locks fail so, and flock works
  bool asOwner = false;      // without root's right to read and write any folder: as the folders' owner
};

// The quillo program started with `args` in `cwd`, its settings and data in `home`, its standard output
// and error into one pipe, its standard input from another; within `limits`.
class Quillo {
 public:
  Quillo(const std::filesystem::path& home, const std::vector<std::string>& args,
         const std::filesystem::path& cwd, Limits limits = {}) {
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
    auto filter = LockRefusal(limits.noFlock || limits.noLocks, limits.noLocks || limits.noByteLocks);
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
      if ((limits.noFlock || limits.noLocks || limits.noByteLocks) && !Install(filter)) _exit(125);
      // Root reads and writes any folder; its owner only as the folder's mode lets it.
      if (limits.asOwner)
        for (int right : kFolderRights) prctl(PR_CAPBSET_DROP, right, 0, 0, 0);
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
  // Sends a signal, SIGKILL by default, as a killed program or a machine that goes off ends it.
  void Kill(int signal = SIGKILL) { kill(pid_, signal); }
  // Reads until `text` has shown `times` times; false when the program ends first.
  bool WaitFor(const std::string& text, size_t times = 1) {
    char buffer[4096];
    while (Shown(text) < times) {
      ssize_t n = read(out_, buffer, sizeof buffer);
      if (n <= 0) return false;
      output_.append(buffer, size_t(n));
    }
    return true;
  }
  // The same for at most `limit`: false when `text` has not shown by then.
  bool WaitFor(const std::string& text, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    char buffer[4096];
    while (Shown(text) < 1) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
      pollfd ready{out_, POLLIN, 0};
      if (left.count() <= 0 || poll(&ready, 1, int(left.count())) <= 0) return false;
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

  size_t Shown(const std::string& text) const {
    size_t times = 0;
    for (size_t at = output_.find(text); at != std::string::npos; at = output_.find(text, at + text.size()))
      ++times;
    return times;
  }
};

}  // namespace tests
