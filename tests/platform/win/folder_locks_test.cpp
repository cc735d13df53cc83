#include "platform/win/folder_locks.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/vb/error.h"
#include "platform/vb/faults.h"
#include "platform/win/save_files.h"
#include "tests/support/process_limits.h"
#include "tests/support/support.h"

namespace win {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The one way a saver can lock a folder: flock alone (fcntl's locks fail, as on some shares), or the
// lock file alone (it may write the folder but not read it, so it cannot flock it).
enum class Way { flockOnly, lockFileOnly };

class LockFiles : public tests::Sandbox {
 protected:
  void SetUp() override {
    Sandbox::SetUp();
    fs::create_directory(Linux("p"));
  }
  // A saver in a process of its own, that can lock the folder p only `way`, as a program of `machine`
  // when one is given. Once the test lets it start it locks the folder and, while it holds it, keeps the
  // file `inside`, which no other may make meanwhile, for `hold`. Its exit code: 0 when it held the
  // folder alone, 1 when another saver was inside, 3 when it was refused the lock, 4 when it found its
  // lock taken over once it had held it.
  pid_t Saver(Way way, std::chrono::milliseconds hold, const char* machine = nullptr,
              const char* inside = "inside") {
    int ready[2];
    if (pipe(ready) != 0 || (start_[0] < 0 && pipe(start_) != 0)) return -1;
    auto filter = tests::LockRefusal(false, true);
    const pid_t pid = fork();
    if (pid != 0) {
      char done;
      close(ready[1]);
      [[maybe_unused]] ssize_t n = read(ready[0], &done, 1);
      close(ready[0]);
      return pid;
    }
    if (way == Way::flockOnly ? !tests::Install(filter) : !tests::DropFolderRights()) _exit(125);
    if (machine && (unshare(CLONE_NEWUTS) != 0 || sethostname(machine, strlen(machine)) != 0)) _exit(124);
    close(ready[1]);
    char go;
    close(start_[1]);
    if (read(start_[0], &go, 1) != 0) _exit(126);
    const std::string kept = Linux(std::string("p/") + inside);
    bool held = true;
    try {
      FolderLocks locks({Linux("p")});
      const int fd = open(kept.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd < 0) _exit(1);
      std::this_thread::sleep_for(hold);
      close(fd);
      unlink(kept.c_str());
      held = vb::TryCall([&] { locks.CheckStillHeld(); }).first;
    } catch (const vb::Error&) {
      _exit(3);
    }
    _exit(held ? 0 : 4);
  }
  // Whether the file `name` appears in p within a while.
  bool Appears(const char* name) {
    for (const auto until = Clock::now() + 10s; Clock::now() < until; std::this_thread::sleep_for(1ms))
      if (fs::exists(Linux(std::string("p/") + name))) return true;
    return false;
  }
  // Lets the savers made since the last start begin at once.
  void Start() {
    close(start_[0]);
    close(start_[1]);
    start_[0] = start_[1] = -1;
  }
  static int ExitCode(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  // A lock file in p saying `says`, as a saver that did not let go of it left it; p then may be written
  // but not read by its owner.
  void LeaveLockFile(const std::string& says) {
    fs::permissions(Linux("p"), fs::perms::owner_all);
    WriteRaw(std::string("p/") + kLockFile, says);
    fs::permissions(Linux(std::string("p/") + kLockFile), fs::perms(0666));
    fs::permissions(Linux("p"), fs::perms::owner_write | fs::perms::owner_exec);
  }
  void TearDown() override {
    fs::permissions(Linux("p"), fs::perms::owner_all);
    Sandbox::TearDown();
  }

  int start_[2] = {-1, -1};
};

std::string ThisMachine() {
  char host[256] = {};
  gethostname(host, sizeof host - 1);
  return host;
}

// Two savers that can each lock the folder only one way, different ways, find the lock file a killed
// saver left: each would take it over, though neither sees the other's lock. However slowly they decide,
// one takes it, and the other waits until it has let go; the claim they decided by goes too.
TEST_F(LockFiles, SaversLockingDifferentWaysTakeALockFileLeftBehindInTurn) {
  vb::DelayCalls("win.TakeOverLockFile", 200);
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    LeaveLockFile(ThisMachine() + " 999999999\n");  // no process has that number
    const pid_t byFlock = Saver(Way::flockOnly, 300ms), byLockFile = Saver(Way::lockFileOnly, 300ms);
    Start();
    EXPECT_EQ(ExitCode(byFlock), 0);
    EXPECT_EQ(ExitCode(byLockFile), 0);
    fs::permissions(Linux("p"), fs::perms::owner_all);
    EXPECT_TRUE(fs::is_empty(Linux("p")));
  }
}

// A lock file that names a saver of another machine, which this one cannot ask about: a saver that can
// lock the folder only one way takes it for one left behind once it has seen it unchanged for the window,
// not before and not after its whole patience; one its holder keeps rewriting keeps it out until its
// patience is spent.
TEST_F(LockFiles, ALockFileOfAnotherMachineIsTakenOnceItIsNoLongerRewritten) {
  FolderLocks::Timing() = {.patience = 2000ms, .beat = 100ms, .stale = 600ms};
  const std::string says = "another-machine 4242\n";
  for (Way way : {Way::flockOnly, Way::lockFileOnly})
    for (bool rewritten : {false, true}) {
      SCOPED_TRACE(std::string(way == Way::flockOnly ? "by flock" : "by the lock file") +
                   (rewritten ? ", rewritten" : ", left"));
      LeaveLockFile(says);
      const pid_t saver = Saver(way, 0ms);
      std::atomic<bool> stop = false;
      std::thread holder([&] {
        const int fd = open(Linux(std::string("p/") + kLockFile).c_str(), O_WRONLY | O_CLOEXEC);
        for (int beat = 1; rewritten && !stop; ++beat) {
          const std::string now = says + std::to_string(beat) + "\n";
          [[maybe_unused]] ssize_t n = pwrite(fd, now.data(), now.size(), 0);
          std::this_thread::sleep_for(100ms);
        }
        close(fd);
      });
      const auto began = Clock::now();
      Start();
      const int code = ExitCode(saver);
      const auto waited = Clock::now() - began;
      stop = true;
      holder.join();
      if (rewritten) {
        EXPECT_EQ(code, 3);
        EXPECT_GE(waited, 2000ms);
      } else {
        EXPECT_EQ(code, 0);
        EXPECT_GE(waited, 600ms);
        EXPECT_LT(waited, 2000ms);
      }
    }
}

// A saver of another machine that holds the lock file one way rewrites it while it holds it: a saver
// that can only see the lock file waits for it to let go, though that takes longer than the window.
TEST_F(LockFiles, AHolderOfAnotherMachineKeepsItsLockFileWhileItHoldsIt) {
  FolderLocks::Timing() = {.patience = 5000ms, .beat = 100ms, .stale = 500ms};
  fs::permissions(Linux("p"), fs::perms::owner_write | fs::perms::owner_exec);
  const pid_t holder = Saver(Way::flockOnly, 1500ms, "another-machine");
  Start();
  ASSERT_TRUE(Appears("inside"));
  const pid_t waiter = Saver(Way::lockFileOnly, 0ms);
  const auto began = Clock::now();
  Start();
  EXPECT_EQ(ExitCode(waiter), 0);
  EXPECT_GE(Clock::now() - began, 1000ms);
  EXPECT_EQ(ExitCode(holder), 0);
}

// A holder stopped (SIGSTOP, a suspended machine) no longer rewrites its lock file: a saver of this
// machine takes it once the window has passed. The holder, let go on, finds it taken over and says so;
// it neither writes its mark over its new holder's nor removes the file while that one holds it.
TEST_F(LockFiles, AHolderStoppedPastTheWindowLeavesItsLockFileToTheSaverThatTookIt) {
  FolderLocks::Timing() = {.patience = 5000ms, .beat = 100ms, .stale = 500ms};
  fs::permissions(Linux("p"), fs::perms::owner_write | fs::perms::owner_exec);
  const pid_t holder = Saver(Way::flockOnly, 300ms, "another-machine");
  Start();
  ASSERT_TRUE(Appears("inside"));
  kill(holder, SIGSTOP);
  const pid_t waiter = Saver(Way::lockFileOnly, 1500ms, nullptr, "taken");
  Start();
  const bool taken = Appears("taken");
  kill(holder, SIGCONT);
  EXPECT_TRUE(taken);
  EXPECT_EQ(ExitCode(holder), 4);
  EXPECT_EQ(ExitCode(waiter), 0);
  fs::permissions(Linux("p"), fs::perms::owner_all);
  EXPECT_TRUE(fs::is_empty(Linux("p")));
}

}  // namespace
}  // namespace win
