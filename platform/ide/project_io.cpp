#include "platform/ide/project_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/ide/file_error.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"
#include "platform/win/folder_locks.h"
#include "platform/win/fresh_folder.h"
#include "platform/win/held_signals.h"
#include "platform/win/paths.h"
#include "platform/win/save_journal.h"
#include "platform/win/temporaries.h"
#include "platform/win/wholefile.h"

namespace ide {

namespace {

// Runs f; an error it raises names the path in front of its description.
template <class F>
auto Naming(std::string_view path, F&& f) {
  try {
    return f();
  } catch (const vb::Error& e) {
    vb::Raise(e.Number(), "ide", std::string(path) + ": " + e.Description());
  }
}

// The version of each file this process read or wrote, by its path without case, and its bytes: those
// kept elsewhere (as read, which the module holds on to anyway) are compared when asked, only should the
// file's version change; of others only a digest is kept.
struct KnownFile {
  win::FileVersion version;
  win::KeptText kept;
  uint64_t digest = 0;
  bool Holds(std::string_view bytes) const {
    return kept.keeper ? bytes == kept.bytes : Digest(bytes) == digest;
  }
};
std::unordered_map<std::string, KnownFile>& Known() {
  static std::unordered_map<std::string, KnownFile> known;
  return known;
}

}  // namespace

std::string ReadProjectFile(std::string_view path) {
  win::FileVersion version;
  std::string bytes = Naming(path, [&] { return win::ReadWholeFile(path, kMaxProjectFileBytes, &version); });
  RememberRead(path, version, bytes);
  return bytes;
}

uint64_t Digest(std::string_view bytes) {
  return std::hash<std::string_view>{}(bytes);
}

void CheckUnchangedOnDisk(std::string_view path) {
  auto known = Known().find(vb::LCase(path));
  if (known == Known().end()) return;
  // A file gone meanwhile loses nothing when it is written again.
  auto now = win::VersionOf(path);
  if (!now || *now == known->second.version) return;
  // Another version of the same size may hold the same bytes: those of another size cannot.
  if (now->size == known->second.version.size) {
    win::FileVersion read;
    std::string bytes;
    if (vb::TryCall([&] { bytes = win::ReadWholeFile(path, kMaxProjectFileBytes, &read); }).first &&
        known->second.Holds(bytes)) {
      known->second.version = read;
      return;
    }
  }
  vb::Raise(vb::errPathFileAccess, "ide",
            std::string(path) + ": the file changed on disk since it was read here; it is not replaced");
}

win::KeptText ReadKeptProjectFile(std::string_view path) {
  win::FileVersion version;
  win::KeptText text = Naming(path, [&] { return win::ReadKeptFile(path, kMaxProjectFileBytes, &version); });
  RememberRead(path, version, text);
  return text;
}

win::KeptText ReadKeptProjectFileAt(std::string_view path, const std::string& linuxPath,
                                    win::FileVersion& version, const win::KeptRoom& room) {
  return Naming(path,
                [&] { return win::ReadKeptLinuxFile(linuxPath, kMaxProjectFileBytes, &version, room); });
}

void RememberRead(std::string_view path, const win::FileVersion& version, std::string_view bytes) {
  Known()[vb::LCase(path)] = {version, {}, Digest(bytes)};
}

void RememberRead(std::string_view path, const win::FileVersion& version, win::KeptText bytes) {
  if (!bytes.keeper) return RememberRead(path, version, bytes.bytes);
  Known()[vb::LCase(path)] = {version, std::move(bytes), 0};
}

namespace {

struct Staged {
  std::string path;  // full Windows path
  std::string owned;
  win::KeptText kept;  // the bytes, when they are kept elsewhere
  std::string_view Bytes() const { return kept.keeper ? kept.bytes : std::string_view(owned); }
  // To be remembered once written: kept bytes as they are, others by their digest.
  win::KeptText Remembered() const { return kept.keeper ? kept : win::KeptText{owned, nullptr}; }
};

// The files kept by the SaveScopes under way, each once, by its path without case; and what the save
// was told of the disk before it began.
struct Staging {
  int scopes = 0;
  std::vector<Staged> files;
  std::unordered_map<std::string, size_t> at;
  std::unordered_set<std::string> absent;  // paths without case
  std::string copyFolder;                  // the outermost scope's, a Windows path
  bool freshCopy = false;                  // and not there yet
};

Staging& Kept() {
  static Staging staging;
  return staging;
}

std::string FolderOfNative(const std::string& native) {
  size_t slash = native.find_last_of('/');
  return slash == 0 || slash == std::string::npos ? "/" : native.substr(0, slash);
}

// Writes the files as one: see SaveScope.
std::vector<std::string> WriteTogether(const std::vector<Staged>& files, const Staging& told) {
  // Each folder is read once to find the names in it, and once more under the lock.
  win::FolderListingScope listings;
  win::SweepScope sweeps;
  // Once the folders are locked, a signal to end waits until the save has ended, the locks let go too;
  // what no signal handler sees (a kill, the machine going off) during the renames leaves their list,
  // which the next save or open finishes.
  std::optional<win::HeldSignals> held;
  // The folders stay locked until every temporary file left is removed.
  std::optional<win::FolderLocks> locks;
  // Each folder's list of the temporary files goes once they are renamed or removed.
  std::vector<std::unique_ptr<win::TemporariesRecord>> records;
  std::vector<std::unique_ptr<win::PendingFile>> pending;
  std::vector<std::string> folders, locked;
  std::string copyFolder;
  if (!told.copyFolder.empty())
    copyFolder = Naming(told.copyFolder, [&] { return win::LinuxPath(told.copyFolder); });
  // A copy into a folder not there yet is written whole in a hidden folder beside it, then put in place
  // in one step: no other program sees it half written, and its files need no rename each. No other
  // saver can be in it, so it needs no lock.
  std::optional<win::FreshFolder> fresh;
  if (!copyFolder.empty() && told.freshCopy)
    Naming(told.copyFolder, [&] { fresh.emplace(copyFolder, told.copyFolder); });
  std::vector<bool> inFresh;
  std::vector<int> at;  // the descriptor of each file's folder
  for (const auto& file : files) {
    std::string native = Naming(file.path, [&] { return win::LinuxPath(file.path); });
    // A file of a copy never goes through a link; one read or written here goes through the person's.
    const bool inCopy =
        !copyFolder.empty() && native.compare(0, copyFolder.size() + 1, copyFolder + "/") == 0;
    const bool own = !inCopy && Known().count(vb::LCase(file.path)) != 0;
    inFresh.push_back(inCopy && fresh.has_value());
    if (inFresh.back()) native = fresh->Path() + native.substr(copyFolder.size());
    pending.push_back(std::make_unique<win::PendingFile>(
        std::move(native), file.Bytes(), file.path,
        win::WriteWay{.followLinks = own, .keepSame = true, .direct = inFresh.back()}));
    folders.push_back(FolderOfNative(pending.back()->Target()));
    at.push_back(inFresh.back() ? Naming(file.path, [&] { return fresh->Folder(folders.back()); }) : -1);
    if (!inFresh.back()) locked.push_back(folders.back());
  }
  locks.emplace(locked, copyFolder);
  held.emplace();
  // A save another program was stopped in is finished first: the files are then as it left them.
  for (const auto& folder : locked)
    win::FinishStoppedSave(locks->Descriptor(folder), win::WindowsPath(folder));
  // And what a save killed before its renames listed goes, though the folder cannot be read.
  for (const auto& folder : std::set<std::string>(locked.begin(), locked.end()))
    win::SweepRecordedTemporaries(locks->Descriptor(folder));
  // What other programs did before the lock was taken is read anew.
  win::ForgetListings();
  // Every file is checked before any is written: one that changed since it was read here means this
  // save was made from what is no longer so, though the bytes it would write be those on disk; one made
  // where none was when the save looked, that another program's is there now.
  for (const auto& file : files) CheckUnchangedOnDisk(file.path);
  // The files of a fresh copy are looked for once, as its folder is put in place.
  for (size_t i = 0; i < files.size(); ++i) {
    const auto& file = files[i];
    if (!inFresh[i] && told.absent.count(vb::LCase(file.path)) && win::EntryExists(file.path))
      vb::Raise(
          vb::errPathFileAccess, "ide",
          file.path + ": another program made this file since the save looked for it; it is not replaced");
  }
  for (size_t i = 0; i < files.size(); ++i) {
    if (at[i] < 0) at[i] = locks->Descriptor(folders[i]);
    Naming(files[i].path, [&] { pending[i]->Prepare(at[i]); });
  }
  // The temporary files to be written are listed in their folders first, each folder's once.
  {
    std::map<int, std::vector<std::string>> temporaries;
    std::map<int, std::string> shown;
    for (size_t i = 0; i < files.size(); ++i) {
      if (inFresh[i] || pending[i]->Unchanged()) continue;
      temporaries[at[i]].push_back(pending[i]->PlannedTemporaryName());
      shown.emplace(at[i], folders[i]);
    }
    for (const auto& [folder, names] : temporaries)
      records.push_back(
          std::make_unique<win::TemporariesRecord>(folder, names, win::WindowsPath(shown.at(folder))));
  }
  win::PendingFile::WriteTogether(pending);
  for (size_t i = 0; i < files.size(); ++i) Naming(files[i].path, [&] { pending[i]->Write(); });
  if (!files.empty()) Naming(files.front().path, [&] { win::PendingFile::FlushTogether(pending); });
  // A saver stopped for long while it wrote may have lost its folder to another meanwhile.
  locks->CheckStillHeld();
  std::vector<size_t> renames;
  for (size_t i = 0; i < files.size(); ++i)
    if (!pending[i]->Unchanged() && !inFresh[i]) renames.push_back(i);
  auto list = [](const std::vector<std::string>& paths) { return vb::Join(paths, ", "); };
  std::vector<std::string> written;
  std::vector<std::unique_ptr<win::SaveJournal>> journals;
  if (renames.size() > 1) {
    std::map<int, std::vector<std::pair<std::string, std::string>>> byFolder;
    std::map<int, std::string> shown;
    for (size_t i : renames) {
      byFolder[at[i]].emplace_back(pending[i]->TemporaryFileName(), pending[i]->Name());
      shown.emplace(at[i], folders[i]);
    }
    for (const auto& [folder, renamed] : byFolder)
      journals.push_back(
          std::make_unique<win::SaveJournal>(folder, renamed, win::WindowsPath(shown.at(folder))));
  }
  for (size_t r = 0; r < renames.size(); ++r) {
    const size_t i = renames[r];
    try {
      pending[i]->Commit();
    } catch (const vb::Error& e) {
      std::vector<std::string> left;
      for (size_t j = r; j < renames.size(); ++j) left.push_back(files[renames[j]].path);
      vb::TryCall([&] { locks->Sync(); });
      vb::Raise(
          e.Number(), "ide",
          files[i].path + ": " + e.Description() + "; " +
              (written.empty() ? std::string("no file was replaced") : "replaced already: " + list(written)) +
              "; not replaced: " + list(left));
    }
    if (auto version = pending[i]->Placed()) RememberRead(files[i].path, *version, files[i].Remembered());
    written.push_back(files[i].path);
  }
  if (fresh) {
    Naming(told.copyFolder, [&] { fresh->Place(); });
    win::ForgetListings();
    for (size_t i = 0; i < files.size(); ++i) {
      if (!inFresh[i]) continue;
      pending[i]->Commit();
      if (auto version = pending[i]->Placed()) RememberRead(files[i].path, *version, files[i].Remembered());
      written.push_back(files[i].path);
    }
  }
  // The renames are on disk too; until they are, the save has not ended.
  try {
    locks->Sync();
  } catch (const vb::Error& e) {
    vb::Raise(e.Number(), "ide", e.Description() + "; replaced already: " + list(written));
  }
  return written;
}

}  // namespace

namespace {

void Stage(Staged file) {
  Staging& staging = Kept();
  if (staging.scopes == 0) {
    WriteTogether({std::move(file)}, staging);
    return;
  }
  // Written again within the scope: the last bytes count.
  auto [at, added] = staging.at.try_emplace(vb::LCase(file.path), staging.files.size());
  if (added)
    staging.files.push_back(std::move(file));
  else
    staging.files[at->second] = std::move(file);
}

}  // namespace

void WriteProjectFile(std::string_view path, std::string bytes) {
  Stage({std::string(path), std::move(bytes), {}});
}

void WriteProjectFile(std::string_view path, win::KeptText bytes) {
  Stage({std::string(path), {}, std::move(bytes)});
}

void FinishStoppedSaves(const std::vector<std::string>& files) {
  std::unordered_set<std::string> looked;
  for (const auto& file : files) {
    const size_t slash = file.find_last_of('\\');
    if (slash == std::string::npos || !looked.insert(vb::LCase(file.substr(0, slash + 1))).second) continue;
    std::string folder;
    if (!vb::TryCall([&] { folder = FolderOfNative(win::LinuxPath(file)); }).first) continue;
    const int at = open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (at < 0) continue;
    const bool stopped = win::HasStoppedSave(at), killed = win::HasTemporariesOfWriterGone(at);
    close(at);
    if (stopped) {
      win::FolderLocks locks({folder});
      win::FinishStoppedSave(locks.Descriptor(folder), win::WindowsPath(folder));
      win::SweepRecordedTemporaries(locks.Descriptor(folder));
    } else if (killed) {
      // Only tidying: a folder this user cannot lock opens all the same.
      vb::TryCall([&] {
        win::FolderLocks locks({folder});
        win::SweepRecordedTemporaries(locks.Descriptor(folder));
      });
    }
  }
}

void ExpectNoFile(std::string_view path) {
  Kept().absent.insert(vb::LCase(path));
}

SaveScope::SaveScope(std::string_view copyFolder, bool freshCopy) {
  if (Kept().scopes++ == 0) {
    Kept().copyFolder = copyFolder;
    Kept().freshCopy = freshCopy;
  }
}

SaveScope::~SaveScope() {
  if (--Kept().scopes == 0) Kept() = Staging{};
}

std::vector<std::string> SaveScope::Commit() {
  Staging& staging = Kept();
  if (staging.scopes > 1) return {};
  std::vector<Staged> files = std::move(staging.files);
  staging.files.clear();
  staging.at.clear();
  return WriteTogether(files, staging);
}

void CopyProjectFile(std::string_view from, std::string_view to) {
  // Any size: a related document or a side file is copied, never read as text.
  std::string bytes = Naming(from, [&] { return win::ReadWholeFile(from); });
  WriteProjectFile(to, std::move(bytes));
}

void CheckAnsiText(std::string_view bytes, std::string_view path) {
  const char* kind = nullptr;
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
    kind = "UTF-8 text (it starts with a byte-order mark)";
  else if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF")
    kind = "UTF-16 text (it starts with a byte-order mark)";
  else if (bytes.size() >= 2 && (bytes[0] == '\0' || bytes[1] == '\0'))
    kind = "UTF-16 text (every other byte is zero)";
  if (kind) FileError(path, 1, std::string("the file is ") + kind + "; VB6 files are ANSI text");
}

}  // namespace ide
