#include "platform/ide/stopped_saves.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <set>
#include <utility>

#include "platform/ide/module_file.h"
#include "platform/ide/project_file.h"
#include "platform/ide/project_io.h"
#include "platform/ide/project_paths.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"
#include "platform/win/folder_locks.h"
#include "platform/win/paths.h"
#include "platform/win/save_files.h"
#include "platform/win/save_journal.h"
#include "platform/win/temporaries.h"

namespace ide {

namespace {

std::function<void(const std::string&)>& Observer() {
  static std::function<void(const std::string&)> observer;
  return observer;
}

// A folder by what it is, whatever path leads to it.
using FolderId = std::pair<dev_t, ino_t>;

std::optional<FolderId> IdOf(int fd) {
  struct stat st {};
  if (fstat(fd, &st) != 0) return std::nullopt;
  return FolderId{st.st_dev, st.st_ino};
}

std::string Shown(const std::string& linuxFolder) {
  std::string shown;
  if (!vb::TryCall([&] { shown = win::WindowsPath(linuxFolder); }).first) shown = vb::FromUtf8(linuxFolder);
  return shown.ends_with('\\') ? shown : shown + "\\";
}

// A locked folder: its descriptor and its path as given.
struct Locked {
  int fd;
  std::string path;
};

// The files a save of the journal's projects writes, by folder and name without case: those the
// project and group files name, as on disk and as the save would have written them. Empty when the
// journal names no project (one of an older shape, or of a save of files alone).
class Writes {
 public:
  Writes(const std::vector<win::StoppedFolder>& save, const std::vector<std::string>& folderPaths) {
    // The temporary file each name of the save waits in, by its path.
    std::map<std::string, std::string> waiting;
    for (size_t f = 0; f < save.size(); ++f)
      if (save[f].journal)
        for (const auto& rename : save[f].journal->renames)
          if (win::IsTemporaryOf(rename.temporary, rename.name))
            waiting.try_emplace(folderPaths[f] + "/" + rename.name, folderPaths[f] + "/" + rename.temporary);
    // Every journal of the save names its projects: each is read once, as much as the budget lets.
    std::set<std::string> read;
    for (size_t f = 0; f < save.size(); ++f) {
      if (!save[f].journal) continue;
      for (const auto& project : save[f].journal->projects) {
        // Only a project or group file is read for the names it gives.
        if (!IsProjectOrGroupFile(project)) continue;
        const std::string path = win::JoinLinuxPath(folderPaths[f], project);
        if (!read.insert(path).second) continue;
        const std::string shown = Shown(win::LinuxFolderOf(path)) + vb::FromUtf8(win::LinuxNameOf(path));
        // As it is on disk, and as it was to be written: the temporary file the save renames to its name.
        const auto temporary = waiting.find(path);
        for (const std::string& file :
             {path, temporary == waiting.end() ? std::string() : temporary->second}) {
          struct stat st {};
          if (file.empty() || stat(file.c_str(), &st) != 0) continue;
          if (!win::ReadBudget::Take(static_cast<uint64_t>(st.st_size))) {
            passedOver_.push_back(shown);
            break;
          }
          std::string bytes;
          if (vb::TryCall([&] { bytes = win::ReadLinuxFile(file, kMaxProjectFileBytes); }).first)
            Add(shown, bytes);
        }
      }
    }
  }
  // The project files not read, past the budget.
  const std::vector<std::string>& PassedOver() const noexcept { return passedOver_; }
  // Whether a save of the journal's projects writes the name in the folder. A journal whose projects
  // cannot all be read (of the older shape, the project file gone since, past the budget) is held to the
  // kinds of file a save writes.
  bool Holds(const FolderId& folder, const std::string& name) const {
    if (files_.empty() || !passedOver_.empty()) return IsSavedKind(vb::FromUtf8(name));
    return files_.count({folder, vb::LCase(vb::FromUtf8(name))}) != 0;
  }

 private:
  void Add(const std::string& project, std::string_view bytes) {
    for (const auto& file : FilesNamedBy(project, bytes)) {
      const std::string folder = FolderOf(file);
      const auto inserted = folders_.try_emplace(folder);
      const auto at = inserted.first;
      if (inserted.second)
        vb::TryCall([&] {
          const int fd = open(win::LinuxPath(folder).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
          if (fd < 0) return;
          at->second = IdOf(fd);
          close(fd);
        });
      if (at->second) files_.insert({*at->second, vb::LCase(FileNameOf(file))});
    }
  }

  static bool IsSavedKind(std::string_view name) {
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return false;
    const std::string_view extension = name.substr(dot + 1);
    if (IsProjectOrGroupFile(name)) return true;
    for (const auto type :
         {vbext_ct_StdModule, vbext_ct_ClassModule, vbext_ct_VBForm, vbext_ct_PropPage, vbext_ct_UserControl,
          vbext_ct_DocObject, vbext_ct_ActiveXDesigner, vbext_ct_ResFile})
      if (vb::TextEquals(extension, ExtensionOf(type)) ||
          (!SideExtensionOf(type).empty() && vb::TextEquals(extension, SideExtensionOf(type))))
        return true;
    return false;
  }

  std::map<std::string, std::optional<FolderId>> folders_;
  std::set<std::pair<FolderId, std::string>> files_;
  std::vector<std::string> passedOver_;
};

// A folder a journal names, looked up from the journal's own folder.
struct Named {
  std::string path;  // a Linux path
  std::optional<FolderId> id;
  int error = 0;  // why it cannot be opened
};

// Each folder once: names of one folder (links to it, "a" and "./a") are one, so that a journal cannot
// have another folder's journal read over and over.
std::vector<Named> FoldersNamed(int folder, const std::string& base, const win::Journal& journal) {
  std::vector<Named> named;
  std::set<FolderId> ids;
  for (const auto& relative : journal.folders) {
    Named one{win::JoinLinuxPath(base, relative), std::nullopt, 0};
    const int fd = openat(folder, relative.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
      one.error = errno;
    } else {
      one.id = IdOf(fd);
      close(fd);
      if (one.id && !ids.insert(*one.id).second) continue;
    }
    named.push_back(std::move(one));
  }
  return named;
}

std::set<FolderId> IdsOf(const std::vector<Named>& named) {
  std::set<FolderId> ids;
  for (const auto& folder : named)
    if (folder.id) ids.insert(*folder.id);
  return ids;
}

// Whether the journal `there`, found in the folder `folder`, is one of the save of `journal` that names
// the folder `from` back: the same save and owner. Anyone may write a journal naming any folder; only one
// that names the other back is of its save.
bool NamesBack(int folder, const std::string& path, const win::Journal& there, const win::Journal& journal,
               const FolderId& from) {
  return there.save == journal.save && there.owner == journal.owner &&
         IdsOf(FoldersNamed(folder, path, there)).count(from) != 0;
}

// The journal of the save of `journal` in the folder at `path`, naming `from` back; nullopt when the folder
// holds none. `why` tells what keeps one there from being read.
std::optional<win::Journal> JournalOfSave(const std::string& path, const win::Journal& journal,
                                          const FolderId& from, std::string* why = nullptr) {
  const int fd = open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  win::FoundJournal there = win::ReadJournal(fd);
  if (why && !there.passedOver && !there.garbled) *why = there.why;
  if (there.journal && !NamesBack(fd, win::PathOfFolder(fd), *there.journal, journal, from))
    there.journal.reset();
  close(fd);
  return there.journal;
}

void TellAll(const std::string& what, const std::vector<std::string>& files) {
  if (!files.empty()) TellSaveNotice(what + vb::Join(files, ", "));
}

// What the person hears of a stopped save finished, undone or left.
void Tell(const win::FinishedSave& finished) {
  TellAll("finished a save stopped part-way: ", finished.renamed);
  // A save not finished that had nothing left to put in place (it was stopped as it removed its
  // journals, or another folder of it told already) is retired without a word.
  if (!finished.notFinished.empty()) {
    if (!finished.keptBeside.empty())
      TellSaveNotice("a save stopped part-way was not finished, as " + finished.notFinished +
                     "; its text for each file it had not replaced is kept beside it: " +
                     vb::Join(finished.keptBeside, ", "));
  } else
    TellAll("a save stopped part-way was not finished over these files, its text for each kept beside it: ",
            finished.keptBeside);
  TellAll("a save stopped before it replaced any file was undone, its text for these files removed: ",
          finished.undone);
  TellAll("a save's journal names what no save of its project writes, passed over: ", finished.passedOver);
  TellAll("a save's journal names temporary files that are not the save's, passed over: ",
          finished.notTheSaves);
}

// Finishes, undoes or settles the stopped save whose journal the locked folder `at` holds, with the other
// folders of it; each folder it takes in is noted in `done`. Returns what cannot be finished now.
std::vector<std::string> FinishSave(const Locked& at, const win::FoundJournal& found,
                                    const std::map<FolderId, Locked>& locked, std::set<FolderId>& done) {
  const std::string base = win::PathOfFolder(at.fd);
  if (!found.journal) {
    std::string why = found.why;
    if (found.garbled) why += ": if no save of this project was stopped there, remove it";
    return {Shown(at.path) + win::kJournalFile + " (" + why + ")"};
  }
  const win::Journal& journal = *found.journal;
  const auto self = IdOf(at.fd);
  if (!self) return {Shown(at.path) + win::kJournalFile + " (" + std::strerror(errno) + ")"};
  done.insert(*self);
  std::vector<win::StoppedFolder> save{{at.fd, Shown(at.path), journal, {}, {}}};
  std::vector<std::string> paths{base};
  // How whole the save is, and why not: a folder gone outweighs one without a journal of it.
  win::SaveFolders whole = journal.whole ? win::SaveFolders::agree : win::SaveFolders::journalMissing;
  std::string why = journal.whole ? std::string() : Shown(at.path) + win::kJournalFile + " was cut short";
  auto notWhole = [&](win::SaveFolders how, const std::string& because) {
    if (whole == win::SaveFolders::broken || (whole == how && !why.empty())) return;
    whole = how, why = because;
  };
  const std::vector<Named> named = FoldersNamed(at.fd, base, journal);
  const std::set<FolderId> ids = IdsOf(named);
  std::vector<std::string> waiting;
  for (const auto& folder : named) {
    if (folder.id && *folder.id == *self) continue;
    const std::string shown = Shown(folder.path);
    if (!folder.id) {
      notWhole(win::SaveFolders::broken,
               folder.error == ENOENT
                   ? "its folder " + shown + " is gone"
                   : "its folder " + shown + " cannot be opened (" + std::strerror(folder.error) + ")");
      continue;
    }
    if (done.count(*folder.id)) continue;
    const auto it = locked.find(*folder.id);
    if (it == locked.end()) {
      // Left unlocked, it held no journal of this save when the folders were locked.
      std::string unread;
      if (JournalOfSave(folder.path, journal, *self, &unread))
        waiting.push_back(shown + win::kJournalFile +
                          " (a save stopped there while this one locked its folders: try again)");
      else if (!unread.empty())
        waiting.push_back(shown + win::kJournalFile + " (" + unread + ")");
      else
        notWhole(win::SaveFolders::journalMissing, shown + " holds no journal of it");
      continue;
    }
    win::FoundJournal there = win::ReadJournal(it->second.fd);
    if (!there.journal && !there.why.empty() && !there.passedOver && !there.garbled) {
      // Unread, it may be of this save: nothing is finished or undone around it.
      save.push_back({it->second.fd, shown, std::nullopt, there.why, {}});
      paths.push_back(win::PathOfFolder(it->second.fd));
      continue;
    }
    const std::string path = win::PathOfFolder(it->second.fd);
    if (!there.journal || !NamesBack(it->second.fd, path, *there.journal, journal, *self)) {
      notWhole(win::SaveFolders::journalMissing, shown + " holds no journal of it");
      continue;
    }
    // A whole journal that names other folders is of no one save with this one: it is left to be
    // settled as its own.
    if (there.journal->whole && IdsOf(FoldersNamed(it->second.fd, path, *there.journal)) != ids) {
      notWhole(win::SaveFolders::broken,
               "its journals in " + Shown(at.path) + " and " + shown + " name other folders");
      continue;
    }
    if (!there.journal->whole)
      notWhole(win::SaveFolders::journalMissing, shown + win::kJournalFile + " was cut short");
    done.insert(*folder.id);
    save.push_back({it->second.fd, shown, std::move(there.journal), {}, {}});
    paths.push_back(path);
  }
  if (!waiting.empty()) {
    for (const auto& folder : save)
      if (folder.journal)
        for (auto& file : win::WaitingIn(folder.folder, folder.shown, *folder.journal))
          waiting.push_back(std::move(file));
    return waiting;
  }
  // Each name a journal renames to must be one a save of its projects writes.
  const Writes writes(save, paths);
  if (!writes.PassedOver().empty())
    TellSaveNotice("passed over (" + win::ReadBudget::Spent() + "): " + vb::Join(writes.PassedOver(), ", "));
  for (auto& folder : save)
    if (const auto id = IdOf(folder.folder))
      folder.writes = [&writes, id = *id](const std::string& name) { return writes.Holds(id, name); };
  const win::FinishedSave finished = win::FinishStoppedSave(save, whole, why);
  Tell(finished);
  return finished.waiting;
}

}  // namespace

void OnSaveNotice(std::function<void(const std::string&)> observer) {
  Observer() = std::move(observer);
}

void TellSaveNotice(const std::string& text) {
  if (Observer()) Observer()(text);
}

std::vector<std::string> FoldersOfStoppedSaves(const std::vector<std::string>& folders) {
  std::vector<std::string> found;
  for (const auto& folder : folders) {
    const int fd = open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) continue;
    // A folder a journal names is locked only when it holds a journal of the same save naming this one
    // back: a journal is anyone's to write, and locking makes a file in the folder.
    const auto self = IdOf(fd);
    if (const auto there = win::ReadJournal(fd); there.journal && self) {
      const std::string base = win::PathOfFolder(fd);
      found.push_back(base);
      for (const auto& other : FoldersNamed(fd, base, *there.journal))
        if (other.id && *other.id != *self && JournalOfSave(other.path, *there.journal, *self))
          found.push_back(other.path);
    }
    close(fd);
  }
  return found;
}

std::vector<std::string> TidyFolders(const win::FolderLocks& locks, const std::vector<std::string>& folders,
                                     const std::map<std::string, std::vector<std::string>>& names) {
  const win::ReadBudget budget;
  std::map<FolderId, Locked> locked;
  for (const auto& folder : folders)
    if (const int fd = locks.Descriptor(folder); const auto id = IdOf(fd))
      locked.try_emplace(*id, Locked{fd, folder});
  std::vector<std::string> waiting;
  std::set<FolderId> done;
  // What is passed over, each file once, by why: one word for all that one reason passes over.
  std::map<std::string, std::vector<std::string>> passedOver;
  for (const auto& [id, at] : locked) {
    if (done.count(id)) continue;
    const win::FoundJournal found = win::ReadJournal(at.fd);
    if (found.passedOver) passedOver[found.why].push_back(Shown(at.path) + win::kJournalFile);
    if (!found.journal && (found.passedOver || found.why.empty())) continue;
    for (auto& file : FinishSave(at, found, locked, done)) waiting.push_back(std::move(file));
  }
  for (const auto& [id, at] : locked) {
    const auto named = names.find(at.path);
    for (const auto& [list, why] :
         win::Sweep(at.fd, named == names.end() ? std::vector<std::string>() : named->second, true))
      passedOver[why].push_back(Shown(at.path) + vb::FromUtf8(list));
  }
  for (const auto& [why, files] : passedOver)
    TellSaveNotice("passed over (" + why + "): " + vb::Join(files, ", "));
  return waiting;
}

namespace {

// The files whose newer text a journal in the folder (a descriptor) says waits in a temporary file.
std::vector<std::string> Waiting(int folder, const std::string& shown) {
  const win::FoundJournal found = win::ReadJournal(folder);
  if (!found.journal) return {shown + win::kJournalFile + (found.why.empty() ? "" : " (" + found.why + ")")};
  return win::WaitingIn(folder, shown, *found.journal);
}

}  // namespace

namespace {

// The folders tidied while a TidyScope lives.
struct Tidied {
  int scopes = 0;
  std::set<FolderId> folders;
};

Tidied& Opening() {
  static Tidied tidied;
  return tidied;
}

}  // namespace

TidyScope::TidyScope() {
  ++Opening().scopes;
}

TidyScope::~TidyScope() {
  if (--Opening().scopes == 0) Opening().folders.clear();
}

void FinishStoppedSaves(const std::vector<std::string>& files) {
  // The names in each folder, each folder looked up once; the sweep compares names without case.
  std::map<std::string, std::vector<std::string>> byWindowsFolder, byFolder;
  for (const auto& file : files) {
    auto [folder, name] = win::SplitLast(file);
    byWindowsFolder[folder].push_back(vb::ToUtf8(name));
  }
  for (const auto& folder : byWindowsFolder)
    vb::TryCall([&] {
      auto& named = byFolder[win::LinuxFolderPath(folder.first)];
      named.insert(named.end(), folder.second.begin(), folder.second.end());
    });
  for (const auto& entry : byFolder) {
    const std::string& folder = entry.first;
    const std::vector<std::string>& names = entry.second;
    const int at = open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (at < 0) continue;
    const auto id = IdOf(at);
    const bool untidy =
        !(Opening().scopes > 0 && id && Opening().folders.count(*id)) && win::FindLeftovers(at).Any();
    std::vector<std::string> waiting;
    if (untidy) {
      std::vector<std::string> lockSet = FoldersOfStoppedSaves({folder});
      lockSet.push_back(folder);
      if (Opening().scopes > 0)
        for (const auto& tidied : lockSet)
          if (const int fd = open(tidied.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC); fd >= 0) {
            if (const auto seen = IdOf(fd)) Opening().folders.insert(*seen);
            close(fd);
          }
      const bool tidied = vb::TryCall([&] {
                            const win::FolderLocks locks(lockSet);
                            waiting = TidyFolders(locks, lockSet, {{folder, names}});
                          }).first;
      // Only tidying: a folder this user cannot lock opens all the same, and says what waits there.
      if (!tidied && win::SaveFileThere(at, win::kJournalFile)) waiting = Waiting(at, Shown(folder));
    }
    close(at);
    if (!waiting.empty())
      TellSaveNotice("a save stopped part-way cannot be finished now: " + vb::Join(waiting, ", ") +
                     "; the project is opened as it is on disk, and a save there is refused until it is "
                     "finished");
  }
}

}  // namespace ide
