#pragma once
// The files a save keeps in a folder beside the person's: the lock file and the claim on it, the journal
// of a save's renames, each machine's list of its temporary files, and the writer mark of a copy's hidden
// folder. Anything may stand at their names (a FIFO, a hard link to a file elsewhere, a huge file), so
// each is opened here by name through no symbolic link and without waiting, and trusted only as a regular
// file of one link: anything else is refused with what it is, never truncated or written through, and a
// file past kMostSaveFileBytes is passed over unread.
#include <sys/stat.h>
#include <sys/types.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace win {

inline constexpr const char* kLockFile = ".~save.lock";
inline constexpr const char* kClaimFile = ".~save.lock.claim";
inline constexpr const char* kJournalFile = ".~save.journal";
inline constexpr const char* kWriterFile = ".~writer";
// A list or journal names a few hundred bytes a file: one larger than this is no save's.
inline constexpr size_t kMostSaveFileBytes = size_t{16} << 20;

// What one save, or one open, reads at most of the files of other saves it finds (lists of temporary
// files, project files a journal names): past it, what it finds is passed over and named, so that files
// planted in a folder cannot hold a save for long. A save's journals are not counted: each folder has one.
inline constexpr size_t kMostFilesFound = 64;
inline constexpr uint64_t kMostBytesFound = uint64_t{64} << 20;
class ReadBudget {
 public:
  // The budget of what runs while it lives; one made while another lives shares it.
  ReadBudget();
  ~ReadBudget();
  ReadBudget(const ReadBudget&) = delete;
  ReadBudget& operator=(const ReadBudget&) = delete;
  // Whether one more file of `bytes` may be read, counted when so; always while no budget lives.
  static bool Take(uint64_t bytes);
  // Why a file past it is not read.
  static std::string Spent();
};

// This machine's list of temporary files (named after the machine, so that machines sharing a folder
// never write one list); whether a name is such a list's, of any machine.
std::string TemporariesListName();
bool IsTemporariesListName(std::string_view name);

// This process, asked once, and again in a child it makes by fork.
pid_t OwnPid();

// Who wrote something a save leaves while it runs: a machine's name and a process of it, written as the
// first line of what it leaves ("host pid").
struct Writer {
  std::string host;
  pid_t pid = 0;  // 0: none named (a mark cut short or garbled)

  static Writer Me();
  // The writer a mark names on its first line.
  static Writer Of(std::string_view mark);
  std::string Mark() const;
  // A process of this machine, whether it runs or not: one that can be asked about.
  bool Here() const;
  // A process of this machine that no longer runs. One of another machine, or of a mark that names none,
  // may still be writing.
  bool Gone() const;
  bool operator==(const Writer&) const = default;
};

// A save's file opened by name in a folder (a descriptor): its descriptor, or -1 with what stood in the
// way. Closed when it goes.
class SaveFile {
 public:
  // `flags`: O_RDONLY, O_RDWR or O_WRONLY, with O_CREAT | O_EXCL to make it (mode 0666).
  SaveFile(int folder, const char* name, int flags);
  ~SaveFile();
  SaveFile(SaveFile&& other) noexcept;
  SaveFile& operator=(SaveFile&&) = delete;

  int Fd() const noexcept { return fd_; }
  // Nothing had the name.
  bool Absent() const noexcept { return error_ == ENOENT && !making_; }
  // The errno of an open that failed; 0 when it was opened, or what it opened was refused.
  int Error() const noexcept { return error_; }
  // What stands at the name that no save makes: "it is a FIFO", "it has 2 links"; "" for none.
  const std::string& Kind() const noexcept { return kind_; }
  // Why it was not opened: what stands there, or the system's reason; "" when it was, or was absent.
  std::string Why() const;
  // Gives up the descriptor, which the caller then closes.
  int Release() noexcept;

 private:
  int fd_ = -1;
  int error_ = 0;
  bool making_ = false;
  std::string kind_;
};

// Whether a save's file stands at the name in the folder, readable here or not; what no save makes (a FIFO,
// a link, a file of several links) is none.
bool SaveFileThere(int folder, const char* name);
// Whether the file open at `fd` is still a regular file of one link: what may be written over.
bool StillOwnFile(int fd);
// What a save's file holds, read whole; nullopt when there is none, or it cannot be read, `why` then
// saying why. `foreign`, when given, tells that what has the name is no save's file: not a regular file
// of one link, or larger than kMostSaveFileBytes.
// `seen`, when given, gets what was read as it was when it was read. `counted`: it is read within the
// ReadBudget, or passed over as `foreign`.
std::optional<std::string> ReadSaveFile(int folder, const char* name, std::string* why,
                                        bool* foreign = nullptr, struct stat* seen = nullptr,
                                        bool counted = false);
// Writes a save's file anew, readable by its writer alone: what had the name is replaced by a new file,
// never written through, and the file is forced to disk with the folder's entry. "", or why it cannot be
// written (what has the name that cannot be replaced, and whose it is), the new file removed.
std::string WriteSaveFile(int folder, const char* name, std::string_view bytes);
// Who a user is, as a person reads it: the user's name, or the number where the system has no name.
std::string UserName(uid_t user);
// Writes over the start of a save's file held open, cut to `bytes` when `cut`, while it is still a
// regular file of one link; false when it is not, or the write fails.
bool RewriteSaveFile(int fd, std::string_view bytes, bool cut);
// Forces the folder's entries to disk: 0, or the errno of the failure. A folder this user may not read
// is left to the file system.
int SyncFolder(int folder);

}  // namespace win
