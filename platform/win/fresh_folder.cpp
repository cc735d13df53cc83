#include "platform/win/fresh_folder.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/vb/error.h"
#include "platform/vb/faults.h"
#include "platform/win/oserror.h"
#include "platform/win/paths.h"
#include "platform/win/save_files.h"
#include "platform/win/temporaries.h"

namespace win {

namespace {

[[noreturn]] void MadeMeanwhile() {
  vb::Raise(vb::errPathFileAccess, "win.FreshFolder",
            "another program made this folder since the save looked for it; nothing saved");
}

[[noreturn]] void Swapped(const std::string& temp) {
  vb::Raise(
      vb::errPathFileAccess, "win.FreshFolder",
      "another program put something else in place of the copy's hidden folder " + temp + "; nothing saved");
}

bool Names(int folder, const std::string& name, dev_t device, ino_t inode) {
  struct stat st {};
  return fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode) &&
         st.st_dev == device && st.st_ino == inode;
}

}  // namespace

FreshFolder::FreshFolder(const std::string& linuxPath, std::string subject)
    : target_(linuxPath), subject_(std::move(subject)) {
  const size_t slash = target_.find_last_of('/');
  const std::string parent = slash == 0 ? "/" : target_.substr(0, slash);
  name_ = target_.substr(slash + 1);
  parent_ = open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  readable_ = parent_ >= 0;
  if (!readable_) parent_ = open(parent.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (parent_ < 0) RaiseErrno(errno, false);
  try {
    struct stat st {};
    if (fstatat(parent_, name_.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) MadeMeanwhile();
    // What a killed copy of that name left: no saver is in another's hidden folder, so no lock is needed.
    Sweep(parent_, {name_}, false);
    for (int attempt = 0;; ++attempt) {
      temp_ = TemporaryName(name_, attempt);
      if (mkdirat(parent_, temp_.c_str(), 0777) == 0) break;
      if (errno != EEXIST || attempt > 100) RaiseErrno(errno, false);
    }
    // From here on it is this descriptor that is written, whatever its name comes to name.
    self_ = openat(parent_, temp_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (self_ < 0 || fstat(self_, &st) != 0) Swapped(temp_);
    device_ = st.st_dev, inode_ = st.st_ino;
    // Marked first: the sweep then knows it for a save's, and whether its writer is gone.
    const int mark = openat(self_, kWriterFile, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (mark < 0) RaiseErrno(errno, false);
    const std::string writer = Writer::Me().Mark();
    const bool marked = write(mark, writer.data(), writer.size()) == static_cast<ssize_t>(writer.size());
    const int err = errno;
    if (close(mark) != 0 || !marked) RaiseErrno(marked ? errno : err);
  } catch (...) {
    if (self_ >= 0) {
      close(self_);
      self_ = -1;
      RemoveTree(parent_, temp_);
    }
    close(parent_);
    throw;
  }
  path_ = (parent == "/" ? "" : parent) + "/" + temp_;
  folders_[path_] = self_;
}

FreshFolder::~FreshFolder() {
  for (auto& [path, fd] : folders_) close(fd);
  // Removed only while its name still names it: what another program put there is theirs.
  if (!placed_ && Names(parent_, temp_, device_, inode_)) RemoveTree(parent_, temp_);
  close(parent_);
}

int FreshFolder::Folder(const std::string& linuxFolder) {
  if (auto known = folders_.find(linuxFolder); known != folders_.end()) return known->second;
  // From the deepest folder on the way that is known, one name at a time, through no link.
  const size_t slash = linuxFolder.find_last_of('/');
  if (linuxFolder.compare(0, path_.size() + 1, path_ + "/") != 0 || slash < path_.size())
    vb::Raise(vb::errPathNotFound);
  const int at = Folder(linuxFolder.substr(0, slash));
  const std::string name = linuxFolder.substr(slash + 1);
  if (mkdirat(at, name.c_str(), 0777) != 0 && errno != EEXIST) RaiseErrno(errno, false);
  const int next = openat(at, name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (next < 0) RaiseErrno(errno, false);
  folders_[linuxFolder] = next;
  return next;
}

void FreshFolder::Place() {
  vb::FaultPoint("win.RenameFile", subject_);
  if (!Names(parent_, temp_, device_, inode_)) Swapped(temp_);
  if (renameat2(parent_, temp_.c_str(), parent_, name_.c_str(), RENAME_NOREPLACE) != 0) {
    int err = errno;
    // A file system without that kind of rename: a plain one still replaces no folder with files in it,
    // and nothing else once it is known not to be there.
    if (err == EINVAL || err == ENOSYS) {
      struct stat st {};
      if (fstatat(parent_, name_.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) MadeMeanwhile();
      err = renameat(parent_, temp_.c_str(), parent_, name_.c_str()) == 0 ? 0 : errno;
    }
    if (err == EEXIST || err == ENOTEMPTY || err == ENOTDIR || err == EISDIR) MadeMeanwhile();
    if (err != 0) RaiseErrno(err, false);
  }
  placed_ = true;
  NoteCreated(target_);
  // Its mark goes once it is in place, the person's folder: a copy killed before then leaves a hidden
  // folder the sweep knows for its own, and one killed after, a mark the next save there removes.
  unlinkat(self_, kWriterFile, 0);
  // Swapped between the look and the rename, what was placed is not this folder.
  if (!Names(parent_, name_, device_, inode_)) Swapped(temp_);
  // The rename is on disk too; until it is, the copy is not saved.
  int err = 0;
  if (!vb::TryCall([&] { vb::FaultPoint("win.SyncFolder", subject_); }).first)
    err = EIO;
  else if (readable_ && fsync(parent_) != 0 && errno != EINVAL)
    err = errno;
  if (err != 0)
    vb::Raise(vb::errPathFileAccess, "win.FreshFolder",
              "put in place, but its folder's entries cannot be forced to disk (" +
                  std::string(std::strerror(err)) + ")");
}

}  // namespace win
