#pragma once
// A save stopped part-way, made by hand for a test: its journal left in a folder as a killed save leaves it.
#include <filesystem>
#include <string>

#include "platform/win/save_journal.h"

namespace tests {

// Writes the journal into the folder (a descriptor, and its Linux path) and leaves it there.
inline void LeaveJournal(int folder, const win::Journal& journal, const std::string& linuxFolder) {
  namespace fs = std::filesystem;
  const fs::path written = fs::path(linuxFolder) / win::kJournalFile,
                 kept = fs::path(linuxFolder) / "journal";
  {
    win::SaveJournal save(folder, journal, linuxFolder);
    fs::copy_file(written, kept);
  }
  fs::rename(kept, written);
}

}  // namespace tests
