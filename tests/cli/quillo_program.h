#pragma once
// The quillo program itself, run as a person runs it, for the tests of what it says and does: its
// exit code and its standard output and error together.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace tests {

struct Ran {
  int code = -1;
  std::string output;  // standard output and error together
};

// The quillo program started with `args` in `cwd`, its settings and data in `home`, its standard output
// and error into one pipe, `input` on its standard input; under a limit on the size of the files it
// writes when one is given.
class Quillo {
 public:
  Quillo(const std::filesystem::path& home, const std::vector<std::string>& args,
         const std::filesystem::path& cwd, rlim_t fileSizeLimit = RLIM_INFINITY,
         const std::string& input = {}) {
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
    int fds[2], in[2];
    if (pipe(fds) != 0 || pipe(in) != 0) throw std::runtime_error("no pipe");
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], 0);
      dup2(fds[1], 1);
      dup2(fds[1], 2);
      for (int fd : {fds[0], fds[1], in[0], in[1]}) close(fd);
      rlimit limit{fileSizeLimit, fileSizeLimit};
      if (chdir(cwd.c_str()) != 0 || setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
      signal(SIGXFSZ, SIG_IGN);
      execve(argp[0], argp.data(), envp.data());
      _exit(127);
    }
    close(fds[1]);
    close(in[0]);
    // The input is a few lines: the pipe holds them before the program reads any.
    for (size_t at = 0; at < input.size();) {
      const ssize_t n = write(in[1], input.data() + at, input.size() - at);
      if (n <= 0) break;
      at += static_cast<size_t>(n);
    }
    close(in[1]);
    fd_ = fds[0];
  }
  ~Quillo() {
    if (fd_ >= 0) Wait();
  }
  Quillo(const Quillo&) = delete;
  Quillo& operator=(const Quillo&) = delete;
  bool Running() const {
    siginfo_t info{};
    return waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == 0;
  }
  Ran Wait() {
    Ran ran;
    char buffer[4096];
    for (ssize_t n; (n = read(fd_, buffer, sizeof buffer)) > 0;) ran.output.append(buffer, size_t(n));
    close(fd_);
    fd_ = -1;
    int status = 0;
    waitpid(pid_, &status, 0);
    ran.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return ran;
  }

 private:
  pid_t pid_ = -1;
  int fd_ = -1;
};

}  // namespace tests
