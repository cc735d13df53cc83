#include "platform/win/save_journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/vb/error.h"
#include "platform/vb/text.h"
#include "platform/win/paths.h"
#include "platform/win/temporaries.h"

namespace win {

namespace {

// Forces the folder's entries to disk: 0, or the errno of the failure. A folder this user may not read
// is left to the file system.
int SyncFolder(int folder) {
  const int reader = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (reader < 0) return 0;
  const int failed = fsync(reader) == 0 || errno == EINVAL ? 0 : errno;
  close(reader);
  return failed;
}

}  // namespace

SaveJournal::SaveJournal(int folder, const std::vector<std::pair<std::string, std::string>>& renames,
                         const std::string& shown)
    : folder_(folder) {
  // Each name ends with a NUL, which no file name holds.
  std::string list;
  for (const auto& [temporary, name] : renames)
    list.append(temporary).append(1, '\0').append(name).append(1, '\0');
  const int fd = openat(folder, kJournalFile, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
  int failed = fd < 0 ? errno : 0;
  for (std::string_view left = list; failed == 0 && !left.empty();) {
    const ssize_t n = write(fd, left.data(), left.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0)
      failed = errno;
    else
      left.remove_prefix(static_cast<size_t>(n));
  }
  if (failed == 0 && fsync(fd) != 0) failed = errno;
  if (fd >= 0 && close(fd) != 0 && failed == 0) failed = errno;
  if (failed == 0) failed = SyncFolder(folder);
  if (failed != 0) {
    if (fd >= 0) unlinkat(folder, kJournalFile, 0);
    vb::Raise(vb::errPathFileAccess, "win.SaveJournal",
              shown + ": the list of the save's renames cannot be written (" + std::strerror(failed) +
                  "): nothing replaced");
  }
}

SaveJournal::~SaveJournal() {
  unlinkat(folder_, kJournalFile, 0);
}

bool HasStoppedSave(int folder) {
  struct stat st {};
  return fstatat(folder, kJournalFile, &st, AT_SYMLINK_NOFOLLOW) == 0;
}

void FinishStoppedSave(int folder, const std::string& shown) {
  const int fd = openat(folder, kJournalFile, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  std::string list;
  char buffer[65536];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    list.append(buffer, static_cast<size_t>(n));
  }
  close(fd);
  std::vector<std::string> kept;
  // Only a temporary file of the name it is listed for takes its place: the list names nothing else.
  for (size_t at = 0; at < list.size();) {
    const size_t end1 = list.find('\0', at);
    const size_t end2 = end1 == std::string::npos ? end1 : list.find('\0', end1 + 1);
    if (end2 == std::string::npos) break;  // cut short: written before the save's first rename, never used
    const std::string temporary = list.substr(at, end1 - at), name = list.substr(end1 + 1, end2 - end1 - 1);
    at = end2 + 1;
    if (!IsTemporaryOf(temporary, name) || name.find('/') != std::string::npos) continue;
    struct stat st {};
    if (fstatat(folder, temporary.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
    if (renameat(folder, temporary.c_str(), folder, name.c_str()) != 0)
      kept.push_back(vb::FromUtf8(name) + " (its newer text is in " + vb::FromUtf8(temporary) + ": " +
                     std::strerror(errno) + ")");
  }
  if (int failed = kept.empty() ? SyncFolder(folder) : 0; failed != 0)
    kept.push_back(std::string("the renames cannot be forced to disk (") + std::strerror(failed) + ")");
  if (kept.empty()) {
    unlinkat(folder, kJournalFile, 0);
    ForgetListings();
    return;
  }
  vb::Raise(vb::errPathFileAccess, "win.SaveJournal",
            shown + ": a save stopped part-way cannot be finished: " + vb::Join(kept, ", ") +
                "; the files are kept");
}

}  // namespace win
