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
