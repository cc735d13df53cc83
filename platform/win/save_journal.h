#pragma once
// The renames a save is about to make in one folder, listed in a file there and forced to disk before the
// first of them. Should the save be stopped part-way (killed, the machine off), the next save or open of
// the folder finishes them from the list, so that its files are all old or all new, and the newer texts
// in the temporary files are never swept as rubbish.
#include <string>
#include <utility>
#include <vector>

namespace win {

inline constexpr const char* kJournalFile = ".~save.journal";

class SaveJournal {
 public:
  // Lists the renames (each a temporary file's name and the name it takes) in the folder, a descriptor
  // of it locked against other savers, and forces the list to disk. `shown` (a Windows path) names the
  // folder in an error.
  SaveJournal(int folder, const std::vector<std::pair<std::string, std::string>>& renames,
              const std::string& shown);
  // Removes the list: the renames were made, or failed and were said to have.
  ~SaveJournal();
  SaveJournal(const SaveJournal&) = delete;
  SaveJournal& operator=(const SaveJournal&) = delete;

 private:
  int folder_;
};

// Whether a list of renames is in the folder (a descriptor).
bool HasStoppedSave(int folder);
// Makes the renames a stopped save listed in the folder (a descriptor, locked against other savers),
// those not made yet, and removes the list. Raises 75 naming each file whose rename fails, with the
// temporary file that holds its newer text; those are kept, and so is the list.
void FinishStoppedSave(int folder, const std::string& shown);

}  // namespace win
