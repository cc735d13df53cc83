#pragma once
// The temporary files and folders a save writes beside what it replaces or makes, named
// ".~NAME.PID.N.tmp" after what they are for and the process that wrote them, and the sweep of those a
// killed save left behind.
#include <sys/types.h>

#include <string>
#include <string_view>

namespace win {

// This process, asked once: a child it starts runs another program (exec) before it writes anything.
pid_t OwnPid();
// Who wrote something a save leaves while it runs (a lock file, a copy's hidden folder): this machine's
// name and this process, as one line.
std::string WriterMark();
// Whether the writer a mark names is gone for sure: a process of this machine that no longer runs. One
// of another machine, of a mark cut short or of none may still be writing.
bool WriterGone(std::string_view mark);
// This process's temporary name for NAME, the attempt-th tried should the ones before be taken.
std::string TemporaryName(std::string_view forName, int attempt);
// Removes what killed saves left in a folder (a Linux path) for the name, without case: their temporary
// files, and the hidden folders of their copies with everything in them, and nothing of a writer still
// running. Each folder is read once a run, at the first save there, so that saving many files into one
// folder reads it once.
void RemoveStaleTemporaries(const std::string& folder, std::string_view forName);
// Removes the folder `name` in the folder `parent` (a descriptor) with all in it, following no link.
void RemoveTree(int parent, const std::string& name);

}  // namespace win
