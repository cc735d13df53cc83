#include "platform/win/save_journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <string_view>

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

// Writes a list of the save's as a whole, forced to disk with its folder's entry: 0, or the errno of
// the failure, the list then removed again.
int WriteList(int folder, const char* name, std::string_view list) {
  const int fd = openat(folder, name, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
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
  if (failed != 0 && fd >= 0) unlinkat(folder, name, 0);
  return failed;
}

// A file of the folder read whole, "" when there is none.
std::string ReadList(int folder, const char* name) {
  const int fd = openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {};
  std::string list;
  char buffer[65536];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    list.append(buffer, static_cast<size_t>(n));
  }
  close(fd);
  return list;
}

}  // namespace

SaveJournal::SaveJournal(int folder, const std::vector<std::pair<std::string, std::string>>& renames,
                         const std::string& shown)
    : folder_(folder) {
  // Each name ends with a NUL, which no file name holds.
  std::string list;
  for (const auto& [temporary, name] : renames)
    list.append(temporary).append(1, '\0').append(name).append(1, '\0');
  if (const int failed = WriteList(folder, kJournalFile, list); failed != 0)
    vb::Raise(vb::errPathFileAccess, "win.SaveJournal",
              shown + ": the list of the save's renames cannot be written (" + std::strerror(failed) +
                  "): nothing replaced");
}

SaveJournal::~SaveJournal() {
  unlinkat(folder_, kJournalFile, 0);
}

bool HasStoppedSave(int folder) {
  struct stat st {};
  return fstatat(folder, kJournalFile, &st, AT_SYMLINK_NOFOLLOW) == 0;
}

void FinishStoppedSave(int folder, const std::string& shown) {
  if (!HasStoppedSave(folder)) return;
  const std::string list = ReadList(folder, kJournalFile);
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

TemporariesRecord::TemporariesRecord(int folder, const std::vector<std::string>& temporaries,
                                     const std::string& shown)
    : folder_(folder) {
  const std::string name = TemporariesRecordName();
  // Left by a save of this machine that still runs, though it should hold the folder's lock: its list
  // stays, and this save's temporary files are left to the sweep by their age should it be killed.
  if (auto other = ReadTemporariesRecord(folder, name);
      other && !other->writer.empty() && other->writer != WriterMark() && !WriterGone(other->writer))
    return;
  // The writer's mark is a line; each name ends with a NUL, which no file name holds.
  std::string list = WriterMark();
  for (const auto& temporary : temporaries) list.append(temporary).append(1, '\0');
  if (const int failed = WriteList(folder, name.c_str(), list); failed != 0)
    vb::Raise(vb::errPathFileAccess, "win.SaveJournal",
              shown + ": the list of the save's temporary files cannot be written (" + std::strerror(failed) +
                  "): nothing saved");
  written_ = true;
}

TemporariesRecord::~TemporariesRecord() {
  if (written_) unlinkat(folder_, TemporariesRecordName().c_str(), 0);
}

namespace {

constexpr std::string_view kRecordStart = ".~save.", kRecordEnd = ".temporaries";

}  // namespace

std::string TemporariesRecordName() {
  // The machine's name as its writer mark gives it, kept to what any file system takes in a name.
  const std::string mark = WriterMark();
  std::string host = mark.substr(0, mark.find_last_of(' '));
  for (char& c : host)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') c = '_';
  return std::string(kRecordStart) + host + std::string(kRecordEnd);
}

bool IsTemporariesRecordName(std::string_view name) {
  return name.size() > kRecordStart.size() + kRecordEnd.size() && name.starts_with(kRecordStart) &&
         name.ends_with(kRecordEnd);
}

std::optional<RecordedTemporaries> ReadTemporariesRecord(int folder, const std::string& name) {
  struct stat st {};
  if (fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
    return std::nullopt;
  const std::string list = ReadList(folder, name.c_str());
  RecordedTemporaries recorded;
  const size_t line = list.find('\n');
  if (line == std::string::npos) return recorded;  // cut short before its writer was said
  recorded.writer = list.substr(0, line + 1);
  const size_t space = recorded.writer.find_last_of(' ');
  const std::string pid =
      space == std::string::npos ? std::string() : recorded.writer.substr(space + 1, line - space - 1);
  // Only a temporary file of the writer's own is ever named: the list is no way to remove another file.
  for (size_t at = line + 1, end; (end = list.find('\0', at)) != std::string::npos; at = end + 1) {
    const std::string temporary = list.substr(at, end - at);
    if (!pid.empty() && temporary.find('/') == std::string::npos && WriterOfTemporary(temporary) > 0 &&
        std::to_string(WriterOfTemporary(temporary)) == pid)
      recorded.temporaries.push_back(temporary);
  }
  return recorded;
}

bool HasTemporariesOfWriterGone(int folder) {
  const auto recorded = ReadTemporariesRecord(folder, TemporariesRecordName());
  return recorded && (recorded->writer.empty() || WriterGone(recorded->writer));
}

void SweepRecordedTemporaries(int folder) {
  if (HasStoppedSave(folder)) return;
  const std::string name = TemporariesRecordName();
  const auto recorded = ReadTemporariesRecord(folder, name);
  // One cut short before its writer was said was written before any of the files it would name.
  if (!recorded || (!recorded->writer.empty() && !WriterGone(recorded->writer))) return;
  for (const auto& temporary : recorded->temporaries) {
    struct stat st {};
    if (fstatat(folder, temporary.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
      unlinkat(folder, temporary.c_str(), 0);
  }
  unlinkat(folder, name.c_str(), 0);
  ForgetListings();
}

}  // namespace win
