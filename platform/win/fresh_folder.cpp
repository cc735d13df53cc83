#include "platform/win/fresh_folder.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/vb/error.h"
#include "platform/vb/faults.h"
#include "platform/win/oserror.h"
#include "platform/win/paths.h"
#include "platform/win/temporaries.h"

namespace win {

namespace {

[[noreturn]] void MadeMeanwhile() {
  vb::Raise(vb::errPathFileAccess, "win.FreshFolder",
            "another program made this folder since the save looked for it; nothing saved");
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
    RemoveStaleTemporaries(parent, name_);
    for (int attempt = 0;; ++attempt) {
      temp_ = TemporaryName(name_, attempt);
      if (mkdirat(parent_, temp_.c_str(), 0777) == 0) break;
      if (errno != EEXIST || attempt > 100) RaiseErrno(errno, false);
    }
  } catch (...) {
    close(parent_);
    throw;
  }
  path_ = (parent == "/" ? "" : parent) + "/" + temp_;
}

FreshFolder::~FreshFolder() {
  if (!placed_) RemoveTree(parent_, temp_);
  close(parent_);
}

void FreshFolder::MakeFolders(const std::string& linuxFolder) {
  if (linuxFolder.size() <= path_.size()) return;
  // One name at a time, through no link: the folder is this process's own until it is put in place.
  int at = open(path_.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (at < 0) RaiseErrno(errno, false);
  for (size_t from = path_.size() + 1; from <= linuxFolder.size();) {
    const size_t to = std::min(linuxFolder.find('/', from), linuxFolder.size());
    const std::string name = linuxFolder.substr(from, to - from);
    if (mkdirat(at, name.c_str(), 0777) != 0 && errno != EEXIST) {
      const int err = errno;
      close(at);
      RaiseErrno(err, false);
    }
    const int next = openat(at, name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    const int err = errno;
    close(at);
    if (next < 0) RaiseErrno(err, false);
    at = next;
    from = to + 1;
  }
  close(at);
}

void FreshFolder::Place() {
  vb::FaultPoint("win.RenameFile", subject_);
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
  // The rename is on disk too.
  if (readable_) fsync(parent_);
}

}  // namespace win
