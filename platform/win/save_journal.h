#pragma once
// The renames a save is about to make in one folder, listed in a file there and forced to disk before the
// first of them. Should the save be stopped part-way (killed, the machine off), the next save or open of
// the folder finishes them from the list, so that its files are all old or all new, and the newer texts
// in the temporary files are never swept as rubbish. And, listed the same way before the first of them is
// written, the temporary files themselves: those of a save killed before its renames are then found by
// the list's name, also by a saver that cannot read the folder, and removed.
#include <optional>
#include <string>
#include <string_view>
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

// The temporary files a save is about to write in one folder, listed there with the save's writer mark
// under a name of this machine's own (so that machines sharing the folder never take each other's), and
// forced to disk before the first of them is written.
class TemporariesRecord {
 public:
  // In the folder, a descriptor of it locked against other savers. `shown` (a Windows path) names the
  // folder in an error. A list of this machine's whose writer still runs is left as it is, and none
  // written.
  TemporariesRecord(int folder, const std::vector<std::string>& temporaries, const std::string& shown);
  // Removes the list: the files were renamed into place, or removed.
  ~TemporariesRecord();
  TemporariesRecord(const TemporariesRecord&) = delete;
  TemporariesRecord& operator=(const TemporariesRecord&) = delete;

 private:
  int folder_;
  bool written_ = false;
};

// The name of this machine's list; whether a name is such a list's, of any machine.
std::string TemporariesRecordName();
bool IsTemporariesRecordName(std::string_view name);
// What a list in the folder (a descriptor) says: its writer's mark and the temporary files it names
// (only names a temporary file of that writer has); nullopt when there is none.
struct RecordedTemporaries {
  std::string writer;
  std::vector<std::string> temporaries;
};
std::optional<RecordedTemporaries> ReadTemporariesRecord(int folder, const std::string& name);
// Whether this machine's list in the folder (a descriptor) names a writer gone.
bool HasTemporariesOfWriterGone(int folder);
// Removes the temporary files this machine's list in the folder (a descriptor, locked against other
// savers) names, then the list, when its writer is gone; nothing while a stopped save's renames are listed
// there, which are finished instead.
void SweepRecordedTemporaries(int folder);

}  // namespace win
