#include "platform/win/folder_locks.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <thread>

#include "platform/vb/error.h"
#include "platform/win/paths.h"

namespace win {

FolderLocks::FolderLocks(std::vector<std::string> linuxFolders) {
  // One folder reached by two paths (through a link) is one lock, taken once.
  for (auto& folder : linuxFolders) {
    char real[PATH_MAX];
    if (realpath(folder.c_str(), real)) folder = real;
  }
  std::sort(linuxFolders.begin(), linuxFolders.end());
  linuxFolders.erase(std::unique(linuxFolders.begin(), linuxFolders.end()), linuxFolders.end());
  try {
    for (const auto& folder : linuxFolders) {
      int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (fd < 0) continue;
      held_.push_back(fd);
      const auto until = std::chrono::steady_clock::now() + kPatience;
      while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) break;  // a file system without locks
        if (std::chrono::steady_clock::now() >= until)
          vb::Raise(vb::errPathFileAccess, "win.FolderLocks",
                    WindowsPath(folder) + ": another program has been saving in this folder for " +
                        std::to_string(kPatience.count()) + " seconds: nothing saved");
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    }
  } catch (...) {
    for (int fd : held_) close(fd);
    throw;
  }
}

FolderLocks::~FolderLocks() {
  // Closing the folder lets its lock go.
  for (int fd : held_) close(fd);
}

}  // namespace win
