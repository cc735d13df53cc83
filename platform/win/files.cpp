#include "platform/win/files.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <optional>
#include <vector>

#include "platform/vb/error.h"
#include "platform/vb/faults.h"
#include "platform/vb/text.h"
#include "platform/win/fileio.h"
#include "platform/win/oserror.h"
#include "platform/win/paths.h"
#include "platform/win/userfolders.h"
#include "platform/win/wholefile.h"

namespace win {

namespace {

struct Listing {
  bool active = false;
  std::vector<std::string> names;
  size_t next = 0;
};

Listing& DirState() {
  static Listing listing;
  return listing;
}

std::optional<struct stat> StatOf(const std::string& native) {
  struct stat st {};
  if (stat(native.c_str(), &st) != 0) return std::nullopt;
  return st;
}

// The Linux path and its status: one system call when the path is spelled as on disk.
std::pair<std::string, std::optional<struct stat>> Located(std::string_view path) {
  std::optional<struct stat> st;
  std::string native = LinuxPath(path, st);
  if (!st) st = StatOf(native);
  return {std::move(native), st};
}

int32_t AttributesOf(bool directory, bool writable, std::string_view name) {
  int32_t a = vbNormal;
  if (directory) a |= vbDirectory;
  if (!writable) a |= vbReadOnly;
  if (!name.empty() && name[0] == '.' && name != "." && name != "..") a |= vbHidden;
  return a;
}

int32_t AttributesOf(const struct stat& st, std::string_view name) {
  return AttributesOf(S_ISDIR(st.st_mode), st.st_mode & S_IWUSR, name);
}

std::string NameOf(const std::string& native) {
  return native.substr(native.find_last_of('/') + 1);
}

// "C:\\" or "\\\\server\\share\\": no "." and ".." there.
bool IsRoot(std::string_view full) {
  if (full.size() > 1 && full[1] == ':') return full.size() == 3;
  return std::count(full.begin(), full.end(), '\\') == 4 && full.back() == '\\';
}

bool HasWildcards(std::string_view s) {
  return s.find_first_of("*?") != std::string_view::npos;
}

// Hidden, system and folder entries only when the attributes ask for them.
bool Wanted(int32_t entry, int32_t asked) {
  return (entry & (vbHidden | vbSystem | vbDirectory) & ~asked) == 0;
}

bool ByNameWithoutCase(const std::string& a, const std::string& b) {
  int32_t c = vb::StrComp(a, b, vb::vbTextCompare);
  return c != 0 ? c < 0 : a < b;
}

// The folder and the name pattern of a Dir or Kill argument; a folder alone means every name.
std::pair<std::string, std::string> FolderAndPattern(std::string_view pathname) {
  auto [folder, pattern] = SplitLast(pathname);
  if (folder.empty() && pattern.size() == 2 && pattern[1] == ':') std::swap(folder, pattern);  // "C:"
  if (pattern.empty()) pattern = std::string("*.*");
  if (folder.empty()) folder = std::string(".");
  return {folder, pattern};
}

// The entries of a folder that match the pattern: Windows names, with the Linux path alongside.
struct Match {
  std::string win;
  std::string native;               // empty for a plain file or folder unless every path was asked for
  unsigned char type = DT_UNKNOWN;  // what the listing says the entry is, when it says
  bool forbidden = false;           // see FolderEntry
};

// A caller that stats only the entries the listing did not type needs no path for the others.
// Names Windows-1252 cannot spell, or that hold a character no Windows name holds, are left out;
// `unspelled`, when given, receives them.
std::vector<Match> Matches(const std::string& folder, const std::string& folderLinux,
                           std::string_view pattern, bool everyPath,
                           std::vector<Match>* unspelled = nullptr) {
  std::vector<Match> out;
  if (!HasWildcards(pattern)) {
    std::string native = LinuxPath(folder + (folder.back() == '\\' ? "" : "\\") + std::string(pattern));
    if (StatOf(native)) out.push_back({vb::FromUtf8(NameOf(native)), native});
    return out;
  }
  DIR* d = opendir(folderLinux.c_str());
  if (!d) return out;
  while (dirent* e = readdir(d)) {
    std::string_view name = e->d_name;
    if (name == "." || name == "..") continue;
    std::string win;
    // A name Windows-1252 cannot spell could not be opened by what the listing returns.
    const bool spelled = WindowsName(name, win);
    if (!spelled && !unspelled) continue;
    if (!spelled) win = vb::FromUtf8(name);
    if (!WildcardMatch(pattern, win)) continue;
    std::string native;
    if (everyPath || (e->d_type != DT_REG && e->d_type != DT_DIR)) {
      native.reserve(folderLinux.size() + 1 + name.size());
      if (folderLinux != "/") native.append(folderLinux);
      native.append("/").append(name);
    }
    const bool forbidden = !spelled && std::any_of(name.begin(), name.end(), ForbiddenInName);
    (spelled ? out : *unspelled).push_back({std::move(win), std::move(native), e->d_type, forbidden});
  }
  closedir(d);
  return out;
}

bool MatchHere(std::string_view p, std::string_view n) {
  // Iterative glob with one backtrack point: linear for the patterns Dir sees.
  size_t pi = 0, ni = 0, starP = std::string_view::npos, starN = 0;
  while (ni < n.size()) {
    if (pi < p.size() && p[pi] == '*') {
      starP = pi++;
      starN = ni;
    } else if (pi < p.size() && (p[pi] == '?' || vb::LCaseChar(p[pi]) == vb::LCaseChar(n[ni]))) {
      ++pi;
      ++ni;
    } else if (starP != std::string_view::npos) {
      pi = starP + 1;
      ni = ++starN;
    } else {
      return false;
    }
  }
  // At the end of the name, stars and trailing "?" match nothing.
  while (pi < p.size() && (p[pi] == '*' || p[pi] == '?')) ++pi;
  return pi == p.size();
}

}  // namespace

bool WildcardMatch(std::string_view pattern, std::string_view name) {
  if (pattern == "*" || pattern == "*.*") return true;
  if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*") {
    // "x.*" also matches "x" with no extension at all.
    if (MatchHere(pattern.substr(0, pattern.size() - 2), name)) return true;
  } else if (!pattern.empty() && pattern.back() == '.' && pattern != "." && pattern != "..") {
    std::string_view stem = pattern.substr(0, pattern.size() - 1);
    return MatchHere(stem, name) &&
           (stem.find('.') != std::string_view::npos || name.find('.') == std::string_view::npos);
  }
  return MatchHere(pattern, name);
}

namespace {

// The wanted entries of a folder that match the pattern, by name without case; false for a folder
// that does not exist.
bool Entries(const std::string& folder, std::string_view pattern, int32_t attributes,
             std::vector<FolderEntry>& out, std::vector<FolderEntry>* unspelled = nullptr) {
  auto [folderLinux, folderStat] = Located(folder);
  if (!folderStat || !S_ISDIR(folderStat->st_mode)) return false;
  std::vector<Match> others;
  auto matches = Matches(folder, folderLinux, pattern, false, unspelled ? &others : nullptr);
  const auto take = [&](std::vector<Match>& from, std::vector<FolderEntry>& into) {
    for (auto& m : from) {
      // A plain file or folder needs no stat: its read-only bit filters nothing here.
      if (m.type == DT_REG || m.type == DT_DIR) {
        if (Wanted(AttributesOf(m.type == DT_DIR, true, m.win), attributes))
          into.push_back({std::move(m.win), m.type == DT_DIR, m.forbidden});
        continue;
      }
      auto entry = StatOf(m.native);
      if (entry && Wanted(AttributesOf(*entry, m.win), attributes))
        into.push_back({std::move(m.win), S_ISDIR(entry->st_mode), m.forbidden});
    }
    std::sort(into.begin(), into.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return ByNameWithoutCase(a.name, b.name); });
  };
  take(matches, out);
  if (unspelled) take(others, *unspelled);
  return true;
}

}  // namespace

std::string Dir(std::string_view pathname, int32_t attributes) {
  vb::FaultPoint("win.Dir", pathname);
  auto& st = DirState();
  st = Listing{};
  if (attributes == vbVolume) {
    st.active = true;  // Linux folders have no volume label
    return Dir();
  }
  auto [folder, pattern] = FolderAndPattern(pathname);
  std::vector<FolderEntry> entries;
  if (Entries(folder, pattern, attributes, entries)) {
    if ((attributes & vbDirectory) && !IsRoot(FullPath(folder)) && WildcardMatch(pattern, "."))
      st.names = {".", ".."};
    for (auto& entry : entries) st.names.push_back(std::move(entry.name));
  }
  st.active = true;
  return Dir();
}

std::vector<FolderEntry> DirEntries(std::string_view folder, int32_t attributes,
                                    std::vector<FolderEntry>* unspelled) {
  vb::FaultPoint("win.Dir", folder);
  std::vector<FolderEntry> entries;
  Entries(std::string(folder), "*.*", attributes, entries, unspelled);
  return entries;
}

std::string Dir() {
  auto& st = DirState();
  if (!st.active) vb::Raise(vb::errInvalidCall);
  if (st.next < st.names.size()) return st.names[st.next++];
  st = Listing{};
  return {};
}

int32_t GetAttr(std::string_view path) {
  vb::FaultPoint("win.GetAttr", path);
  auto [native, st] = Located(path);
  if (!st) vb::Raise(vb::errFileNotFound);
  return AttributesOf(*st, vb::FromUtf8(NameOf(native)));
}

void SetAttr(std::string_view path, int32_t attributes) {
  vb::FaultPoint("win.SetAttr", path);
  auto [native, st] = Located(path);
  if (!st) vb::Raise(vb::errFileNotFound);
  if (S_ISDIR(st->st_mode)) return;
  mode_t mode = st->st_mode & 07777;
  mode = (attributes & vbReadOnly) ? (mode & ~mode_t(0222)) : (mode | S_IWUSR);
  if (chmod(native.c_str(), mode) != 0) RaiseErrno(errno);
}

int32_t FileLen(std::string_view path) {
  vb::FaultPoint("win.FileLen", path);
  auto st = Located(path).second;
  if (!st) vb::Raise(vb::errFileNotFound);
  return S_ISDIR(st->st_mode) ? 0 : static_cast<int32_t>(st->st_size);
}

vb::Date FileDateTime(std::string_view path) {
  vb::FaultPoint("win.FileDateTime", path);
  auto st = Located(path).second;
  if (!st) vb::Raise(vb::errFileNotFound);
  struct tm local {};
  localtime_r(&st->st_mtim.tv_sec, &local);
  vb::Date day = vb::DateSerial(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
  return {day.serial + vb::TimeSerial(local.tm_hour, local.tm_min, local.tm_sec).serial};
}

void MkDir(std::string_view path) {
  vb::FaultPoint("win.MkDir", path);
  std::string native = LinuxPath(path);
  if (mkdir(native.c_str(), 0777) != 0) RaiseErrno(errno == EEXIST ? EACCES : errno, false);
  NoteCreated(native);
}

void RmDir(std::string_view path) {
  vb::FaultPoint("win.RmDir", path);
  auto [native, st] = Located(path);
  if (!st || !S_ISDIR(st->st_mode)) vb::Raise(vb::errPathNotFound);
  if (rmdir(native.c_str()) != 0) RaiseErrno(errno, false);
  ForgetListings();
}

void Kill(std::string_view pathname) {
  vb::FaultPoint("win.Kill", pathname);
  auto [folder, pattern] = FolderAndPattern(pathname);
  auto [folderLinux, folderStat] = Located(folder);
  if (!folderStat || !S_ISDIR(folderStat->st_mode)) vb::Raise(vb::errPathNotFound);
  bool any = false;
  for (auto& [win, native, type, forbidden] : Matches(folder, folderLinux, pattern, true)) {
    auto st = StatOf(native);
    if (!st || !Wanted(AttributesOf(*st, win), vbNormal)) continue;
    if (!(st->st_mode & S_IWUSR) || IsFileOpen(native)) vb::Raise(vb::errPathFileAccess);
    if (unlink(native.c_str()) != 0) RaiseErrno(errno);
    NoteRemoved(native);
    any = true;
  }
  if (!any) vb::Raise(vb::errFileNotFound);
}

void Name(std::string_view oldPath, std::string_view newPath) {
  vb::FaultPoint("win.Name", oldPath);
  auto [from, fromStat] = Located(oldPath);
  if (!fromStat) vb::Raise(vb::errFileNotFound);
  if (IsFileOpen(from)) vb::Raise(vb::errPathFileAccess);
  // A device's name opens the device: no file takes it.
  if (IsDeviceName(SplitLast(newPath).second)) vb::Raise(vb::errPathFileAccess);
  std::string to = LinuxPath(newPath);
  if (auto toStat = StatOf(to)) {
    if (toStat->st_ino != fromStat->st_ino || toStat->st_dev != fromStat->st_dev)
      vb::Raise(vb::errFileExists);
    // The same entry under another case: the new name is taken as written.
    auto [folder, name] = SplitLast(newPath);
    to = to.substr(0, to.find_last_of('/') + 1) + vb::ToUtf8(name);
  }
  // A renamed folder changes every listing below it.
  ForgetListings();
  if (rename(from.c_str(), to.c_str()) == 0) return;
  if (errno != EXDEV || S_ISDIR(fromStat->st_mode)) RaiseErrno(errno, false);
  WriteLinuxFile(to, ReadLinuxFile(from), newPath);  // another mapped drive: copy, then remove
  if (unlink(from.c_str()) != 0) RaiseErrno(errno);
}

void FileCopy(std::string_view source, std::string_view destination) {
  vb::FaultPoint("win.FileCopy", source);
  auto [from, st] = Located(source);
  if (!st || S_ISDIR(st->st_mode)) vb::Raise(vb::errFileNotFound);
  if (IsFileOpen(from)) vb::Raise(vb::errPermissionDenied);
  std::string to = LinuxPath(destination);
  if (IsFileOpen(to)) vb::Raise(vb::errPermissionDenied);
  WriteLinuxFile(to, ReadLinuxFile(from), destination);
}

bool PathFileExistsA(std::string_view path) {
  if (path.empty()) return false;
  try {
    vb::FaultPoint("win.PathFileExistsA", path);
    if (Located(path).second) return true;
    SetLastError(ERROR_FILE_NOT_FOUND);
  } catch (const vb::Error& e) {
    SetLastError(Win32ErrorOf(e));
  }
  return false;
}

int32_t GetTempPathA(int32_t size, std::string& buffer) {
  std::string path;
  try {
    vb::FaultPoint("win.GetTempPathA");
    path = TempFolder();
  } catch (const vb::Error& e) {
    SetLastError(Win32ErrorOf(e));
    return 0;
  }
  size_t room = std::min(buffer.size(), static_cast<size_t>(std::max(size, 0)));
  if (path.size() + 1 > room) return static_cast<int32_t>(path.size() + 1);
  buffer.replace(0, path.size(), path);
  buffer[path.size()] = '\0';
  return static_cast<int32_t>(path.size());
}

void ResetDir() {
  DirState() = Listing{};
}

}  // namespace win
