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
    // Every journal of the save names its projects: each is read once.
    std::set<std::string> read;
    for (size_t f = 0; f < save.size(); ++f) {
      if (!save[f].journal) continue;
      for (const auto& project : save[f].journal->projects) {
        // Only a project or group file is read for the names it gives.
        if (!IsProjectOrGroupFile(project)) continue;
        const std::string path = win::JoinLinuxPath(folderPaths[f], project);
        if (!read.insert(path).second) continue;
        const std::string shown = Shown(win::LinuxFolderOf(path)) + vb::FromUtf8(win::LinuxNameOf(path));
        std::string bytes;
        if (vb::TryCall([&] { bytes = win::ReadLinuxFile(path, kMaxProjectFileBytes); }).first)
          Add(shown, bytes);
        // And as it was to be written: the temporary file the save renames to its name.
        for (size_t g = 0; g < save.size(); ++g)
          if (save[g].journal && folderPaths[g] == win::LinuxFolderOf(path))
            for (const auto& rename : save[g].journal->renames)
              if (rename.name == win::LinuxNameOf(path) &&
                  win::IsTemporaryOf(rename.temporary, rename.name) &&
                  vb::TryCall([&] {
                    bytes = win::ReadLinuxFile(folderPaths[g] + "/" + rename.temporary, kMaxProjectFileBytes);
                  }).first)
                Add(shown, bytes);
      }
    }
  }
  // Whether a save of the journal's projects writes the name in the folder. A journal whose projects
  // cannot be read (of the older shape, or the project file gone since) is held to the kinds of file a
  // save writes.
  bool Holds(const FolderId& folder, const std::string& name) const {
    if (files_.empty()) return IsSavedKind(vb::FromUtf8(name));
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
};

// Whether the folder holds a journal of the save named.
bool OfSave(const std::string& folder, const std::string& save) {
  const int fd = open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const win::FoundJournal there = win::ReadJournal(fd);
  close(fd);
  return there.journal && there.journal->save == save;
}

void TellAll(const std::string& what, const std::vector<std::string>& files) {
  if (!files.empty()) TellSaveNotice(what + vb::Join(files, ", "));
}

// Finishes or undoes the stopped save whose journal the locked folder `at` holds, with the other folders
// it names; each folder finished is noted in `done`. Returns what cannot be finished now.
std::vector<std::string> FinishSave(const Locked& at, const win::FoundJournal& found,
                                    const std::map<FolderId, Locked>& locked, std::set<FolderId>& done) {
  std::vector<win::StoppedFolder> save;
  std::vector<std::string> paths;
  const std::string base = win::PathOfFolder(at.fd);
  if (!found.journal) {
    save.push_back({at.fd, Shown(at.path), std::nullopt, found.why, {}});
    paths.push_back(base);
  }
  // Its own folder first, whatever it lists.
  std::vector<std::string> folders = {"."};
  if (found.journal)
    folders.insert(folders.end(), found.journal->folders.begin(), found.journal->folders.end());
  for (const auto& folder : found.journal ? folders : std::vector<std::string>()) {
    const std::string path = win::JoinLinuxPath(base, folder);
    const int fd = openat(at.fd, folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    const auto id = fd >= 0 ? IdOf(fd) : std::nullopt;
    const int err = errno;
    if (fd >= 0) close(fd);
    const auto it = id ? locked.find(*id) : locked.end();
    if (it == locked.end()) {
      // A folder holding no journal of this save was left unlocked: for this save, it holds none.
      const bool none = id && !OfSave(path, found.journal->save);
      save.push_back({-1,
                      Shown(path),
                      std::nullopt,
                      none ? std::string()
                      : id ? "a save stopped there while this one locked its folders: try again"
                           : std::string("the folder cannot be opened: ") + std::strerror(err),
                      {}});
      paths.push_back(path);
      continue;
    }
    if (done.count(*id)) continue;
    win::FoundJournal there = it->second.fd == at.fd ? found : win::ReadJournal(it->second.fd);
    // Another save's journal is finished as that save, in its turn: for this one, none is there.
    if (there.journal && there.journal->save != found.journal->save)
      there.journal.reset();
    else
      done.insert(*id);
    save.push_back({it->second.fd,
                    Shown(it->second.path),
                    std::move(there.journal),
                    there.passedOver ? std::string() : there.why,
                    {}});
    paths.push_back(win::PathOfFolder(it->second.fd));
  }
  // Each name a journal renames to must be one a save of its projects writes.
  const Writes writes(save, paths);
  for (auto& folder : save)
    if (folder.folder >= 0)
      if (const auto id = IdOf(folder.folder))
        folder.writes = [&writes, id = *id](const std::string& name) { return writes.Holds(id, name); };
  const win::FinishedSave finished = win::FinishStoppedSave(save);
  TellAll("finished a save stopped part-way: ", finished.renamed);
  TellAll("a save stopped part-way was not finished over these files, its text for each kept beside it: ",
          finished.keptBeside);
  TellAll("a save's journal names what no save of its project writes, passed over: ", finished.passedOver);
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
    // A folder a journal names is locked only when it holds a journal of the same save: a journal is
    // anyone's to write, and locking makes a file in the folder.
    if (const auto there = win::ReadJournal(fd); there.journal) {
      const std::string base = win::PathOfFolder(fd);
      for (const auto& other : there.journal->folders)
        if (const std::string path = win::JoinLinuxPath(base, other);
            path == base || OfSave(path, there.journal->save))
          found.push_back(path);
    }
    close(fd);
  }
  return found;
}

std::vector<std::string> TidyFolders(const win::FolderLocks& locks, const std::vector<std::string>& folders,
                                     const std::map<std::string, std::vector<std::string>>& names) {
  std::map<FolderId, Locked> locked;
  for (const auto& folder : folders)
    if (const int fd = locks.Descriptor(folder); const auto id = IdOf(fd))
      locked.try_emplace(*id, Locked{fd, folder});
  std::vector<std::string> waiting;
  std::set<FolderId> done;
  for (const auto& [id, at] : locked) {
    if (done.count(id)) continue;
    const win::FoundJournal found = win::ReadJournal(at.fd);
    if (found.passedOver)
      TellSaveNotice(Shown(at.path) + win::kJournalFile + ": passed over (" + found.why + ")");
    if (!found.journal && (found.passedOver || found.why.empty())) continue;
    for (auto& file : FinishSave(at, found, locked, done)) waiting.push_back(std::move(file));
  }
  for (const auto& [id, at] : locked) {
    const auto named = names.find(at.path);
    for (const auto& [list, why] :
         win::Sweep(at.fd, named == names.end() ? std::vector<std::string>() : named->second, true))
      TellSaveNotice(Shown(at.path) + list + ": passed over (" + why + ")");
  }
  return waiting;
}

namespace {

// Whether the folder (a descriptor) holds what only a locked tidy may act on: a journal, this machine's
// list of a writer gone, a lock file of one or of no one, or a writer mark of one.
bool Untidy(int folder) {
  // What is at the journal's name and no journal (a FIFO) is the next save's to replace.
  if (win::SaveFileThere(folder, win::kJournalFile)) return true;
  if (const auto listed = win::ReadTemporariesList(folder, win::TemporariesListName(), nullptr);
      listed && (listed->writer.pid == 0 || listed->writer.Gone()))
    return true;
  // A lock file that names no one was left by a save killed as it made it.
  if (const auto mark = win::ReadSaveFile(folder, win::kLockFile, nullptr);
      mark && (win::Writer::Of(*mark).pid == 0 || win::Writer::Of(*mark).Gone()))
    return true;
  const auto mark = win::ReadSaveFile(folder, win::kWriterFile, nullptr);
  return mark && win::Writer::Of(*mark).Gone();
}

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
    const bool untidy = !(Opening().scopes > 0 && id && Opening().folders.count(*id)) && Untidy(at);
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
