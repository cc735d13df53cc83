#pragma once
// The temporary files and folders a save writes beside what it replaces or makes, named
// ".~NAME.PID.N.tmp" after what they are for and the process that wrote them, and the sweep of those a
// killed save left behind.
#include <sys/types.h>

#include <chrono>
#include <string>
#include <string_view>

namespace win {

// This process, asked once, and again in a child it makes by fork.
pid_t OwnPid();
// Who wrote something a save leaves while it runs (a lock file, a copy's hidden folder): this machine's
// name and this process, as one line.
std::string WriterMark();
// Whether the writer a mark names is gone for sure: a process of this machine that no longer runs. One
// of another machine, of a mark cut short or of none may still be writing.
bool WriterGone(std::string_view mark);
// Whether a mark names a process of this machine, whether it runs or not: one that can be asked.
bool WriterHere(std::string_view mark);
// The file a copy's hidden folder holds from the first, with the mark of the writer making it: the
// sweep removes only a hidden folder that holds one naming a writer gone.
inline constexpr const char* kWriterFile = ".~writer";
// This process's temporary name for NAME, the attempt-th tried should the ones before be taken.
std::string TemporaryName(std::string_view forName, int attempt);
// The process whose temporary name `temporary` is; 0 for any other name.
pid_t WriterOfTemporary(std::string_view temporary);
// How old a temporary file no save's list names must be before the sweep takes it for one a killed save
// left, its process gone: a process of that number on another machine sharing the folder may still be
// writing it.
inline constexpr std::chrono::minutes kUnlistedTemporaryAge{10};
// Removes what killed saves left in a folder (a Linux path) for the name, without case: their temporary
// files (those a list of this machine's names whose writer is gone, and those no list names whose
// process is not running here and that are older than kUnlistedTemporaryAge), and the hidden folders of
// their copies with everything in them (only those marked as a copy's whose writer is gone); nothing of
// a writer still running, nor anything in a folder where a save was stopped part-way. While a SweepScope
// lives each folder is read once, at the first sweep there, so that saving many files into one folder
// reads it once.
void RemoveStaleTemporaries(const std::string& folder, std::string_view forName);
class SweepScope {
 public:
  SweepScope();
  ~SweepScope();
  SweepScope(const SweepScope&) = delete;
  SweepScope& operator=(const SweepScope&) = delete;
};
// Whether `temporary` is a name TemporaryName gives for `forName`.
bool IsTemporaryOf(std::string_view temporary, std::string_view forName);
// Removes the folder `name` in the folder `parent` (a descriptor) with all in it, following no link.
void RemoveTree(int parent, const std::string& name);

}  // namespace win
