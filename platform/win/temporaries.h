#pragma once
// The temporary files and folders a save writes beside what it replaces or makes, named
// ".~NAME.PID.N.tmp" after what they are for and the process that wrote them; the list of them a save
// keeps in each folder while they are there; and the sweep of what killed saves left, decided here alone.
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/win/save_files.h"

namespace win {

// This process's temporary name for NAME, the attempt-th tried should the ones before be taken.
std::string TemporaryName(std::string_view forName, int attempt);
// The process whose temporary name `temporary` is; 0 for any other name.
pid_t WriterOfTemporary(std::string_view temporary);
// Whether `temporary` is a name TemporaryName gives for `forName`.
bool IsTemporaryOf(std::string_view temporary, std::string_view forName);
// How old a temporary file no save's list names must be before the sweep takes it for one a killed save
// left, its process gone: a process of that number on another machine sharing the folder may still be
// writing it.
inline constexpr std::chrono::minutes kUnlistedTemporaryAge{10};

// The temporary files a save is about to write in one folder, listed there with the save's writer under
// this machine's list name, and forced to disk before the first of them is written: those of a save
// killed before its renames are then found by the list, also by a saver that cannot read the folder.
class TemporariesList {
 public:
  // In the folder, a descriptor of it locked against other savers. `shown` (a Windows path) names the
  // folder in an error. A list of this machine's whose writer still runs is left as it is, and none
  // written.
  TemporariesList(int folder, const std::vector<std::string>& temporaries, const std::string& shown);
  // Removes the list: the files were renamed into place, or removed.
  ~TemporariesList();
  TemporariesList(const TemporariesList&) = delete;
  TemporariesList& operator=(const TemporariesList&) = delete;

 private:
  int folder_;
  bool written_ = false;
};

// What a list in the folder (a descriptor) says: its writer and the temporary files it names (only names
// a temporary file of that writer has). nullopt when there is none, or when what has the name is passed
// over, with `why` saying what it is.
struct ListedTemporaries {
  Writer writer;
  std::vector<std::string> temporaries;
};
std::optional<ListedTemporaries> ReadTemporariesList(int folder, const std::string& name, std::string* why);

// What killed saves left in a folder (a descriptor) that only a saver holding its lock acts on, found
// without changing anything: the one place that says whose leftovers are a writer's gone.
struct Leftovers {
  // A save's journal: its temporary files may hold newer text, and nothing is swept while it is there.
  bool journal = false;
  // This machine's list of temporary files, of a writer gone or cut short before its writer was said.
  std::optional<ListedTemporaries> ownList;
  // What has that list's name and is passed over: why.
  std::string ownListWhy;
  // A writer mark that a copy's hidden folder took with it into place, its writer gone.
  bool writerMark = false;
  // A lock file of a saver gone, or naming none: the next saver to lock the folder takes it over, and
  // removes it as it lets its lock go.
  bool lockFile = false;
  bool Any() const noexcept { return journal || ownList || writerMark || lockFile; }
};
Leftovers FindLeftovers(int folder);

// Removes what killed saves left in a folder, `folder` a descriptor of it. Nothing at all while a save's
// journal is there: its temporary files may hold the newer text. With `locked` (the folder is locked
// against savers): the temporary files this machine's list names, then the list, once its writer is
// gone; and a writer mark a copy's hidden folder took with it into place, its writer killed. For the
// `names` given, found without case: their temporary files that no list names, whose process is not
// running here and that are older than kUnlistedTemporaryAge, and the hidden folders of their copies
// that hold a writer mark naming a writer gone, with everything in them. Nothing of a writer still
// running, nor of one of another machine. Another machine's list is read only when such a temporary file
// is there, and within the ReadBudget. Returns what it passed over that the person should hear of: a list
// that is no save's or was not read, by its name, and why.
std::vector<std::pair<std::string, std::string>> Sweep(int folder, const std::vector<std::string>& names,
                                                       bool locked);

// Removes the folder `name` in the folder `parent` (a descriptor) with all in it, following no link.
void RemoveTree(int parent, const std::string& name);

}  // namespace win
