#include "platform/win/save_files.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace win {

namespace {

constexpr std::string_view kListStart = ".~save.", kListEnd = ".temporaries";

std::string HostName() {
  char host[256] = {};
  gethostname(host, sizeof host - 1);
  return host;
}

// What stands at a name, said as a person would.
std::string KindOf(const struct stat& st) {
  if (S_ISFIFO(st.st_mode)) return "it is a FIFO";
  if (S_ISDIR(st.st_mode)) return "it is a folder";
  if (S_ISLNK(st.st_mode)) return "it is a symbolic link";
  if (S_ISSOCK(st.st_mode)) return "it is a socket";
  if (!S_ISREG(st.st_mode)) return "it is a device";
  if (st.st_nlink != 1) return "it has " + std::to_string(st.st_nlink) + " links";
  return {};
}

}  // namespace

std::string TemporariesListName() {
  // Kept to what any file system takes in a name.
  std::string host = HostName();
  for (char& c : host)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') c = '_';
  return std::string(kListStart) + host + std::string(kListEnd);
}

bool IsTemporariesListName(std::string_view name) {
  return name.size() > kListStart.size() + kListEnd.size() && name.starts_with(kListStart) &&
         name.ends_with(kListEnd);
}

pid_t OwnPid() {
  // Asked anew in a child made by fork alone, which may save as a process of its own.
  static pid_t pid = [] {
    pthread_atfork(nullptr, nullptr, [] { pid = getpid(); });
    return getpid();
  }();
  return pid;
}

Writer Writer::Me() {
  return {HostName(), OwnPid()};
}

Writer Writer::Of(std::string_view mark) {
  const size_t end = mark.find('\n');
  if (end == std::string_view::npos) return {};
  const std::string_view line = mark.substr(0, end);
  const size_t space = line.find_last_of(' ');
  if (space == std::string_view::npos) return {};
  const std::string_view pid = line.substr(space + 1);
  if (pid.empty() || pid.size() > 9 || pid.find_first_not_of("0123456789") != std::string_view::npos)
    return {};
  return {std::string(line.substr(0, space)), static_cast<pid_t>(std::stol(std::string(pid)))};
}

std::string Writer::Mark() const {
  return host + " " + std::to_string(pid) + "\n";
}

bool Writer::Here() const {
  return pid > 0 && host == HostName();
}

bool Writer::Gone() const {
  return Here() && pid != OwnPid() && kill(pid, 0) != 0 && errno == ESRCH;
}

SaveFile::SaveFile(int folder, const char* name, int flags) : making_((flags & O_CREAT) != 0) {
  fd_ = openat(folder, name, flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  struct stat st {};
  if (fd_ < 0) {
    error_ = errno;
    // A symbolic link or a folder is refused by the open itself.
    if (error_ != ENOENT && fstatat(folder, name, &st, AT_SYMLINK_NOFOLLOW) == 0) kind_ = KindOf(st);
    return;
  }
  if (fstat(fd_, &st) != 0)
    error_ = errno;
  else
    kind_ = KindOf(st);
  if (error_ != 0 || !kind_.empty()) {
    close(fd_);
    fd_ = -1;
  }
}

SaveFile::~SaveFile() {
  if (fd_ >= 0) close(fd_);
}

SaveFile::SaveFile(SaveFile&& other) noexcept
    : fd_(other.Release()), error_(other.error_), making_(other.making_), kind_(std::move(other.kind_)) {}

std::string SaveFile::Why() const {
  if (!kind_.empty()) return kind_;
  return error_ == 0 || Absent() ? std::string() : std::strerror(error_);
}

int SaveFile::Release() noexcept {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

bool SaveFileThere(int folder, const char* name) {
  const SaveFile file(folder, name, O_RDONLY);
  return !file.Absent() && file.Kind().empty();
}

bool StillOwnFile(int fd) {
  struct stat st {};
  return fstat(fd, &st) == 0 && KindOf(st).empty();
}

std::optional<std::string> ReadSaveFile(int folder, const char* name, std::string* why, bool* foreign) {
  SaveFile file(folder, name, O_RDONLY);
  if (why) *why = file.Why();
  if (foreign) *foreign = !file.Kind().empty();
  if (file.Fd() < 0) return std::nullopt;
  auto tooLarge = [&](off_t size) {
    if (why) *why = "it holds " + std::to_string(size) + " bytes, more than a save's file holds";
    if (foreign) *foreign = true;
    return std::nullopt;
  };
  if (struct stat st{}; fstat(file.Fd(), &st) == 0 && static_cast<uint64_t>(st.st_size) > kMostSaveFileBytes)
    return tooLarge(st.st_size);
  std::string text;
  char buffer[65536];
  for (ssize_t n; (n = read(file.Fd(), buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      if (why) *why = std::strerror(errno);
      return std::nullopt;
    }
    text.append(buffer, static_cast<size_t>(n));
    if (text.size() > kMostSaveFileBytes) return tooLarge(static_cast<off_t>(text.size()));
  }
  return text;
}

int SyncFolder(int folder) {
  const int reader = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (reader < 0) return 0;
  const int failed = fsync(reader) == 0 || errno == EINVAL ? 0 : errno;
  close(reader);
  return failed;
}

int WriteSaveFile(int folder, const char* name, std::string_view bytes) {
  // Whatever had the name goes, a link or a FIFO among them: what it led to is never touched.
  unlinkat(folder, name, 0);
  const int fd = openat(folder, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  int failed = 0;
  for (std::string_view left = bytes; failed == 0 && !left.empty();) {
    const ssize_t n = write(fd, left.data(), left.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0)
      failed = errno;
    else
      left.remove_prefix(static_cast<size_t>(n));
  }
  if (failed == 0 && fsync(fd) != 0) failed = errno;
  if (close(fd) != 0 && failed == 0) failed = errno;
  if (failed == 0) failed = SyncFolder(folder);
  if (failed != 0) unlinkat(folder, name, 0);
  return failed;
}

bool RewriteSaveFile(int fd, std::string_view bytes, bool cut) {
  if (!StillOwnFile(fd) || pwrite(fd, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size()))
    return false;
  return !cut || ftruncate(fd, static_cast<off_t>(bytes.size())) == 0;
}

}  // namespace win
