#pragma once
// Advisory locks on folders, held while a save checks and replaces the files in them, so that two
// programs saving into one folder take turns: the second waits until the first has replaced its files,
// then checks its own against what is on disk now. No file is made for the lock, and one a killed
// program held is let go with it.
#include <chrono>
#include <string>
#include <vector>

namespace win {

class FolderLocks {
 public:
  // How long a save waits for another before it gives up.
  static constexpr std::chrono::seconds kPatience{60};

  // Locks each folder (Linux paths) in one order, whatever the order given, so that two savers never
  // wait for each other. A folder that cannot be opened to lock (one that is missing, or not readable)
  // is left unlocked: the write there fails or goes on as it would. Raises 75 naming the folder when
  // another program holds it longer than kPatience.
  explicit FolderLocks(std::vector<std::string> linuxFolders);
  ~FolderLocks();
  FolderLocks(const FolderLocks&) = delete;
  FolderLocks& operator=(const FolderLocks&) = delete;

 private:
  std::vector<int> held_;
};

}  // namespace win
