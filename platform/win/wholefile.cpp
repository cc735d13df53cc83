#include "platform/win/wholefile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>
#include <string_view>
#include <thread>

#include "platform/vb/error.h"
#include "platform/vb/faults.h"
#include "platform/vb/text.h"
#include "platform/win/oserror.h"
#include "platform/win/paths.h"
#include "platform/win/temporaries.h"
#include "platform/win/workers.h"

namespace win {

namespace {

// How many names of its own a process tries for a file's temporary file.
constexpr int kMostAttempts = 100;

// Removes the temporary file unless it was renamed into place.
struct TempFile {
  std::string path;
  int fd = -1;
  bool kept = false;
  ~TempFile() {
    if (fd >= 0) close(fd);
    if (!kept && !path.empty()) unlink(path.c_str());
  }
};

bool FolderExists(const std::string& native) {
  struct stat st {};
  return stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      RaiseErrno(errno);
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

int64_t Nanoseconds(const struct timespec& time) {
  return static_cast<int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec;
}

}  // namespace

FileVersion VersionOfStat(const struct stat& st) {
  return {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
          static_cast<int64_t>(st.st_size), Nanoseconds(st.st_mtim), Nanoseconds(st.st_ctim)};
}

std::optional<FileVersion> VersionOf(std::string_view path) {
  std::optional<FileVersion> version;
  vb::TryCall([&] {
    struct stat st {};
    if (stat(LinuxPath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode)) version = VersionOfStat(st);
  });
  return version;
}

std::optional<FileVersion> VersionAt(int folder, const std::string& name) {
  struct stat st {};
  if (fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
  return VersionOfStat(st);
}

std::optional<FileSeen> SeenAt(int folder, const std::string& name) {
  struct stat st {};
  if (fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
  FileSeen seen{VersionOfStat(st), std::nullopt};
  if (!S_ISREG(st.st_mode)) return seen;
  const int fd = openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return seen;
  // The version of what was read, should it have been replaced between the two looks.
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    seen.version = VersionOfStat(st);
    seen.digest = DigestOfFile(fd, static_cast<uint64_t>(st.st_size));
  }
  close(fd);
  return seen;
}

bool FileSeen::At(int folder, const std::string& name, bool renamedSince) const {
  struct stat st {};
  if (fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
  const FileVersion now = VersionOfStat(st);
  if (!renamedSince && now == version) return true;
  if (!digest)
    return renamedSince && now.device == version.device && now.inode == version.inode &&
           now.size == version.size;
  return S_ISREG(st.st_mode) && now.size == version.size &&
         DigestAt(folder, name, static_cast<uint64_t>(now.size)) == digest;
}

namespace {

// Opens a regular file of at most maxBytes for reading, by its path from the folder `at` (AT_FDCWD for
// a path of its own); `size` is the size it says it has, `version`, when given, the version it is in.
int OpenForReading(const std::string& linuxPath, size_t maxBytes, size_t& size, FileVersion* version,
                   int at = AT_FDCWD) {
  // Without blocking, so that opening a FIFO returns at once and is then refused.
  int fd = openat(at, linuxPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) RaiseErrno(errno, at != AT_FDCWD || FolderExists(LinuxFolderOf(linuxPath)));
  struct stat st {};
  if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    close(fd);
    vb::Raise(vb::errPathFileAccess);
  }
  // A device or a pipe has no whole to read: /dev/zero never ends, a FIFO may never answer.
  if (!S_ISREG(st.st_mode)) {
    close(fd);
    vb::Raise(vb::errPathFileAccess, {},
              std::string(vb::ErrorText(vb::errPathFileAccess)) + " (not a regular file)");
  }
  if (version) *version = VersionOfStat(st);
  if (static_cast<uint64_t>(st.st_size) > maxBytes) {
    close(fd);
    vb::Raise(vb::errPathFileAccess, {},
              std::string(vb::ErrorText(vb::errPathFileAccess)) + " (" + std::to_string(st.st_size) +
                  " bytes, more than " + std::to_string(maxBytes) + ")");
  }
  size = static_cast<size_t>(st.st_size);
  return fd;
}

// Closes a file it is given when it goes; one closed already (fd -1) is not closed again.
struct OpenFile {
  int fd;
  ~OpenFile() {
    if (fd >= 0) close(fd);
  }
};

// Reads into buffer[got, capacity) until the file ends or the buffer is full; returns the new count.
size_t ReadInto(int fd, char* buffer, size_t got, size_t capacity) {
  while (got < capacity) {
    ssize_t n = read(fd, buffer + got, capacity - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) RaiseErrno(errno);
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  return got;
}

// Reads what is left of a file that holds more than it said, after the `got` bytes of `start`.
std::string ReadRest(int fd, std::string_view start, size_t maxBytes) {
  std::string out(start);
  size_t got = out.size();
  for (;;) {
    if (got > maxBytes) vb::Raise(vb::errPathFileAccess);
    out.resize(out.size() * 2 + 1);
    size_t now = ReadInto(fd, out.data(), got, out.size());
    if (now < out.size()) {
      out.resize(now);
      return out;
    }
    got = now;
  }
}

// A block of memory that kept files are packed into, mapped for itself. Its pages are made by the reads
// that fill it, on whichever threads read: a block from the heap would have its first and last pages
// made at once by the heap's own bookkeeping, on the thread that takes the block. Its pages are small
// ones: on a virtual machine that hands free memory back to its host, a large page made anew can cost
// thirty times the work of reading into it.
class TextBlock {
 public:
  static constexpr size_t kSize = size_t{4} << 20;

  explicit TextBlock(size_t size) : size_(size) {
    void* at = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (at == MAP_FAILED) throw std::bad_alloc();
    data_ = static_cast<char*>(at);
  }
  ~TextBlock() { munmap(data_, size_); }
  TextBlock(const TextBlock&) = delete;
  TextBlock& operator=(const TextBlock&) = delete;

  // Room for n bytes, or nullptr when the block is too full.
  char* Take(size_t n) {
    if (size_ - used_ < n) return nullptr;
    char* at = data_ + used_;
    used_ += n;
    return at;
  }
  // Gives back the `unused` bytes at the end of the room [at, at + n), when no room was taken after it.
  void GiveBack(const char* at, size_t n, size_t unused) {
    const std::lock_guard<std::mutex> lock(Packing());
    if (at + n == data_ + used_) used_ -= unused;
  }

  // Files are packed by readers on several threads.
  static std::mutex& Packing() {
    static std::mutex packing;
    return packing;
  }

 private:
  size_t size_;
  char* data_;
  size_t used_ = 0;
};

// Room for n bytes in the block files are being packed into, or a new one; `block` is set to its block.
// Readers on several threads pack into the same block, so that it is filled before the next is taken.
char* TextRoom(size_t n, std::shared_ptr<TextBlock>& block) {
  const std::lock_guard<std::mutex> lock(TextBlock::Packing());
  // The block is kept by the files in it only: once they are all let go, it is given back.
  static std::weak_ptr<TextBlock> current;
  block = current.lock();
  if (char* at = block ? block->Take(n) : nullptr) return at;
  block = std::make_shared<TextBlock>(std::max(n, TextBlock::kSize));
  // A file larger than a block has one of its own; the current block stays for the next ones.
  if (n < TextBlock::kSize) current = block;
  return block->Take(n);
}

// Reads a whole file by its path from the folder `at`.
std::string ReadFileAt(int at, const std::string& linuxPath, size_t maxBytes, FileVersion* version) {
  size_t size;
  OpenFile file{OpenForReading(linuxPath, maxBytes, size, version, at)};
  // Read straight into the string, sized for the file and grown should the file say less than it holds.
  std::string out(size + 1, '\0');
  size_t got = ReadInto(file.fd, out.data(), 0, out.size());
  if (got == out.size()) return ReadRest(file.fd, out, maxBytes);
  out.resize(got);
  return out;
}

}  // namespace

std::string ReadLinuxFile(const std::string& linuxPath, size_t maxBytes, FileVersion* version) {
  return ReadFileAt(AT_FDCWD, linuxPath, maxBytes, version);
}

KeptText ReadKeptFile(std::string_view path, size_t maxBytes, FileVersion* version) {
  vb::FaultPoint("win.ReadFile", path);
  return ReadKeptLinuxFile(LinuxPath(path), maxBytes, version);
}

std::vector<KeptRoom> TakeKeptRooms(const std::vector<size_t>& sizes) {
  size_t total = 0;
  for (size_t size : sizes) total += size;
  std::vector<KeptRoom> rooms;
  if (total == 0) return rooms;
  auto block = std::make_shared<TextBlock>(total);
  rooms.reserve(sizes.size());
  for (size_t size : sizes) rooms.push_back({block->Take(size), size, block});
  return rooms;
}

KeptText ReadKeptLinuxFile(const std::string& linuxPath, size_t maxBytes, FileVersion* version,
                           const KeptRoom& given) {
  size_t size;
  OpenFile file{OpenForReading(linuxPath, maxBytes, size, version)};
  // One byte more than the file says it holds tells whether it holds more.
  const bool fits = given.at && size < given.size;
  std::shared_ptr<TextBlock> block;
  char* room = fits ? given.at : TextRoom(size + 1, block);
  // Room taken here and not filled goes back to its block; room given stays with its taker.
  auto giveBack = [&](size_t unused) {
    if (block) block->GiveBack(room, size + 1, unused);
  };
  size_t got;
  try {
    got = ReadInto(file.fd, room, 0, size + 1);
  } catch (...) {
    giveBack(size + 1);
    throw;
  }
  if (got <= size) {
    giveBack(size + 1 - got);
    return {std::string_view(room, got), fits ? given.keeper : std::move(block)};
  }
  auto whole = std::make_shared<const std::string>(ReadRest(file.fd, std::string_view(room, got), maxBytes));
  giveBack(size + 1);
  return {*whole, whole};
}

PendingFile::PendingFile(std::string linuxPath, std::string_view bytes, std::string subject, WriteWay way)
    : path_(std::move(linuxPath)), target_(path_), bytes_(bytes), subject_(std::move(subject)), way_(way) {
  // Through a symbolic link the link stays and the file it points to is replaced.
  char real[PATH_MAX];
  if (way_.followLinks && realpath(path_.c_str(), real)) target_ = real;
  name_ = target_.substr(target_.find_last_of('/') + 1);
}

PendingFile::~PendingFile() {
  if (!temp_.empty()) unlinkat(folder_, temp_.c_str(), 0);
  if (ownFolder_) close(folder_);
}

void PendingFile::Prepare(int folder) {
  if (folder < 0) {
    if (!ownFolder_) {
      folder_ = open(LinuxFolderOf(target_).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
      if (folder_ < 0) RaiseErrno(errno, false);
      ownFolder_ = true;
    }
  } else {
    folder_ = folder;
  }
  if (way_.direct) return;  // a folder no other program sees holds only what this one writes
  struct stat st {};
  exists_ = fstatat(folder_, name_.c_str(), &st, way_.followLinks ? 0 : AT_SYMLINK_NOFOLLOW) == 0;
  if (exists_ && S_ISLNK(st.st_mode)) {
    exists_ = false;  // the link itself is replaced, its target never touched
  } else if (exists_) {
    if (S_ISDIR(st.st_mode)) vb::Raise(vb::errPathFileAccess);
    mode_ = st.st_mode & 07777;
    owner_ = st.st_uid, group_ = st.st_gid;
    // Bytes the file holds already need no write, and its inode, time and hard links stay.
    if (way_.keepSame && S_ISREG(st.st_mode) && static_cast<uint64_t>(st.st_size) == bytes_.size()) {
      std::string now;
      unchanged_ = vb::TryCall([&] { now = ReadFileAt(folder_, name_, bytes_.size(), nullptr); }).first &&
                   now == bytes_;
      if (unchanged_) return;
    }
    if (!(st.st_mode & S_IWUSR)) vb::Raise(vb::errPathFileAccess);  // read-only, as Windows refuses
  }
  // Some of this process's names may be taken by files a process of the same number left long ago.
  while (attempt_ < kMostAttempts &&
         fstatat(folder_, TemporaryName(name_, attempt_).c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
    ++attempt_;
}

std::string PendingFile::PlannedTemporaryName() const {
  return TemporaryName(name_, attempt_);
}

void PendingFile::Write() {
  if (unchanged_) return;
  if (writtenAhead_) {
    if (failure_) std::rethrow_exception(failure_);
    return;
  }
  WriteTemp(way_.injectable);
}

void PendingFile::WriteTemp(bool faultPoint) {
  int fd = -1;
  std::string temp;
  for (int attempt = attempt_; fd < 0; ++attempt) {
    temp = way_.direct ? name_ : TemporaryName(name_, attempt);
    // The text for a file there is readable by its writer alone until it is written whole: another user
    // who opened it meanwhile would keep reading through that descriptor, whatever mode it then got. A
    // new file's is made with the mode it keeps, as the umask or the folder's default ACL gives it.
    fd = openat(folder_, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                exists_ ? 0600 : 0666);
    if (fd < 0 && (errno != EEXIST || way_.direct || attempt > kMostAttempts)) RaiseErrno(errno, false);
  }
  // Removed again unless it is written whole.
  temp_ = std::move(temp);
  OpenFile file{fd};
  if (faultPoint) vb::FaultPoint("win.WriteFile", subject_);
  WriteAll(fd, bytes_);
  // Started now, the write to disk goes on while the next files are written.
  if (way_.durable) sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
  TakeOwnerAndMode(fd);
  // Made where it stays, it is that version once written: its folder moves, the file does not change.
  if (struct stat st{}; fstat(fd, &st) == 0)
    made_ = FileSeen{VersionOfStat(st), describe_ ? std::optional<Digest>(DigestOf(bytes_)) : std::nullopt};
  if (describe_) replaced_ = SeenAt(folder_, name_);
  file.fd = -1;
  if (close(fd) != 0) RaiseErrno(errno);
}

void PendingFile::TakeOwnerAndMode(int fd) {
  if (!exists_) return;
  // The file replaced keeps its owner and group where the system lets this saver give them (root may, and
  // a member of the group may give that); the owner first, as a change of owner clears the set-id bits.
  if ((owner_ != geteuid() || group_ != getegid()) && fchown(fd, owner_, group_) != 0) {
    [[maybe_unused]] const int group = fchown(fd, static_cast<uid_t>(-1), group_);
    struct stat st {};
    ownerLost_ = fstat(fd, &st) != 0 || st.st_uid != owner_ || st.st_gid != group_;
  }
  fchmod(fd, mode_);
}

void PendingFile::WriteTogether(const std::vector<std::unique_ptr<PendingFile>>& files) {
  if (files.size() < 2 || vb::FaultsArmed()) return;
  std::vector<PendingFile*> left;
  uint64_t bytes = 0;
  for (const auto& file : files) {
    if (file->unchanged_ || file->writtenAhead_) continue;
    file->writtenAhead_ = true;
    left.push_back(file.get());
    bytes += file->bytes_.size();
  }
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i; (i = next++) < left.size();) {
      try {
        left[i]->WriteTemp(false);
      } catch (...) {
        left[i]->failure_ = std::current_exception();
      }
    }
  };
  // This thread writes too.
  const size_t writers = WorkerCount(left.size(), bytes, kBytesPerWriter, kMostWriters);
  std::vector<std::thread> others = StartWorkers(writers > 1 ? writers - 1 : 0, work);
  work();
  for (auto& other : others) other.join();
}

void PendingFile::Flush() {
  if (unchanged_ || !way_.durable) return;
  OpenFile file{openat(folder_, temp_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC)};
  if (file.fd < 0 || fsync(file.fd) != 0) RaiseErrno(errno);
}

void PendingFile::FlushTogether(const std::vector<std::unique_ptr<PendingFile>>& files) {
  std::vector<dev_t> flushed;
  int lastFolder = -1;  // looked at last: the files of a folder come one after the other
  for (const auto& file : files) {
    struct stat folder {};
    if (file->unchanged_ || !file->way_.durable || file->folder_ == lastFolder) continue;
    lastFolder = file->folder_;
    if (fstat(file->folder_, &folder) != 0 ||
        std::find(flushed.begin(), flushed.end(), folder.st_dev) != flushed.end())
      continue;
    flushed.push_back(folder.st_dev);
    OpenFile temp{openat(file->folder_, file->temp_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC)};
    if (temp.fd < 0 || syncfs(temp.fd) != 0) RaiseErrno(errno);
  }
}

void PendingFile::Commit() {
  if (unchanged_) return;
  if (way_.direct) {
    temp_.clear();  // in place already
    return;
  }
  if (way_.injectable) vb::FaultPoint("win.RenameFile", subject_);
  // Renaming over a file makes the file system write the new one out at once, as the fsync would, so a
  // scratch file's old copy (or a link in its place) is removed first. A failure here, rename reports.
  if (!way_.durable) unlinkat(folder_, name_.c_str(), 0);
  if (renameat(folder_, temp_.c_str(), folder_, name_.c_str()) != 0) RaiseErrno(errno);
  temp_.clear();
  if (!exists_) NoteCreated(target_);
}

std::optional<FileVersion> PendingFile::Placed() const {
  if (way_.direct && made_) return made_->version;
  struct stat st {};
  if (fstatat(folder_, name_.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
    return std::nullopt;
  return VersionOfStat(st);
}

namespace {

void WriteThroughTemp(const std::string& linuxPath, std::string_view bytes, std::string_view subject,
                      WriteWay way) {
  PendingFile file(linuxPath, bytes, std::string(subject), way);
  file.Prepare();
  // Written alone, outside a project's save and its lock, it keeps no list of its temporary file: what
  // killed writes left of it goes as the sweep decides for a folder it does not lock.
  Sweep(file.Folder(), {file.Name()}, false);
  file.Write();
  file.Flush();
  file.Commit();
}

}  // namespace

void WriteLinuxFile(const std::string& linuxPath, std::string_view bytes, std::string_view subject,
                    bool injectable) {
  WriteThroughTemp(linuxPath, bytes, subject, {.injectable = injectable});
}

void ReplaceWholeFile(std::string_view path, std::string_view bytes) {
  WriteThroughTemp(LinuxPath(path), bytes, path, {.followLinks = false, .durable = false});
}

std::string ReadWholeFile(std::string_view path, size_t maxBytes, FileVersion* version) {
  vb::FaultPoint("win.ReadFile", path);
  return ReadLinuxFile(LinuxPath(path), maxBytes, version);
}

void WriteWholeFile(std::string_view path, std::string_view bytes) {
  WriteLinuxFile(LinuxPath(path), bytes, path);
}

void CreateNewFile(std::string_view path, std::string_view bytes) {
  vb::FaultPoint("win.WriteFile", path);
  const std::string native = LinuxPath(path);
  TempFile file;  // removed again unless fully written
  file.fd = open(native.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (file.fd < 0) {
    if (errno == EEXIST) vb::Raise(vb::errFileExists);
    RaiseErrno(errno, FolderExists(LinuxFolderOf(native)));
  }
  file.path = native;
  WriteAll(file.fd, bytes);
  int fd = file.fd;
  file.fd = -1;
  if (close(fd) != 0) RaiseErrno(errno);
  file.kept = true;
}

}  // namespace win
