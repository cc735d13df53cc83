#pragma once
// A folder tree: the files of a folder that match a ";"-separated list of patterns and its
// sub-folders, loaded recursively by one InitFolder call, each list sorted by name without case.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "addin/services/clsFile.h"
#include "platform/vb/collection.h"
#include "platform/win/files.h"

class clsFolder {
 public:
  using FileList = vb::Collection<std::shared_ptr<clsFile>>;
  using FolderList = vb::Collection<std::shared_ptr<clsFolder>>;

  // Keyed by FullName, sorted by Name; nullptr until InitFolder succeeded.
  const std::shared_ptr<FileList>& Files() const noexcept { return files_; }
  // Keyed by Name, sorted by Name; nullptr until InitFolder succeeded.
  const std::shared_ptr<FolderList>& Folders() const noexcept { return folders_; }
  std::string Name() const;
  const std::string& FullPath() const noexcept { return full_path_; }
  // The files matching the patterns and the sub-folders that this folder (not those below it) left
  // out because Windows cannot name them: full paths, "?" for what Windows-1252 cannot spell, each
  // marked when it holds a character no Windows name holds.
  const std::vector<win::FolderEntry>& Unspelled() const noexcept { return unspelled_; }

  // False, with nothing loaded, when sFolder is not an existing folder. An empty pattern list
  // stands for "*.*".
  bool InitFolder(std::string_view sFolder, std::string_view ExtensionFiles = {});

 private:
  static bool FolderExists(std::string_view path);
  void Read(std::string path, std::string_view patterns);
  bool GetFiles(const std::vector<win::FolderEntry>& entries);
  void GetUnspelled(const std::vector<win::FolderEntry>& entries);
  bool GetFolders(const std::vector<win::FolderEntry>& entries);

  std::string full_path_;
  std::string patterns_;
  std::shared_ptr<FileList> files_;
  std::shared_ptr<FolderList> folders_;
  std::vector<win::FolderEntry> unspelled_;
};
