#include "platform/win/folder_locks.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>
#include <thread>
#include <tuple>

#include "platform/vb/error.h"
#include "platform/vb/faults.h"
#include "platform/win/oserror.h"
#include "platform/win/paths.h"
#include "platform/win/save_files.h"

namespace win {

namespace {

[[noreturn]] void CannotLock(const std::string& folder, int err) {
  vb::Raise(vb::errPathFileAccess, "win.FolderLocks",
            WindowsPath(folder) + ": cannot be locked (" + std::strerror(err) + "): nothing saved");
}

// Waits a moment for another saver, or gives up once the patience is spent.
void WaitOrGiveUp(std::chrono::steady_clock::time_point until, const std::string& folder) {
  if (std::chrono::steady_clock::now() >= until)
    vb::Raise(
        vb::errPathFileAccess, "win.FolderLocks",
        WindowsPath(folder) + ": another program has been saving in this folder for " +
            std::to_string(
                std::chrono::duration_cast<std::chrono::seconds>(FolderLocks::Timing().patience).count()) +
            " seconds: nothing saved");
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

// Opens a folder to be found: below `root`, one name at a time and through no symbolic link. An error
// names the folder.
int OpenFolder(const std::string& folder, const std::string& root) {
  auto fail = [](const std::string& at, int err) {
    try {
      RaiseErrno(err, false);
    } catch (const vb::Error& e) {
      vb::Raise(e.Number(), "win.FolderLocks", WindowsPath(at) + ": " + e.Description());
    }
  };
  const bool below = !root.empty() && folder.size() > root.size() &&
                     folder.compare(0, root.size(), root) == 0 && folder[root.size()] == '/';
  int fd = open((below ? root : folder).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) fail(below ? root : folder, errno);
  if (!below) return fd;
  std::string at = root;
  for (size_t from = root.size() + 1; from <= folder.size();) {
    size_t to = std::min(folder.find('/', from), folder.size());
    const std::string name = folder.substr(from, to - from);
    at += "/" + name;
    int next = openat(fd, name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    int err = errno;
    struct stat st {};
    const bool link =
        next < 0 && fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
    close(fd);
    if (link)
      vb::Raise(vb::errPathFileAccess, "win.FolderLocks",
                WindowsPath(at) + " is a symbolic link, and nothing is written through one: nothing saved");
    if (next < 0) fail(at, err);
    fd = next;
    from = to + 1;
  }
  return fd;
}

}  // namespace

FolderLocks::FolderLocks(std::vector<std::string> linuxFolders, const std::string& confinedTo) {
  try {
    // One folder reached by two paths (through a link) is one lock, taken once.
    for (const auto& folder : linuxFolders) {
      if (at_.count(folder)) continue;
      Held held;
      held.path = folder;
      held.folder = OpenFolder(folder, confinedTo);
      struct stat st {};
      fstat(held.folder, &st);
      held.device = st.st_dev, held.inode = st.st_ino;
      auto same = std::find_if(held_.begin(), held_.end(), [&](const Held& h) {
        return h.device == held.device && h.inode == held.inode;
      });
      if (same != held_.end()) close(held.folder);
      at_[folder] = static_cast<size_t>(same - held_.begin());
      if (same == held_.end()) held_.push_back(std::move(held));
    }
    // Taken in the order of the folders' identities, the same for every saver.
    std::vector<Held*> order;
    for (auto& held : held_) order.push_back(&held);
    std::sort(order.begin(), order.end(), [](const Held* a, const Held* b) {
      return std::tie(a->device, a->inode) < std::tie(b->device, b->inode);
    });
    for (Held* held : order) Lock(*held);
    if (std::any_of(held_.begin(), held_.end(), [](const Held& h) { return h.file >= 0; })) Beat();
  } catch (...) {
    Release();
    throw;
  }
}

namespace {

// Locks a whole file as file systems lock a file's bytes (network shares among them): 0 when locked,
// EAGAIN while another holds it, another errno when this file system or process cannot lock so.
int LockBytes(int fd) {
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  for (;;) {
    if (fcntl(fd, F_OFD_SETLK, &whole) == 0) return 0;
    if (errno == EINTR) continue;
    return errno == EACCES ? EAGAIN : errno;
  }
}

// What a lock file says: who holds it, on its first line, and how many beats it has held it for; "" when
// it cannot be read.
std::string SaysOf(int fd) {
  char text[300];
  const ssize_t n = pread(fd, text, sizeof text, 0);
  return n > 0 ? std::string(text, static_cast<size_t>(n)) : std::string();
}

void Mark(int fd) {
  RewriteSaveFile(fd, Writer::Me().Mark(), true);
}

bool Names(int folder, const char* name, int fd) {
  struct stat mine {};
  struct stat named {};
  return fstat(fd, &mine) == 0 && fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
         mine.st_dev == named.st_dev && mine.st_ino == named.st_ino;
}

// Whether a lock file this saver holds is no longer its own: another took it over, or it lost its name.
// One that names no one, its mark never written (a full disk), is still this saver's.
bool TakenOver(int folder, int fd) {
  const std::string says = SaysOf(fd);
  return !Names(folder, kLockFile, fd) ||
         (says.find('\n') != std::string::npos && Writer::Of(says) != Writer::Me());
}

// A file as a waiter last saw it, and since when by the waiter's clock it has looked so.
struct Seen {
  dev_t device = 0;
  ino_t inode = 0;
  std::string says;
  std::chrono::steady_clock::time_point since;
};

// Whether the file has looked the same for `window` now; what it looks like is noted.
bool UnchangedFor(std::optional<Seen>& seen, int fd, const std::string& says,
                  std::chrono::milliseconds window) {
  struct stat st {};
  if (fstat(fd, &st) != 0) return false;
  const auto now = std::chrono::steady_clock::now();
  if (!seen || seen->device != st.st_dev || seen->inode != st.st_ino || seen->says != says) {
    seen = Seen{st.st_dev, st.st_ino, says, now};
    return false;
  }
  return now - seen->since >= window;
}

enum class TakeOver { taken, lost, claimed };

// Takes a lock file that says `says`, left behind, as this saver's. Savers that see it so at once would
// each write their mark over the other's: only the one that makes the claim file decides, and only while
// the file still says what it saw and still has its name. `shown` names the folder to fault injection.
TakeOver TakeOverLockFile(int folder, int fd, const std::string& says, const std::string& shown) {
  SaveFile made(folder, kClaimFile, O_WRONLY | O_CREAT | O_EXCL);
  if (made.Fd() < 0) return made.Error() == EEXIST ? TakeOver::claimed : TakeOver::lost;
  const int claim = made.Release();
  fchmod(claim, 0666);
  const std::string mark = Writer::Me().Mark();
  const bool marked = write(claim, mark.data(), mark.size()) == static_cast<ssize_t>(mark.size());
  bool taken = false;
  try {
    vb::FaultPoint("win.TakeOverLockFile", WindowsPath(shown));
    taken = marked && SaysOf(fd) == says && Names(folder, kLockFile, fd);
    if (taken) Mark(fd);
  } catch (...) {
    unlinkat(folder, kClaimFile, 0);
    close(claim);
    throw;
  }
  unlinkat(folder, kClaimFile, 0);
  close(claim);
  return taken ? TakeOver::taken : TakeOver::lost;
}

// Removes a claim its maker left, killed while it decided: one of a process of this machine gone, or
// one that has not changed for the window; and what has its name that no saver makes.
void RemoveClaimLeftBehind(int folder, std::optional<Seen>& seen, std::chrono::milliseconds window) {
  SaveFile opened(folder, kClaimFile, O_RDONLY);
  if (!opened.Kind().empty()) unlinkat(folder, kClaimFile, 0);
  const int claim = opened.Fd();
  if (claim < 0) return;
  const std::string says = SaysOf(claim);
  const Writer maker = Writer::Of(says);
  if ((maker.Gone() || (!maker.Here() && UnchangedFor(seen, claim, says, window))) &&
      Names(folder, kClaimFile, claim))
    unlinkat(folder, kClaimFile, 0);
}

}  // namespace

FolderLocks::Times& FolderLocks::Timing() {
  static Times times;
  return times;
}

void FolderLocks::Lock(Held& held) {
  const std::string& shown = held.path;
  const Times times = Timing();
  const auto until = std::chrono::steady_clock::now() + times.patience;
  bool flocked = false;
  held.reader = openat(held.folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (held.reader >= 0) {
    for (;;) {
      if (flock(held.reader, LOCK_EX | LOCK_NB) == 0) {
        flocked = true;
        break;
      }
      if (errno == EINTR) continue;
      if (errno != EWOULDBLOCK) break;  // a file system without such locks
      WaitOrGiveUp(until, shown);
    }
  }
  // What this saver saw of a lock file it can judge by what it says alone, and of a claim on it.
  std::optional<Seen> seen, claimSeen;
  // Then the lock file, which every saver takes that can: a saver that cannot read the folder, or whose
  // flock fails, sees the others' locks there. The saver that lets go of it removes it first: one that
  // was waiting then holds a file no longer there, and tries again.
  for (;;) {
    bool made = true;
    std::optional<SaveFile> file;
    file.emplace(held.folder, kLockFile, O_RDWR | O_CREAT | O_EXCL);
    if (file->Error() == EEXIST && file->Kind().empty()) {
      made = false;
      file.emplace(held.folder, kLockFile, O_RDWR);
      if (file->Absent()) continue;  // let go of meanwhile
    }
    if (file->Fd() < 0) {
      // The folder's own lock keeps out every saver that could make one; one that cannot is refused
      // by what has its name as this one would be.
      if (flocked) return;
      if (!file->Kind().empty())
        vb::Raise(vb::errPathFileAccess, "win.FolderLocks",
                  WindowsPath(shown + "/" + kLockFile) + ": " + file->Kind() +
                      ", and no save makes its lock file so: the folder cannot be locked: nothing saved");
      CannotLock(shown, file->Error());
    }
    const int fd = file->Release();
    // Said before it is locked, so that a saver that can lock it only one way never takes it for one
    // left behind; and lockable by any user who may save in the folder.
    if (made) {
      fchmod(fd, 0666);
      Mark(fd);
    }
    const int locked = LockBytes(fd);
    if (locked != 0 && locked != EAGAIN && !flocked) {
      if (made) unlinkat(held.folder, kLockFile, 0);
      close(fd);
      CannotLock(shown, locked);
    }
    // Held one way only, a lock file another made may be held the other way by a saver this one cannot
    // see: it is taken unless it names this saver (which made it, then waited), or is left behind: it
    // names a saver of this machine gone, or one this machine cannot ask about and has not changed for
    // the window, its holder's beats stopped.
    bool taken = locked == EAGAIN;
    if (!taken && !made && !(flocked && locked == 0)) {
      const std::string says = SaysOf(fd);
      if (const Writer holder = Writer::Of(says); holder != Writer::Me()) {
        const bool left = holder.Gone() || (!holder.Here() && UnchangedFor(seen, fd, says, times.stale));
        taken = true;
        if (left) {
          const TakeOver took = TakeOverLockFile(held.folder, fd, says, shown);
          if (took == TakeOver::taken) {
            held.file = fd;
            return;
          }
          if (took == TakeOver::claimed) RemoveClaimLeftBehind(held.folder, claimSeen, times.stale);
        }
      }
    }
    if (!taken && Names(held.folder, kLockFile, fd)) {
      if (!made) Mark(fd);
      held.file = fd;
      return;
    }
    close(fd);
    if (taken) WaitOrGiveUp(until, shown);
  }
}

void FolderLocks::Beat() {
  // Signals are the saving thread's to hold back or act on.
  sigset_t all, before;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &before);
  beat_ = std::thread([this, every = Timing().beat] {
    std::unique_lock<std::mutex> lock(beatLock_);
    for (uint64_t beats = 1; !beatStop_.wait_for(lock, every, [this] { return stopping_; }); ++beats) {
      const std::string says = Writer::Me().Mark() + std::to_string(beats) + "\n";
      // One taken over while this saver was stopped is its new holder's: its mark stays.
      for (const auto& held : held_)
        if (held.file >= 0 && !TakenOver(held.folder, held.file)) RewriteSaveFile(held.file, says, false);
    }
  });
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

void FolderLocks::Sync() const {
  for (const auto& held : held_) {
    if (held.reader < 0) continue;
    int err = 0;
    if (!vb::TryCall([&] { vb::FaultPoint("win.SyncFolder", WindowsPath(held.path)); }).first)
      err = EIO;
    else if (fsync(held.reader) != 0 && errno != EINVAL)
      err = errno;
    if (err != 0)
      vb::Raise(
          vb::errPathFileAccess, "win.FolderLocks",
          WindowsPath(held.path) + ": its entries cannot be forced to disk (" + std::strerror(err) + ")");
  }
}

void FolderLocks::CheckStillHeld() const {
  for (const auto& held : held_)
    if (held.file >= 0 && TakenOver(held.folder, held.file))
      vb::Raise(
          vb::errPathFileAccess, "win.FolderLocks",
          WindowsPath(held.path) +
              ": another program took over this folder's lock while this save was stopped: nothing saved");
}

FolderLocks::~FolderLocks() {
  Release();
}

void FolderLocks::Release() {
  if (beat_.joinable()) {
    {
      std::lock_guard<std::mutex> lock(beatLock_);
      stopping_ = true;
    }
    beatStop_.notify_all();
    beat_.join();
  }
  for (auto& held : held_) {
    if (held.file >= 0) {
      // One taken over is left to its new holder.
      if (!TakenOver(held.folder, held.file)) unlinkat(held.folder, kLockFile, 0);
      close(held.file);
    }
    // Closing the folder lets its lock go.
    if (held.reader >= 0) close(held.reader);
    close(held.folder);
  }
  held_.clear();
}

}  // namespace win
