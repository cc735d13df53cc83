#pragma once
// The renames a save is about to make, listed in a journal in each folder it renames in and forced to
// disk before the first of them. Should the save be stopped part-way (killed, the machine off), the next
// save or open of the folders finishes it from the journals, so that its files are all old or all new and
// the newer texts in its temporary files are never swept as rubbish. Each journal names the save, its
// owner and every folder of it; for each rename, the file replaced and the temporary file written, by
// their versions and digests. A stopped save is one commit, decided from every file of every folder
// before anything is renamed: it is finished only when every folder holds its journal and every file it
// renamed already still holds what it wrote; it is undone when a folder holds none, or one cut short,
// as it then renamed nothing yet; otherwise nothing of it is finished, and the newer text of each file it
// had not replaced is kept beside that file under a name the person sees.
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/win/save_files.h"
#include "platform/win/wholefile.h"

namespace win {

// One rename of a save.
struct JournalRename {
  std::string temporary, name;
  // The file replaced, as the save saw it; nullopt when no file had the name.
  std::optional<FileSeen> replaces;
  // The temporary file as the save wrote it; of a journal of the oldest shape, nothing.
  std::optional<FileSeen> written;
};

struct Journal {
  Writer writer;
  std::string save;  // the same in every journal of one save, and no other's
  // Every folder the save renames in, and the project and group files it saves, each by its path from
  // this folder ("." for this folder itself).
  std::vector<std::string> folders, projects;
  std::vector<JournalRename> renames;
  // Who owns the journal file, as read. The save that wrote it wrote its temporary files too: anyone may
  // write a journal, and one acts only on temporary files of its own owner.
  uid_t owner = static_cast<uid_t>(-1);
  // Of the oldest shape, which lists renames by their names alone: its file's change time (nanoseconds)
  // stands for the version of every file it would replace.
  bool older = false;
  int64_t written = 0;
  // A journal cut short, as a save killed while it wrote it leaves it: no rename was made yet.
  bool whole = true;
};

// A name for the save about to be made, unlike any other's.
std::string NewSaveName();

// Writes a folder's journal (a descriptor of it, locked against other savers) and forces it to disk, and
// removes it when it goes: the renames were made, or failed and were said to have. `shown` (a Windows
// path) names the folder in an error.
class SaveJournal {
 public:
  SaveJournal(int folder, const Journal& journal, const std::string& shown);
  ~SaveJournal();
  SaveJournal(const SaveJournal&) = delete;
  SaveJournal& operator=(const SaveJournal&) = delete;

 private:
  int folder_;
};

// The journal in a folder (a descriptor), as found there.
struct FoundJournal {
  std::optional<Journal> journal;
  // When what has its name is not read: why. What is no save's journal (not a regular file of one link,
  // too large, another text) is passed over, as if none were there; one that cannot be read now may name
  // renames that were made; one that is garbled is no journal to act on, and is named so that the person
  // may remove it.
  std::string why;
  bool passedOver = false, garbled = false;
};
FoundJournal ReadJournal(int folder);

// A folder of a stopped save, locked against other savers, and what was found of its journal there.
struct StoppedFolder {
  int folder = -1;    // a descriptor
  std::string shown;  // a Windows path, ending with its separator
  std::optional<Journal> journal;
  std::string why;  // when the journal is there and cannot be read: what is in the way
  // Whether a name is one a save of the journal's projects writes; every name when none is told.
  std::function<bool(const std::string& name)> writes;
};

// What the folders of a stopped save tell of it, as a whole.
enum class SaveFolders {
  // Each is there and holds a whole journal of the save, of one owner and one set of folders.
  agree,
  // One of them is there and holds no journal of the save, or one cut short: the save was stopped before
  // its first rename, unless a file it names was renamed (then it is `broken`).
  journalMissing,
  // One of them is gone or cannot be opened, or its journal names other folders: nothing can tell what
  // was renamed there.
  broken,
};

// The files whose newer text the journal of the folder (a descriptor, shown as `shown`) says waits in a
// temporary file still there: "Z:\p\a.bas (its newer text is in .~a.bas.9.0.tmp)".
std::vector<std::string> WaitingIn(int folder, const std::string& shown, const Journal& journal);

// What finishing a stopped save did and left, each file said as "Z:\p\a.bas", with what it is about.
struct FinishedSave {
  // Put in place now.
  std::vector<std::string> renamed;
  // Left as they are, the save's text kept beside: "Z:\p\a.bas (changed since the save: kept as ...)".
  std::vector<std::string> keptBeside;
  // Why nothing of the save was finished: "" when it was, or when it was undone. Then every file it had
  // not replaced is in keptBeside, or in waiting.
  std::string notFinished;
  // The files whose temporary files a save stopped before its first rename left, removed.
  std::vector<std::string> undone;
  // Names no save of its projects writes.
  std::vector<std::string> passedOver;
  // Temporary files the journal names that are not the save's: "Z:\p\.~a.bas.9.0.tmp (it is a FIFO)".
  std::vector<std::string> notTheSaves;
  // What cannot be finished now: "Z:\p\a.bas (its newer text is in .~a.bas.9.0.tmp: why)".
  std::vector<std::string> waiting;
};

// Finishes, undoes or settles the save whose journals the folders hold (each locked against other savers),
// as `found` tells of them and `why` says (for a save not whole: "its folder Z:\p\Sub\ is gone"); the
// journals then go. Nothing is renamed before every rename of every folder was looked at. Only a temporary
// file of the journal's owner is renamed over its file or removed (or one a saver allowed to give files
// away gave that file's owner); one of the person finishing or of the owner of the file it replaces; and
// a rename is made only over the file the save saw, or none when none was there. Any other newer text is
// kept beside its file, under a name the person sees. What cannot be finished now (a journal that cannot
// be read, a rename refused) is left as it is, journals and all.
FinishedSave FinishStoppedSave(std::vector<StoppedFolder>& folders, SaveFolders found,
                               const std::string& why);

}  // namespace win
