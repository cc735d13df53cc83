#pragma once
// What saves left in a project's folders, and the one place that decides, with the folders locked against
// other savers, what becomes of it: a save stopped part-way is finished (or undone, when it had renamed
// nothing yet) from the journals it left, and what killed saves left is swept. A save does this first in
// the folders it locks, and refuses to go on past a stopped save it cannot finish; an open does it in the
// folders of the files it reads, where it finds something to do, and is never stopped by it.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace win {
class FolderLocks;
}

namespace ide {

// The folders (Linux paths) that saves stopped part-way in these folders also renamed in, to be locked
// with them: those the journals there name that hold a journal of the same save, the folders' own paths
// among them.
std::vector<std::string> FoldersOfStoppedSaves(const std::vector<std::string>& folders);

// Under `locks`, which hold the folders given and those FoldersOfStoppedSaves named: finishes or undoes
// each stopped save there, then sweeps each folder for the names it is given (see win::Sweep). What the
// person should hear of is told to the observer (OnSaveNotice). Returns what cannot be finished now,
// each file with the temporary file that holds its newer text; then nothing was swept where it is.
std::vector<std::string> TidyFolders(const win::FolderLocks& locks, const std::vector<std::string>& folders,
                                     const std::map<std::string, std::vector<std::string>>& names);

// At an open: tidies the folders of these files (Windows paths) that hold something to tidy, each locked
// against savers meanwhile with the folders of the stopped save found there; the files' names are swept
// for. A folder that cannot be locked or tidied is left as it is, and what waits there is told: the open
// goes on with the files as they are on disk. While a TidyScope lives (an open of a project or a group,
// which asks folder by folder as it reads), a folder is tidied, and what waits there told, once.
void FinishStoppedSaves(const std::vector<std::string>& files);
class TidyScope {
 public:
  TidyScope();
  ~TidyScope();
  TidyScope(const TidyScope&) = delete;
  TidyScope& operator=(const TidyScope&) = delete;
};

// Where what the person should hear of a save's files goes (a stopped save finished, newer text kept
// beside its file, a journal or list passed over), one text each; none when not given.
void OnSaveNotice(std::function<void(const std::string&)> observer);
void TellSaveNotice(const std::string& text);

}  // namespace ide
