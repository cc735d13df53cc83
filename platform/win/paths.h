#pragma once
// Windows paths over the Linux file system. The add-in sees "Z:\home\u\p.vbp", "\quillo\Library\",
// "\\server\share\x" and relative names; drive Z: is "/" and the host may map more drives and shares.
// A component that does not exist with its exact case is found without case, as on Windows.
#include <sys/stat.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace win {

// Maps a root ("C:" or "\\server\share", without case) onto an absolute Linux folder.
void Mount(std::string_view root, std::string_view linuxFolder);
// Back to Z: alone, with the current folder that of the process.
void ResetPaths();

// The current folder (CurDir) and ChDir; relative paths are taken from it.
std::string CurDir();
void ChDir(std::string_view path);

// The absolute Windows form: separators made "\", "." and ".." resolved (never above the root),
// a trailing "\" kept. Raises 52 for a name it cannot read (a bare "\\server", an empty path).
std::string FullPath(std::string_view path);

// The Linux path a Windows path stands for, with existing components found without case.
// Raises 52 for characters Windows does not allow in a name (wildcards among them) and 76 for a
// drive or share that is not mapped.
std::string LinuxPath(std::string_view path);
// The same, with the entry's status when the lookup already has it (found as spelled, not a link);
// left empty otherwise, for the caller to stat the result itself.
std::string LinuxPath(std::string_view path, std::optional<struct stat>& status);
// The same for a folder written with its closing "\" ("Z:\p\", as a file's folder is split off).
std::string LinuxFolderPath(std::string_view windowsFolder);

// Whether anything (a file, a folder, a link, not followed) is at the path, found as LinuxPath finds
// it: from the folder's listing while a FolderListingScope lives. False for a path that cannot be mapped.
bool EntryExists(std::string_view path);

// How far symbolic links are followed when LiesWithin places a path.
enum class Links {
  AsNamed,   // not at all: the entry as the path names it
  ToEntry,   // in its folders only: the entry a delete or a rename acts on, which may be a link itself
  ToTarget,  // all of them, the last one too: where a write through the path lands
};
// Whether `path` names an entry strictly inside `folder`. Both are found as every call finds them
// ("." and "..", either separator, letter case as the disk has it), with the links of `path` followed
// as asked and those of `folder` unless AsNamed. A path not there yet is placed by the folders that
// are. False, never an error, for a path that cannot be read or mapped.
bool LiesWithin(std::string_view path, std::string_view folder, Links links);

// The Windows path of a Linux path (made absolute first): "Z:\..." or under a mapped root. A folder
// whose name has no Windows-1252 spelling (Cyrillic, a "\" or ":", bytes that are not UTF-8) is given a
// drive letter of its own, so every path maps and maps back; 52 names the path when no letter is free.
std::string WindowsPath(std::string_view linuxPath);

// Whether a file name is one of the devices Windows keeps for itself (CON, PRN, AUX, NUL, COM1 to COM9,
// LPT1 to LPT9), with any extension and in any case: no file can be given such a name.
bool IsDeviceName(std::string_view name);

// A character no Windows file name holds: a control character or one of < > : " | ? * \ /.
bool ForbiddenInName(char c);
// The Windows-1252 name of one Linux file name; false when it has none (see WindowsPath).
bool WindowsName(std::string_view linuxName, std::string& windowsName);

// Splits a Windows path at its last "\": the folder with its "\" and the name after it.
std::pair<std::string, std::string> SplitLast(std::string_view path);

// A Linux path's folder ("/" at the root) and its last name.
std::string LinuxFolderOf(const std::string& native);
std::string LinuxNameOf(const std::string& native);
// The Linux path a descriptor of a folder stands for now, every link on the way resolved.
std::string PathOfFolder(int folder);
// `relative` taken from the folder `base`, "." and ".." resolved by name; and the way back: the path from
// the folder `from` to `to` ("." for the same), both absolute and without links.
std::string JoinLinuxPath(const std::string& base, const std::string& relative);
std::string RelativeLinuxPath(const std::string& from, const std::string& to);

// While one of these lives (opening or saving a project), LinuxPath lists each folder it looks in
// once and answers from that listing, instead of a stat per component and a listing per name not
// found exactly. Scopes nest; the listings are dropped when the last one ends.
class FolderListingScope {
 public:
  FolderListingScope();
  ~FolderListingScope();
  FolderListingScope(const FolderListingScope&) = delete;
  FolderListingScope& operator=(const FolderListingScope&) = delete;
};

// The layer's own writes keep the listings true: an entry made or removed (by Linux path), or a
// change too wide to follow (a folder renamed or removed), after which every listing is read again.
void NoteCreated(const std::string& native);
void NoteRemoved(const std::string& native);
void ForgetListings();

}  // namespace win
