#include "platform/win/paths.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace win {

namespace {

struct MountPoint {
  std::string root;    // "C:" upper-case, or "\\server\share" as given
  std::string native;  // absolute, without a trailing "/" ("/" itself for the file system root)
};

// A folder's entries as read once: the names as they are on disk (UTF-8), and for each name folded
// to lower case the first entry in byte order that folds to it.
struct FolderListing {
  bool readable = false;
  std::unordered_set<std::string> names;
  std::unordered_map<std::string, std::string> folded;
};

struct PathState {
  std::vector<MountPoint> mounts{{"Z:", "/"}};
  std::string curdir;  // Windows form; empty until first asked
  int32_t listingScopes = 0;
  std::unordered_map<std::string, FolderListing> listings;  // by Linux folder, while a scope lives
};

PathState& State() {
  static PathState state;
  return state;
}

// A path taken apart. Its names are views of the path parsed, or of the current folder's for a relative
// path: a path is parsed for each look at the disk, and its names are seldom kept.
struct Parsed {
  std::string root;
  std::vector<std::string_view> parts;
  bool trailing = false;
};

bool IsSep(char c) {
  return c == '\\' || c == '/';
}

// The next name of s from `at`, passing over separators before it; empty at the end.
std::string_view NextName(std::string_view s, size_t& at) {
  while (at < s.size() && IsSep(s[at])) ++at;
  const size_t from = at;
  while (at < s.size() && !IsSep(s[at])) ++at;
  return s.substr(from, at - from);
}

// The names of s added, "." and ".." resolved; ".." at the root stays at the root, as Windows does.
void AddParts(std::vector<std::string_view>& into, std::string_view s) {
  into.reserve(into.size() + static_cast<size_t>(std::count_if(s.begin(), s.end(), IsSep)) + 1);
  size_t at = 0;
  for (std::string_view part; !(part = NextName(s, at)).empty();) {
    if (part == ".") continue;
    if (part == "..") {
      if (!into.empty()) into.pop_back();
      continue;
    }
    into.emplace_back(part);
  }
}

std::string LinuxCwd() {
  std::string buf(4096, '\0');
  if (!getcwd(buf.data(), buf.size())) return "/";
  buf.resize(buf.find('\0'));
  return buf;
}

const std::string& Cur() {
  auto& st = State();
  if (st.curdir.empty()) st.curdir = WindowsPath(LinuxCwd());
  return st.curdir;
}

Parsed Parse(std::string_view path) {
  if (path.empty()) vb::Raise(vb::errBadFileNameOrNumber);
  Parsed out;
  std::string_view rest;
  if (path.size() >= 2 && IsSep(path[0]) && IsSep(path[1])) {
    const std::string_view names = path.substr(2);
    size_t at = 0;
    const std::string_view server = NextName(names, at), share = NextName(names, at);
    if (share.empty()) vb::Raise(vb::errBadFileNameOrNumber);
    out.root.append("\\\\").append(server).append("\\").append(share);
    AddParts(out.parts, names.substr(at));
  } else if (path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':') {
    out.root = std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(path[0])))) + ":";
    rest = path.substr(2);
    if (rest.empty() || !IsSep(rest[0])) {
      // Drive-relative: from the current folder when it is on that drive, else from its root.
      Parsed cur = Parse(Cur());
      if (cur.root == out.root) out.parts = cur.parts;
    }
    AddParts(out.parts, rest);
  } else {
    Parsed cur = Parse(Cur());
    out.root = cur.root;
    if (!IsSep(path[0])) out.parts = cur.parts;
    AddParts(out.parts, path);
  }
  out.trailing = IsSep(path.back()) && !out.parts.empty();
  return out;
}

std::string Format(const Parsed& p) {
  std::string s = p.root;
  for (const auto& part : p.parts) s.append("\\").append(part);
  if (p.parts.empty() || p.trailing) s += "\\";
  return s;
}

std::string FoldedName(const std::string& utf8) {
  return vb::LCase(vb::FromUtf8(utf8));
}

void AddEntry(FolderListing& listing, const std::string& entry) {
  listing.names.insert(entry);
  auto [it, added] = listing.folded.emplace(FoldedName(entry), entry);
  if (!added && entry < it->second) it->second = entry;
}

// Calls f for each entry of a folder but "." and ".."; false when the folder cannot be listed.
template <class F>
bool ForEachEntry(const std::string& folder, F&& f) {
  DIR* d = opendir(folder.c_str());
  if (!d) return false;
  while (dirent* e = readdir(d)) {
    std::string entry = e->d_name;
    if (entry != "." && entry != "..") f(entry);
  }
  closedir(d);
  return true;
}

// The folder's listing while a scope lives, read on first use; nullptr outside a scope.
const FolderListing* Listed(const std::string& folder) {
  auto& st = State();
  if (st.listingScopes == 0) return nullptr;
  auto [it, added] = st.listings.try_emplace(folder);
  FolderListing& listing = it->second;
  if (added)
    listing.readable = ForEachEntry(folder, [&](const std::string& entry) { AddEntry(listing, entry); });
  return listing.readable ? &listing : nullptr;
}

// Whether a scope lives and has read the folder's listing already.
bool ListedAlready(const std::string& folder) {
  auto& st = State();
  if (st.listingScopes == 0) return false;
  auto it = st.listings.find(folder);
  return it != st.listings.end() && it->second.readable;
}

// Taken by value: a caller building a path name by name moves it in and the names are appended in place.
std::string Join(std::string folder, std::string_view name) {
  if (folder != "/") folder += '/';
  folder += name;
  return folder;
}

bool Exists(const std::string& folder, const std::string& name) {
  if (const FolderListing* listing = Listed(folder)) return listing->names.count(name) != 0;
  struct stat st {};
  return lstat(Join(folder, name).c_str(), &st) == 0;
}

// The entry of `folder` whose name equals `name` without case; the first in byte order when
// several do, so the answer does not depend on the directory's order.
bool FindNoCase(const std::string& folder, std::string_view name, std::string& found) {
  if (const FolderListing* listing = Listed(folder)) {
    auto it = listing->folded.find(vb::LCase(name));
    if (it == listing->folded.end()) return false;
    found = it->second;
    return true;
  }
  bool any = false;
  ForEachEntry(folder, [&](const std::string& entry) {
    if (!vb::TextEquals(vb::FromUtf8(entry), name)) return;
    if (!any || entry < found) found = entry;
    any = true;
  });
  return any;
}

std::pair<std::string, std::string> SplitNative(const std::string& native) {
  size_t slash = native.find_last_of('/');
  if (slash == std::string::npos) return {std::string(), native};
  return {slash == 0 ? std::string("/") : native.substr(0, slash), native.substr(slash + 1)};
}

void CheckName(std::string_view part) {
  if (std::any_of(part.begin(), part.end(), ForbiddenInName)) vb::Raise(vb::errBadFileNameOrNumber);
}

const MountPoint* FindMount(const std::string& root) {
  for (const auto& m : State().mounts)
    if (vb::TextEquals(m.root, root)) return &m;
  return nullptr;
}

std::string NormalLinux(std::string_view native) {
  std::string abs =
      !native.empty() && native[0] == '/' ? std::string(native) : LinuxCwd() + "/" + std::string(native);
  std::vector<std::string> parts;
  size_t i = 0;
  while (i < abs.size()) {
    size_t j = abs.find('/', i);
    if (j == std::string::npos) j = abs.size();
    std::string part = abs.substr(i, j - i);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    i = j + 1;
  }
  std::string out;
  for (const auto& p : parts) out += "/" + p;
  return out.empty() ? "/" : out;
}

const MountPoint* BestMount(const std::string& abs) {
  const MountPoint* best = nullptr;
  for (const auto& m : State().mounts) {
    bool under =
        m.native == "/" || abs == m.native || abs.compare(0, m.native.size() + 1, m.native + "/") == 0;
    if (under && (!best || m.native.size() > best->native.size())) best = &m;
  }
  return best;
}

// A drive of its own for a folder with a name Windows-1252 cannot spell, from Y: down.
void MountUnnamed(const std::string& folder) {
  auto& mounts = State().mounts;
  for (char letter = 'Y'; letter >= 'D'; --letter) {
    std::string root = std::string(1, letter) + ":";
    if (FindMount(root)) continue;
    mounts.push_back({root, folder});
    return;
  }
  vb::Raise(vb::errBadFileNameOrNumber, "win.WindowsPath",
            "No drive letter is left for a folder whose name Windows-1252 cannot spell");
}

}  // namespace

bool ForbiddenInName(char c) {
  return static_cast<unsigned char>(c) < 32 ||
         std::string_view("<>:\"|?*\\/").find(c) != std::string_view::npos;
}

void Mount(std::string_view root, std::string_view linuxFolder) {
  std::string key(root);
  while (!key.empty() && IsSep(key.back()) && key.size() > 2) key.pop_back();
  if (key.size() == 2 && key[1] == ':')
    key[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
  std::string folder = NormalLinux(linuxFolder);
  auto& mounts = State().mounts;
  auto it = std::find_if(mounts.begin(), mounts.end(),
                         [&](const MountPoint& m) { return vb::TextEquals(m.root, key); });
  if (it != mounts.end())
    it->native = folder;
  else
    mounts.push_back({key, folder});
}

void ResetPaths() {
  State() = PathState{};
}

std::string CurDir() {
  return Cur();
}

void ChDir(std::string_view path) {
  std::string full = FullPath(path);
  struct stat st {};
  if (stat(LinuxPath(full).c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) vb::Raise(vb::errPathNotFound);
  Parsed p = Parse(full);
  p.trailing = false;
  State().curdir = Format(p);
}

std::string FullPath(std::string_view path) {
  return Format(Parse(path));
}

std::string LinuxFolderPath(std::string_view windowsFolder) {
  // "Z:\" is the root, which keeps its "\".
  return LinuxPath(windowsFolder.size() > 3 && windowsFolder.ends_with('\\')
                       ? windowsFolder.substr(0, windowsFolder.size() - 1)
                       : windowsFolder);
}

std::string LinuxPath(std::string_view path) {
  std::optional<struct stat> ignored;
  return LinuxPath(path, ignored);
}

std::string LinuxPath(std::string_view path, std::optional<struct stat>& status) {
  status.reset();
  Parsed p = Parse(path);
  const MountPoint* m = FindMount(p.root);
  if (!m) vb::Raise(vb::errPathNotFound);
  std::string out = m->native;
  for (const auto& part : p.parts) CheckName(part);
  if (p.parts.empty()) return out;
  // The path as spelled, and where each of its prefixes ends in it.
  std::string exact = out;
  std::vector<size_t> ends;
  ends.reserve(p.parts.size());
  for (const auto& part : p.parts) {
    exact = Join(std::move(exact), vb::ToUtf8(part));
    ends.push_back(exact.size());
  }
  const auto prefix = [&](size_t names) { return names == 0 ? out : exact.substr(0, ends[names - 1]); };
  // The deepest folder on the way listed already in this scope answers with no look at the disk: the
  // path's own folder for the name in it, and one further up when it lacks the next name in any letter
  // case, as then nothing below it is there (a copy into a folder not there yet asks this of each file).
  const size_t last = p.parts.size() - 1;
  if (!State().listings.empty()) {
    for (size_t level = last + 1; level-- > 0;) {
      std::string folder = prefix(level);
      if (!ListedAlready(folder)) continue;
      const size_t from = exact.rfind('/', ends[level] - 1) + 1;
      std::string found;
      if (Exists(folder, exact.substr(from, ends[level] - from))) {
        if (level == last) return exact;
      } else if (FindNoCase(folder, p.parts[level], found)) {
        if (level == last) return Join(std::move(folder), found);
      } else {
        return exact;
      }
      break;  // there further up: the disk answers for the rest
    }
  }
  // Most paths are spelled as on disk: one lstat answers for every name, and no folder on the way need
  // be listed (a listing of /tmp or a home folder can cost more than the whole open).
  struct stat st {};
  if (lstat(exact.c_str(), &st) == 0) {
    if (!S_ISLNK(st.st_mode)) status = st;
    return exact;
  }
  // Else the names are looked for from the deepest folder on the way that is there as spelled.
  size_t there = last;
  while (there > 0 && lstat(prefix(there).c_str(), &st) != 0) --there;
  out = prefix(there);
  bool missing = false;  // once a name is missing, the rest cannot exist either
  for (size_t i = there; i < p.parts.size(); ++i) {
    const std::string_view part = p.parts[i];
    std::string utf8 = vb::ToUtf8(part);
    std::string found;
    if (missing || Exists(out, utf8)) {
      out = Join(std::move(out), utf8);
    } else if (FindNoCase(out, part, found)) {
      out = Join(std::move(out), found);
    } else {
      out = Join(std::move(out), utf8);
      missing = true;
    }
  }
  return out;
}

bool EntryExists(std::string_view path) {
  std::string native;
  if (!vb::TryCall([&] { native = LinuxPath(path); }).first) return false;
  if (native == "/") return true;
  auto [folder, name] = SplitNative(native);
  return Exists(folder, name);
}

namespace {

// The path with symbolic links followed: all of them, or those of its folders only. What does not
// exist (yet) keeps its names below the deepest folder that does.
std::string Resolved(const std::string& native, bool last) {
  if (last) {
    char real[PATH_MAX];
    if (realpath(native.c_str(), real)) return real;
  }
  if (native == "/") return native;
  auto [folder, name] = SplitNative(native);
  return Join(Resolved(folder, true), name);
}

}  // namespace

bool LiesWithin(std::string_view path, std::string_view folder, Links links) {
  std::string inner, outer;
  if (!vb::TryCall([&] {
         inner = LinuxPath(path);
         outer = LinuxPath(folder);
       }).first)
    return false;
  if (links != Links::AsNamed) {
    inner = Resolved(inner, links == Links::ToTarget);
    outer = Resolved(outer, true);
  }
  if (outer == "/") return inner.size() > 1;
  return inner.size() > outer.size() + 1 && inner.compare(0, outer.size(), outer) == 0 &&
         inner[outer.size()] == '/';
}

bool IsDeviceName(std::string_view name) {
  std::string base = vb::UCase(name.substr(0, name.find('.')));
  while (!base.empty() && base.back() == ' ') base.pop_back();
  if (base == "CON" || base == "PRN" || base == "AUX" || base == "NUL") return true;
  return base.size() == 4 && (base.starts_with("COM") || base.starts_with("LPT")) && base[3] >= '1' &&
         base[3] <= '9';
}

bool WindowsName(std::string_view linuxName, std::string& windowsName) {
  const bool ascii = std::all_of(linuxName.begin(), linuxName.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii) {
    windowsName.assign(linuxName);  // spelt alike in both
  } else {
    windowsName = vb::FromUtf8(linuxName);
    if (vb::ToUtf8(windowsName) != linuxName) return false;
  }
  return std::none_of(windowsName.begin(), windowsName.end(), ForbiddenInName);
}

std::string WindowsPath(std::string_view linuxPath) {
  std::string abs = NormalLinux(linuxPath);
  std::string out;
  for (bool mounted = false;; mounted = true) {
    const MountPoint* best = BestMount(abs);
    if (!best) vb::Raise(vb::errPathNotFound);
    std::string rest =
        best->native == "/" ? abs.substr(1) : abs.substr(std::min(abs.size(), best->native.size() + 1));
    out = best->root + "\\";
    size_t unnamed = std::string::npos;  // the end of the deepest name without a Windows spelling
    for (size_t i = 0; i < rest.size();) {
      size_t j = std::min(rest.find('/', i), rest.size());
      std::string name;
      if (!WindowsName(std::string_view(rest).substr(i, j - i), name)) unnamed = j;
      out += (i ? "\\" : "") + name;
      i = j + 1;
    }
    if (unnamed == std::string::npos) return out;
    // A file's own name cannot be a drive: only folders get one.
    struct stat st {};
    bool folder = unnamed < rest.size() || (stat(abs.c_str(), &st) == 0 && S_ISDIR(st.st_mode));
    if (mounted || !folder) break;
    MountUnnamed(abs.substr(0, abs.size() - rest.size() + unnamed));
  }
  // The path itself may not be spelled in a description: its caller names it.
  vb::Raise(vb::errBadFileNameOrNumber, "win.WindowsPath",
            "The file name has characters Windows-1252 cannot spell");
}

std::pair<std::string, std::string> SplitLast(std::string_view path) {
  size_t i = path.find_last_of("\\/");
  if (i == std::string_view::npos) return {std::string(), std::string(path)};
  return {std::string(path.substr(0, i + 1)), std::string(path.substr(i + 1))};
}

FolderListingScope::FolderListingScope() {
  ++State().listingScopes;
}

FolderListingScope::~FolderListingScope() {
  auto& st = State();
  if (st.listingScopes > 0 && --st.listingScopes == 0) st.listings.clear();
}

void NoteCreated(const std::string& native) {
  auto& listings = State().listings;
  auto [folder, name] = SplitNative(native);
  auto it = listings.find(folder);
  if (it != listings.end() && it->second.readable) AddEntry(it->second, name);
}

void NoteRemoved(const std::string& native) {
  // The folded index may have pointed at the name: the folder is read again when next needed.
  State().listings.erase(SplitNative(native).first);
}

void ForgetListings() {
  State().listings.clear();
}

std::string LinuxFolderOf(const std::string& native) {
  const size_t slash = native.find_last_of('/');
  return slash == 0 || slash == std::string::npos ? "/" : native.substr(0, slash);
}

std::string LinuxNameOf(const std::string& native) {
  return native.substr(native.find_last_of('/') + 1);
}

std::string PathOfFolder(int folder) {
  char path[PATH_MAX];
  const ssize_t n = readlink(("/proc/self/fd/" + std::to_string(folder)).c_str(), path, sizeof path - 1);
  return n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string();
}

namespace {

// The names of an absolute Linux path, "." and ".." resolved by name.
std::vector<std::string> NamesOf(const std::string& path, std::vector<std::string> names = {}) {
  for (size_t from = 0; from <= path.size();) {
    const size_t to = std::min(path.find('/', from), path.size());
    const std::string name = path.substr(from, to - from);
    if (name == "..") {
      if (!names.empty()) names.pop_back();
    } else if (!name.empty() && name != ".") {
      names.push_back(name);
    }
    from = to + 1;
  }
  return names;
}

}  // namespace

std::string JoinLinuxPath(const std::string& base, const std::string& relative) {
  std::string joined;
  for (const auto& name : NamesOf(relative, NamesOf(base))) joined += "/" + name;
  return joined.empty() ? "/" : joined;
}

std::string RelativeLinuxPath(const std::string& from, const std::string& to) {
  const std::vector<std::string> a = NamesOf(from), b = NamesOf(to);
  size_t common = 0;
  while (common < a.size() && common < b.size() && a[common] == b[common]) ++common;
  std::string way;
  auto add = [&way](const std::string& name) { way += (way.empty() ? "" : "/") + name; };
  for (size_t i = common; i < a.size(); ++i) add("..");
  for (size_t i = common; i < b.size(); ++i) add(b[i]);
  return way.empty() ? "." : way;
}

}  // namespace win
