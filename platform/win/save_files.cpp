#include "platform/win/save_files.h"

#include <fcntl.h>
#include <pthread.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/vb/faults.h"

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
    // A symbolic link or a folder is refused by the open itself. An open refused for want of descriptors
    // (EMFILE) says nothing of the name: what has it is looked up without one.
    if (error_ != ENOENT) {
      if (fstatat(folder, name, &st, AT_SYMLINK_NOFOLLOW) == 0)
        kind_ = KindOf(st);
      else if (errno == ENOENT && !making_)
        error_ = ENOENT;
    }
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

namespace {

struct Spending {
  int budgets = 0;
  size_t files = 0;
  uint64_t bytes = 0;
};

Spending& Budget() {
  static Spending spent;
  return spent;
}

}  // namespace

ReadBudget::ReadBudget() {
  if (Budget().budgets++ == 0) Budget().files = 0, Budget().bytes = 0;
}

ReadBudget::~ReadBudget() {
  --Budget().budgets;
}

bool ReadBudget::Take(uint64_t bytes) {
  Spending& spent = Budget();
  if (spent.budgets == 0) return true;
  if (spent.files >= kMostFilesFound || bytes > kMostBytesFound - spent.bytes) return false;
  ++spent.files, spent.bytes += bytes;
  return true;
}

std::string ReadBudget::Spent() {
  return "not read: this save reads at most " + std::to_string(kMostFilesFound) + " files or " +
         std::to_string(kMostBytesFound >> 20) + " MB of those other saves left";
}

std::optional<std::string> ReadSaveFile(int folder, const char* name, std::string* why, bool* foreign,
                                        struct stat* seen, bool counted) {
  SaveFile file(folder, name, O_RDONLY);
  if (why) *why = file.Why();
  if (foreign) *foreign = !file.Kind().empty();
  if (file.Fd() < 0) return std::nullopt;
  auto tooLarge = [&](off_t size) {
    if (why) *why = "it holds " + std::to_string(size) + " bytes, more than a save's file holds";
    if (foreign) *foreign = true;
    return std::nullopt;
  };
  struct stat st {};
  if (fstat(file.Fd(), &st) != 0) {
    if (why) *why = std::strerror(errno);
    return std::nullopt;
  }
  if (seen) *seen = st;
  if (static_cast<uint64_t>(st.st_size) > kMostSaveFileBytes) return tooLarge(st.st_size);
  if (counted) {
    if (!ReadBudget::Take(static_cast<uint64_t>(st.st_size))) {
      if (why) *why = ReadBudget::Spent();
      if (foreign) *foreign = true;
      return std::nullopt;
    }
    vb::FaultPoint("win.ReadFoundFile", name);
  }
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

std::string UserName(uid_t user) {
  struct passwd entry {};
  struct passwd* found = nullptr;
  char buffer[4096];
  if (getpwuid_r(user, &entry, buffer, sizeof buffer, &found) == 0 && found) return found->pw_name;
  return "user " + std::to_string(user);
}

namespace {

// Why what has the name stays where a save's file is to be made: "" when nothing does.
std::string InTheWay(int folder, const char* name, int removeFailed) {
  struct stat st {};
  if (fstatat(folder, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return {};
  if (S_ISDIR(st.st_mode)) return "a folder has its name, and no save removes a folder: remove it";
  if (st.st_uid != geteuid() && (removeFailed == EPERM || removeFailed == EACCES))
    return UserName(st.st_uid) + "'s file has its name, and this folder lets only its owner remove it";
  return {};
}

}  // namespace

std::string WriteSaveFile(int folder, const char* name, std::string_view bytes) {
  // Whatever had the name goes, a link or a FIFO among them: what it led to is never touched.
  const int removeFailed = unlinkat(folder, name, 0) == 0 ? 0 : errno;
  const int fd = openat(folder, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    const int failed = errno;
    const std::string why = failed == EEXIST ? InTheWay(folder, name, removeFailed) : std::string();
    return why.empty() ? std::strerror(failed) : why;
  }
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
  if (failed == 0) return {};
  unlinkat(folder, name, 0);
  return std::strerror(failed);
}

bool RewriteSaveFile(int fd, std::string_view bytes, bool cut) {
  if (!StillOwnFile(fd) || pwrite(fd, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size()))
    return false;
  return !cut || ftruncate(fd, static_cast<off_t>(bytes.size())) == 0;
}

}  // namespace win
