#include "platform/ide/project_save.h"

#include <unistd.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include "platform/ide/file_error.h"
#include "platform/ide/project_file.h"
#include "platform/ide/project_io.h"
#include "platform/ide/project_paths.h"
#include "platform/ide/stopped_saves.h"
#include "platform/ui/describe.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"
#include "platform/win/folder_locks.h"
#include "platform/win/fresh_folder.h"
#include "platform/win/held_signals.h"
#include "platform/win/paths.h"
#include "platform/win/save_journal.h"
#include "platform/win/temporaries.h"

namespace ide {

namespace {

std::string List(const std::vector<std::string>& paths) {
  return vb::Join(paths, ", ");
}

// One save, step by step. The members are declared in the order they must go in: the journals first,
// once every rename is made or said to have failed, then the temporary files left, the lists of them,
// and only then the locks and the held signals.
class Save {
 public:
  Save(const std::vector<StagedFile>& files, const SaveTold& told) : files_(files), told_(told) {}

  std::vector<std::string> Run() {
    Plan();
    Lock();
    Tidy();
    Check();
    WriteTemporaries();
    Journal();
    Rename();
    Place();
    Sync();
    TellOwnersLost();
    return written_;
  }

 private:
  // Each file's pending write, its folder, and the fresh copy's hidden folder.
  void Plan() {
    if (!told_.copyFolder.empty())
      copyFolder_ = Naming(told_.copyFolder, [&] { return win::LinuxPath(told_.copyFolder); });
    // A copy into a folder not there yet is written whole in a hidden folder beside it, then put in place
    // in one step: no other program sees it half written, and its files need no rename each. No other
    // saver can be in it, so it needs no lock.
    if (!copyFolder_.empty() && told_.freshCopy)
      Naming(told_.copyFolder, [&] { fresh_.emplace(copyFolder_, told_.copyFolder); });
    for (const auto& file : files_) {
      std::string native = Naming(file.path, [&] { return win::LinuxPath(file.path); });
      // A file of a copy never goes through a link; one read or written here goes through the person's.
      const bool inCopy =
          !copyFolder_.empty() && native.compare(0, copyFolder_.size() + 1, copyFolder_ + "/") == 0;
      const bool own = !inCopy && ReadHere(file.path);
      inFresh_.push_back(inCopy && fresh_.has_value());
      if (inFresh_.back()) native = fresh_->Path() + native.substr(copyFolder_.size());
      pending_.push_back(std::make_unique<win::PendingFile>(
          std::move(native), file.Bytes(), file.path,
          win::WriteWay{.followLinks = own, .keepSame = true, .direct = inFresh_.back()}));
      folders_.push_back(win::LinuxFolderOf(pending_.back()->Target()));
      at_.push_back(inFresh_.back() ? Naming(file.path, [&] { return fresh_->Folder(folders_.back()); })
                                    : -1);
      if (!inFresh_.back()) locked_.push_back(folders_.back());
    }
  }

  // The folders, with those a save stopped in them also renamed in, to be finished as one.
  void Lock() {
    const std::set<std::string> distinct(locked_.begin(), locked_.end());
    locked_.assign(distinct.begin(), distinct.end());
    for (auto& folder : FoldersOfStoppedSaves(locked_)) locked_.push_back(std::move(folder));
    locks_.emplace(locked_, copyFolder_);
  }

  // A save another program was stopped in is finished first, the files then as it left them, and what
  // killed saves left of the projects' files goes. One that cannot be finished stops this save: its
  // renames would be made over what this one writes.
  void Tidy() {
    if (!locked_.empty()) {  // a copy into a new folder locks none
      if (auto waiting = TidyFolders(*locks_, locked_, SweptNames()); !waiting.empty())
        vb::Raise(vb::errPathFileAccess, "ide",
                  "a save stopped part-way cannot be finished now: " + ui::OnOneLine(List(waiting)) +
                      ": nothing saved");
    }
    // What other programs did before the lock was taken is read anew.
    win::ForgetListings();
  }

  // By locked folder, the names the sweep looks for there: those of the files saved, and of every file
  // the projects saved name. Each folder is looked up once, the names are compared without case.
  std::map<std::string, std::vector<std::string>> SweptNames() const {
    std::map<std::string, std::vector<std::string>> names;
    for (size_t i = 0; i < files_.size(); ++i)
      if (!inFresh_[i]) names[folders_[i]].push_back(pending_[i]->Name());
    std::map<std::string, std::vector<std::string>*> folders;  // by Windows path, "Z:\p\"
    for (const auto& file : files_)
      if (IsProjectOrGroupFile(file.path))
        for (const auto& named : FilesNamedBy(file.path, file.Bytes())) {
          auto [at, added] = folders.try_emplace(FolderOf(named), nullptr);
          if (added)
            vb::TryCall([&, &at = at] {
              const auto folder = names.find(win::LinuxFolderPath(at->first));
              if (folder != names.end()) at->second = &folder->second;
            });
          if (at->second) at->second->push_back(vb::ToUtf8(FileNameOf(named)));
        }
    return names;
  }

  // Every file is checked before any is written: one that changed since it was read here means this save
  // was made from what is no longer so, though the bytes it would write be those on disk; one made where
  // none was when the save looked, that another program's is there now.
  void Check() {
    for (const auto& file : files_) CheckUnchangedOnDisk(file.path);
    // The files of a fresh copy are looked for once, as its folder is put in place.
    for (size_t i = 0; i < files_.size(); ++i) {
      const auto& file = files_[i];
      if (!inFresh_[i] && told_.absent.count(vb::LCase(file.path)) && win::EntryExists(file.path))
        vb::Raise(
            vb::errPathFileAccess, "ide",
            file.path + ": another program made this file since the save looked for it; it is not replaced");
    }
    for (size_t i = 0; i < files_.size(); ++i) {
      if (at_[i] < 0) at_[i] = locks_->Descriptor(folders_[i]);
      Naming(files_[i].path, [&] { pending_[i]->Prepare(at_[i]); });
    }
    for (size_t i = 0; i < files_.size(); ++i)
      if (!pending_[i]->Unchanged() && !inFresh_[i]) renames_.push_back(i);
    // Renames that need a journal need what it says of each file.
    if (renames_.size() >= 2)
      for (size_t i : renames_) pending_[i]->Describe();
  }

  // Each folder's temporary files are listed there first, then written and forced to disk. From here on a
  // signal to end waits until the save has ended, the locks let go too: what came before (finishing a
  // save stopped there, the checks) may take long, and is left as it was by a signal. What no signal
  // handler sees (a kill, the machine going off) during the renames leaves their journals, which the next
  // save or open finishes.
  void WriteTemporaries() {
    held_.emplace();
    std::map<int, std::vector<std::string>> temporaries;
    std::map<int, std::string> shown;
    for (size_t i : renames_) {
      temporaries[at_[i]].push_back(pending_[i]->PlannedTemporaryName());
      shown.emplace(at_[i], folders_[i]);
    }
    for (const auto& [folder, names] : temporaries)
      lists_.push_back(
          std::make_unique<win::TemporariesList>(folder, names, win::WindowsPath(shown.at(folder))));
    win::PendingFile::WriteTogether(pending_);
    for (size_t i = 0; i < files_.size(); ++i) Naming(files_[i].path, [&] { pending_[i]->Write(); });
    if (!files_.empty()) Naming(files_.front().path, [&] { win::PendingFile::FlushTogether(pending_); });
    // A saver stopped for long while it wrote may have lost its folder to another meanwhile.
    locks_->CheckStillHeld();
  }

  // Before the first rename, each folder renamed in gets the journal of the save's renames there, which
  // names the save, every folder of it and the project files it saves, and the version of each file it
  // replaces as it is now.
  void Journal() {
    if (renames_.size() < 2) return;
    std::map<int, std::vector<size_t>> byFolder;
    for (size_t i : renames_) byFolder[at_[i]].push_back(i);
    std::map<int, std::string> paths;
    for (const auto& [folder, renamed] : byFolder) paths[folder] = win::PathOfFolder(folder);
    std::vector<std::string> projects;
    for (size_t i = 0; i < files_.size(); ++i)
      if (IsProjectOrGroupFile(files_[i].path) && !inFresh_[i])
        projects.push_back(win::PathOfFolder(at_[i]) + "/" + pending_[i]->Name());
    const std::string save = win::NewSaveName();
    for (const auto& [folder, renamed] : byFolder) {
      win::Journal journal;
      journal.writer = win::Writer::Me();
      journal.save = save;
      const std::string& here = paths.at(folder);
      for (const auto& [other, path] : paths) journal.folders.push_back(win::RelativeLinuxPath(here, path));
      for (const auto& project : projects) {
        const std::string way = win::RelativeLinuxPath(here, win::LinuxFolderOf(project));
        journal.projects.push_back((way == "." ? "" : way + "/") + win::LinuxNameOf(project));
      }
      for (size_t i : renamed)
        journal.renames.push_back({pending_[i]->TemporaryFileName(), pending_[i]->Name(),
                                   pending_[i]->Replaced(), pending_[i]->Written()});
      journals_.push_back(
          std::make_unique<win::SaveJournal>(folder, journal, win::WindowsPath(folders_[renamed.front()])));
    }
  }

  // Whether the file has the temporary file's place: another saver that took the folder over while this
  // one was stopped finished the renames from its journal.
  bool Landed(size_t i) const {
    const auto& written = pending_[i]->Written();
    return written && written->At(at_[i], pending_[i]->Name(), true) &&
           !win::VersionAt(at_[i], pending_[i]->TemporaryFileName());
  }

  void Renamed(size_t i) {
    if (auto version = pending_[i]->Placed()) RememberRead(files_[i].path, *version, files_[i].Remembered());
    written_.push_back(files_[i].path);
  }

  void Rename() {
    for (size_t r = 0; r < renames_.size(); ++r) {
      const size_t i = renames_[r];
      try {
        pending_[i]->Commit();
      } catch (const vb::Error& e) {
        std::vector<std::string> left, landed;
        for (size_t j = r; j < renames_.size(); ++j)
          (Landed(renames_[j]) ? landed : left).push_back(files_[renames_[j]].path);
        if (left.empty()) {
          TellSaveNotice(
              "this save was stopped while another program took its folder over, which finished its "
              "renames: " +
              List(landed));
          for (size_t j = r; j < renames_.size(); ++j) Renamed(renames_[j]);
          return;
        }
        vb::TryCall([&] { locks_->Sync(); });
        for (size_t j = r; j < renames_.size(); ++j)
          if (Landed(renames_[j])) written_.push_back(files_[renames_[j]].path);
        vb::Raise(e.Number(), "ide",
                  files_[i].path + ": " + e.Description() + "; " +
                      (written_.empty() ? std::string("no file was replaced")
                                        : "replaced already: " + List(written_)) +
                      "; not replaced: " + List(left));
      }
      Renamed(i);
    }
  }

  void Place() {
    if (!fresh_) return;
    Naming(told_.copyFolder, [&] { fresh_->Place(); });
    win::ForgetListings();
    for (size_t i = 0; i < files_.size(); ++i) {
      if (!inFresh_[i]) continue;
      pending_[i]->Commit();
      Renamed(i);
    }
  }

  // The renames are on disk too; until they are, the save has not ended.
  void Sync() {
    try {
      locks_->Sync();
    } catch (const vb::Error& e) {
      vb::Raise(e.Number(), "ide", e.Description() + "; replaced already: " + List(written_));
    }
  }

  // A file replaced keeps its owner and group where the system lets this saver give them; where it does
  // not, the file is now the saver's, and the person hears of it.
  void TellOwnersLost() const {
    std::vector<std::string> lost;
    for (size_t i = 0; i < files_.size(); ++i)
      if (pending_[i]->OwnerLost()) lost.push_back(files_[i].path);
    if (!lost.empty())
      TellSaveNotice("these files are now " + win::UserName(geteuid()) +
                     "'s, as the system does not let this save give them their owner and group as before: " +
                     List(lost));
  }

  const std::vector<StagedFile>& files_;
  const SaveTold& told_;
  // Each folder is read once to find the names in it, and once more under the lock.
  win::FolderListingScope listings_;
  std::optional<win::HeldSignals> held_;
  std::optional<win::FolderLocks> locks_;
  std::vector<std::unique_ptr<win::TemporariesList>> lists_;
  std::vector<std::unique_ptr<win::PendingFile>> pending_;
  std::optional<win::FreshFolder> fresh_;
  std::vector<std::unique_ptr<win::SaveJournal>> journals_;
  std::string copyFolder_;
  std::vector<bool> inFresh_;
  std::vector<std::string> folders_, locked_;
  std::vector<int> at_;  // the descriptor of each file's folder
  std::vector<size_t> renames_;
  std::vector<std::string> written_;
};

}  // namespace

std::vector<std::string> SaveFiles(const std::vector<StagedFile>& files, const SaveTold& told) {
  return Save(files, told).Run();
}

}  // namespace ide
