#pragma once
// The Windows services are process-wide, as on Windows; tests start each case from a clean state.
namespace win {

// Forgets mapped drives, the current folder, open files (unwritten), a Dir listing, the user
// folders, the registry, the clipboard, shell requests, resources, the App settings, the last error and
// a process's ending.
void Reset();

}  // namespace win
