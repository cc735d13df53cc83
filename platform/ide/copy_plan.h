#pragma once
// A copy of the open projects under a folder, planned once: where each file goes (the layout below the
// folder the projects share is kept, and a component never saved goes beside its project), whether the
// folder is new, which folders the copy makes and removes again should it fail. The caller asks the
// person what it must (Files), then has it written (Write).
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ide/fwd.h"

namespace ide {

class CopyPlan {
 public:
  // For the copy under `linuxFolder` (a Linux path, relative to the process's folder or absolute), each
  // folder of which that is there found without letter case, as Windows finds it. Raises 75 for a
  // project never saved.
  CopyPlan(std::vector<std::shared_ptr<VBProject>> projects, const std::string& linuxFolder);

  // The copy's folder, and every file the copy writes (Windows paths), in the order written.
  const std::string& Folder() const noexcept { return folder_; }
  const std::vector<std::string>& Files() const noexcept { return files_; }

  // Writes the copy as one (SaveTogether): the folders on the way made first, the files of a new folder
  // written whole and put in place at once. Should it fail, every project and component points back at
  // its own files and the folders made for it are removed (those still empty: another program's files
  // may be in them by then). Returns the files written.
  std::vector<std::string> Write();

 private:
  // Where the file at a Linux path goes: a Windows path, and the Linux path it stands for.
  std::string DestinationOf(const std::string& linuxPath) const;
  std::string LinuxDestinationOf(const std::string& linuxPath) const;

  std::vector<std::shared_ptr<VBProject>> projects_;
  std::string root_, target_;  // Linux paths: the folder the projects' files share, the copy's folder
  std::string folder_;         // the copy's folder, a Windows path
  std::vector<std::string> files_;
  std::unordered_map<std::string, std::string> linuxPaths_;  // each file's, by its Windows path
  std::unordered_map<std::string, size_t> destinationAt_;  // in files_, by a project's or member's Linux path
};

}  // namespace ide
