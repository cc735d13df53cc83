#include "platform/win/folder_locks.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <thread>
#include <tuple>

#include "platform/vb/error.h"
#include "platform/vb/faults.h"
#include "platform/win/oserror.h"
#include "platform/win/paths.h"
#include "platform/win/temporaries.h"

namespace win {

namespace {

[[noreturn]] void CannotLock(const std::string& folder, int err) {
  vb::Raise(vb::errPathFileAccess, "win.FolderLocks",
            WindowsPath(folder) + ": cannot be locked (" + std::strerror(err) + "): nothing saved");
}

// Waits a moment for another saver, or gives up once the patience is spent.
void WaitOrGiveUp(std::chrono::steady_clock::time_point until, const std::string& folder) {
  if (std::chrono::steady_clock::now() >= until)
    vb::Raise(vb::errPathFileAccess, "win.FolderLocks",
              WindowsPath(folder) + ": another program has been saving in this folder for " +
                  std::to_string(FolderLocks::kPatience.count()) + " seconds: nothing saved");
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

// What a lock file says of who holds it; "" when it cannot be read.
std::string MarkOf(int fd) {
  char text[300];
  const ssize_t n = pread(fd, text, sizeof text, 0);
  return n > 0 ? std::string(text, static_cast<size_t>(n)) : std::string();
}

void Mark(int fd) {
  const std::string mark = WriterMark();
  if (pwrite(fd, mark.data(), mark.size(), 0) == static_cast<ssize_t>(mark.size()))
    ftruncate(fd, static_cast<off_t>(mark.size()));
}

}  // namespace

void FolderLocks::Lock(Held& held) {
  const std::string& shown = held.path;
  const auto until = std::chrono::steady_clock::now() + kPatience;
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
  // Then the lock file, which every saver takes that can: a saver that cannot read the folder, or whose
  // flock fails, sees the others' locks there. The saver that lets go of it removes it first: one that
  // was waiting then holds a file no longer there, and tries again.
  for (;;) {
    bool made = true;
    int fd = openat(held.folder, kLockFile, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) {
      made = false;
      fd = openat(held.folder, kLockFile, O_RDWR | O_NOFOLLOW | O_CLOEXEC);
      if (fd < 0 && errno == ENOENT) continue;  // let go of meanwhile
    }
    if (fd < 0) {
      if (flocked) return;  // the folder's own lock keeps out every saver that could make one
      CannotLock(shown, errno);
    }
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
    // see: it is taken unless it names this saver (which made it, then waited) or a saver gone, or, naming
    // none, it is older than any save says who it is.
    bool taken = locked == EAGAIN;
    if (!taken && !made && !(flocked && locked == 0)) {
      struct stat st {};
      const std::string mark = MarkOf(fd);
      taken = mark.empty() ? fstat(fd, &st) != 0 || time(nullptr) - st.st_mtime < kPatience.count()
                           : mark != WriterMark() && !WriterGone(mark);
    }
    struct stat mine {};
    struct stat named {};
    if (!taken && fstat(fd, &mine) == 0 &&
        fstatat(held.folder, kLockFile, &named, AT_SYMLINK_NOFOLLOW) == 0 && mine.st_dev == named.st_dev &&
        mine.st_ino == named.st_ino) {
      if (!made) Mark(fd);
      held.file = fd;
      return;
    }
    close(fd);
    if (taken) WaitOrGiveUp(until, shown);
  }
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

FolderLocks::~FolderLocks() {
  Release();
}

void FolderLocks::Release() {
  for (auto& held : held_) {
    if (held.file >= 0) {
      unlinkat(held.folder, kLockFile, 0);
      close(held.file);
    }
    // Closing the folder lets its lock go.
    if (held.reader >= 0) close(held.reader);
    close(held.folder);
  }
  held_.clear();
}

}  // namespace win
