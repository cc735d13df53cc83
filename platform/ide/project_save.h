#pragma once
// A save of many files as one, as SaveScope::Commit makes it (project_io.h), in the steps it takes.
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/win/wholefile.h"

namespace ide {

// A file to be written: its full Windows path and its bytes.
struct StagedFile {
  std::string path;
  std::string owned;
  win::KeptText kept;  // the bytes, when they are kept elsewhere
  std::string_view Bytes() const { return kept.keeper ? kept.bytes : std::string_view(owned); }
  // To be remembered once written: kept bytes as they are, others by their digest.
  win::KeptText Remembered() const { return kept.keeper ? kept : win::KeptText{owned, nullptr}; }
};

// What the save was told of the disk before it began.
struct SaveTold {
  std::unordered_set<std::string> absent;  // paths without case
  std::string copyFolder;                  // a Windows path
  bool freshCopy = false;                  // and not there yet
};

// Writes the files as one; returns those written (see SaveScope::Commit).
std::vector<std::string> SaveFiles(const std::vector<StagedFile>& files, const SaveTold& told);

}  // namespace ide
