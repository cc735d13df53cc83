#pragma once
// Whole-file reads and safe whole-file writes. Every write of a user's file goes through a temporary
// file beside the target, which is then renamed over it (WriteWholeFile, or PendingFile for many files
// at once), or for a copy into a new folder through a temporary folder renamed into place whole
// (FreshFolder), so a failure at any point leaves the old file as it was.
#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/digest.h"

namespace win {

// One version of a file on disk: writing it anew (a temporary file renamed into place) or changing
// its bytes gives another. The change time is the one a program cannot set back, as it can the
// modification time: an edit in place that keeps the size and restores the time still shows.
struct FileVersion {
  uint64_t device = 0, inode = 0;
  int64_t size = 0, modified = 0, changed = 0;  // modified, changed: nanoseconds
  bool operator==(const FileVersion&) const = default;
};
// The version of the file a path names, through links; nullopt when there is none to be seen.
std::optional<FileVersion> VersionOf(std::string_view path);
// The version of the file a stat describes.
FileVersion VersionOfStat(const struct stat& st);
// The version of what has the name in a folder (a descriptor), a symbolic link itself and not what it
// points to; nullopt when nothing has it.
std::optional<FileVersion> VersionAt(int folder, const std::string& name);

// A file as a save saw it: its version, which may serve alone as a quick check, and the digest of its bytes,
// which decides once the version is another: a copy, a restore or a change of mode give the same bytes
// another version, and a file renamed keeps its device and inode but not its change time.
struct FileSeen {
  FileVersion version;
  std::optional<Digest> digest;  // none for what is no regular file, or of a journal of an older shape
  bool operator==(const FileSeen&) const = default;
  // Whether what has the name in the folder (a descriptor) is this file: the same version, or a regular
  // file of the same size and digest. `renamedSince`: it was renamed to that name since it was seen, and
  // its version alone says nothing; without a digest, its device and inode then tell.
  bool At(int folder, const std::string& name, bool renamedSince = false) const;
};
// What has the name in the folder (a descriptor), a symbolic link itself: nullopt when nothing has it.
std::optional<FileSeen> SeenAt(int folder, const std::string& name);

// By Windows path. Reading raises 53 for a missing file, 76 for a missing folder, and 75 for what is
// not a regular file (a device, a FIFO) or holds more than maxBytes. `version`, when given, gets the
// version of what was read.
std::string ReadWholeFile(std::string_view path, size_t maxBytes = SIZE_MAX, FileVersion* version = nullptr);
void WriteWholeFile(std::string_view path, std::string_view bytes);

// A file's bytes read to be kept: `bytes` stays valid while `keeper`, or a copy of it, lives.
struct KeptText {
  std::string_view bytes;
  std::shared_ptr<const void> keeper;
};
// Reads as ReadWholeFile does, into memory that is not zero-filled first: the files read are packed
// into blocks, and a block is given back when the last file in it is let go.
KeptText ReadKeptFile(std::string_view path, size_t maxBytes = SIZE_MAX, FileVersion* version = nullptr);
// Room for files' bytes taken ahead, for reads that may then go on other threads: one block of their
// sizes together, in which each room is kept as long as any.
struct KeptRoom {
  char* at = nullptr;
  size_t size = 0;
  std::shared_ptr<const void> keeper;
};
std::vector<KeptRoom> TakeKeptRooms(const std::vector<size_t>& sizes);
// The same by Linux path, without a fault point: what touches no process-wide state, for readers on
// other threads. A file that fits in `room` is read into it; any other into room of its own.
KeptText ReadKeptLinuxFile(const std::string& linuxPath, size_t maxBytes, FileVersion* version,
                           const KeptRoom& room = {});
// The same for a scratch file of a fixed name in a folder others can write to, such as the temporary
// folder: a symbolic link at the path is replaced by the new file and never followed, and the bytes are
// not forced to disk (a reader finds the whole new file or none, never a part of it).
void ReplaceWholeFile(std::string_view path, std::string_view bytes);
// Creates the file anew with the bytes, as CreateFile with CREATE_NEW: an existing file or link of that
// name raises 58 and is left alone.
void CreateNewFile(std::string_view path, std::string_view bytes);

// The same by Linux path, for the layer's own files; `subject` names the file to fault injection.
// Without `injectable` no fault can hit the write (for writes at the end of the program, when the
// armed faults may be gone already).
std::string ReadLinuxFile(const std::string& linuxPath, size_t maxBytes = SIZE_MAX,
                          FileVersion* version = nullptr);
void WriteLinuxFile(const std::string& linuxPath, std::string_view bytes, std::string_view subject,
                    bool injectable = true);

// A file's new bytes on their way to replace it, in steps, so that many files are replaced together or
// not at all: Prepare finds what the rename will replace, Write puts the bytes in a temporary file beside
// it, Flush waits until they are on disk, Commit renames that over it. One dropped before its Commit
// leaves the old file as it was and no temporary file behind. The bytes must live as long as it does.
struct WriteWay {
  bool injectable = true;
  // A symbolic link at the path is written through: the link stays and the file it points to is
  // replaced. Otherwise the link itself is replaced and never followed.
  bool followLinks = true;
  bool durable = true;    // on disk before it replaces the old file, for a file the user keeps
  bool keepSame = false;  // a file that holds these bytes already is not written again
  // In a folder no other program sees yet (a FreshFolder): the file is made under its own name, with no
  // temporary file and no rename of its own, as the folder is put in place whole.
  bool direct = false;
};
class PendingFile {
 public:
  // `subject` names the file to fault injection. A link at the path is followed here, once.
  PendingFile(std::string linuxPath, std::string_view bytes, std::string subject, WriteWay way = {});
  ~PendingFile();
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  // What Commit replaces: the path, or the file its link points to.
  const std::string& Target() const noexcept { return target_; }
  // Its name in its folder, and that of its temporary file once Write made one.
  const std::string& Name() const noexcept { return name_; }
  const std::string& TemporaryFileName() const noexcept { return temp_; }
  // The name Write gives the temporary file, as Prepare found it free: to be listed before it is made.
  std::string PlannedTemporaryName() const;
  // Raises what a write would (a folder in the way, a read-only file, a missing folder), unless the file
  // holds these bytes already and keepSame was asked for. From here on every step acts by name in the
  // target's folder, through `folder` (a descriptor of it, such as FolderLocks holds) or one opened
  // here when none is given, and never through the folder's path again.
  void Prepare(int folder = -1);
  // The file holds these bytes already: the steps below do nothing.
  bool Unchanged() const noexcept { return unchanged_; }
  // Writes the temporary file; a durable one is sent on its way to disk, and Flush waits for it.
  void Write();
  // Write for many files: the temporary files are written ahead on several threads (one for each
  // kBytesPerWriter of them, at most kMostWriters), which the file system fills and sends to disk side by
  // side, far faster than one after the other. Each file's Write then raises what writing it raised.
  // Does nothing while faults are armed (each write must pass its fault point in order), nor for fewer
  // than two files.
  static void WriteTogether(const std::vector<std::unique_ptr<PendingFile>>& files);
  static constexpr uint64_t kBytesPerWriter = uint64_t{1} << 20;
  static constexpr size_t kMostWriters = 4;
  // Write also sees, for a journal, the file it will replace and the temporary file it made: their
  // versions and digests. Asked before Write.
  void Describe() noexcept { describe_ = true; }
  void Flush();
  // Flush for many files: each file system they are on is forced to disk once (syncfs), which writes
  // them out together, far faster than one fsync after the other.
  static void FlushTogether(const std::vector<std::unique_ptr<PendingFile>>& files);
  void Commit();
  // The version of the file Commit put in place, looked up in its folder; nullopt when none is there.
  std::optional<FileVersion> Placed() const;
  // The temporary file as Write left it (a file renamed keeps its device and inode); nullopt before. Its
  // digest is told once Describe was asked.
  const std::optional<FileSeen>& Written() const noexcept { return made_; }
  // What had the name when Write made the temporary file, seen as Describe asks; nullopt for nothing.
  const std::optional<FileSeen>& Replaced() const noexcept { return replaced_; }
  // The replaced file's owner could not be given to the new one: the system does not let this saver.
  bool OwnerLost() const noexcept { return ownerLost_; }
  // The descriptor of its folder, once Prepare has it.
  int Folder() const noexcept { return folder_; }

 private:
  // Makes the temporary file and writes the bytes to it, touching nothing process-wide but what
  // `faultPoint` asks for.
  void WriteTemp(bool faultPoint);
  // Gives the temporary file of a file there that file's mode, owner and group; a new file's keeps the
  // mode it was made with.
  void TakeOwnerAndMode(int fd);

  std::string path_, target_, name_, temp_;  // name_: the target's name in its folder; temp_ likewise
  std::string_view bytes_;
  std::string subject_;
  WriteWay way_;
  int folder_ = -1;
  bool ownFolder_ = false, exists_ = false, unchanged_ = false, writtenAhead_ = false, describe_ = false;
  bool ownerLost_ = false;
  int attempt_ = 0;             // of the temporary name tried first
  std::exception_ptr failure_;  // of a write ahead
  unsigned mode_ = 0;
  uid_t owner_ = static_cast<uid_t>(-1);  // of the file replaced
  gid_t group_ = static_cast<gid_t>(-1);
  std::optional<FileSeen> made_, replaced_;
};

}  // namespace win
