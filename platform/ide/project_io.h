#pragma once
// Reading and writing a project's files (.vbp, .vbg, members and their side files). Only regular
// files of a size a VB6 file can have are read, and a failure names the file, once.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/wholefile.h"

namespace ide {

// Far above any real member; a file larger than this is refused before it is read.
inline constexpr size_t kMaxProjectFileBytes = size_t{64} << 20;

// Each file read or written is remembered in the version it had: a write refuses to replace a file
// that changed on disk since (another program, or another quillo saving the same project).
std::string ReadProjectFile(std::string_view path);
// A member's text, read to be kept as long as its lines are.
win::KeptText ReadKeptProjectFile(std::string_view path);
// The same in two steps, for a reader on another thread: the read by the Linux path the caller worked
// out (no fault point, nothing remembered), into room taken ahead when it fits, then, back on the
// IDE's thread, the version remembered.
win::KeptText ReadKeptProjectFileAt(std::string_view path, const std::string& linuxPath,
                                    win::FileVersion& version, const win::KeptRoom& room = {});
void RememberRead(std::string_view path, const win::FileVersion& version, std::string_view bytes);
// The same for bytes kept elsewhere, which are held on to rather than copied or digested: they are looked
// at again only should the file change on disk.
void RememberRead(std::string_view path, const win::FileVersion& version, win::KeptText bytes);
// Whether the file was read or written here: its version is remembered.
bool ReadHere(std::string_view path);
// Writes a file, or keeps it for the SaveScope under way. A file that holds these bytes already is
// left as it is. A file read or written here is written through a symbolic link in its place, as the
// person's own link; a new one replaces a link at its name, so that it lands where it is named.
void WriteProjectFile(std::string_view path, std::string bytes);
// The same for bytes kept elsewhere (a file's text as read), which are not copied.
void WriteProjectFile(std::string_view path, win::KeptText bytes);
// Raises 75 naming the file when its bytes are not those last read or written here. A file that is
// another version (its time, its links, its mode changed) but holds the same bytes is no change: that
// version is taken as the one read.
void CheckUnchangedOnDisk(std::string_view path);
// Copies a file that is not read as text (a side file, a resource file).
void CopyProjectFile(std::string_view from, std::string_view to);

// Tells the next save that no file is at the path now (a copy's file, or a new component's, looked for
// before the save asked anything): should one be there once the save holds its folder, another program
// made it meanwhile, and the save is refused naming it. Told until the outermost SaveScope ends.
void ExpectNoFile(std::string_view path);

// A save of many files as one. While one lives, WriteProjectFile and CopyProjectFile keep what they
// are given, and the outermost scope's Commit writes it all: with the folders locked against another
// program saving there, it checks that no file changed on disk since it was read (nor appeared where
// none was expected), writes every temporary file, waits until they are all on disk, and only then
// renames them into place, so that a failure to write any replaces none. A scope ended without Commit
// writes nothing. Scopes nest: an inner one leaves the writing to the outermost. The outermost one's
// `copyFolder` (a Windows path), when given, is a copy's folder: below it no symbolic link is followed,
// not even one put in place of a folder after the copy was checked. With `freshCopy` it is not there
// yet: it is written whole beside where it goes, then put in place in one step, unless another program
// made it meanwhile.
class SaveScope {
 public:
  explicit SaveScope(std::string_view copyFolder = {}, bool freshCopy = false);
  ~SaveScope();
  SaveScope(const SaveScope&) = delete;
  SaveScope& operator=(const SaveScope&) = delete;
  // The files written (full Windows paths, in the order given); none from an inner scope. Should a
  // rename fail after others were done, the error lists what was replaced and what was not.
  std::vector<std::string> Commit();
};

// Refuses text that is not ANSI (UTF-8 with a byte-order mark, UTF-16), saying what it is.
void CheckAnsiText(std::string_view bytes, std::string_view path);

}  // namespace ide
