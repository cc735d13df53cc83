#pragma once
// A folder written whole before any other program sees it, for a copy into a folder not there yet: made
// as a hidden temporary folder beside where it goes, filled, then renamed into place in one step, which
// fails when a folder or file of that name appeared meanwhile. Until then a failure leaves nothing
// behind, and a file of it needs no temporary file and no rename of its own (WriteWay::direct).
#include <string>

namespace win {

class FreshFolder {
 public:
  // For the folder `linuxPath` names, which is not there, in a folder that is; `subject` (a Windows path)
  // names it to fault injection. Raises 75 when it is there.
  FreshFolder(const std::string& linuxPath, std::string subject);
  // Removes the temporary folder and all in it, unless it was put in place.
  ~FreshFolder();
  FreshFolder(const FreshFolder&) = delete;
  FreshFolder& operator=(const FreshFolder&) = delete;

  // The temporary folder (a Linux path): a file meant for the folder is written here.
  const std::string& Path() const noexcept { return path_; }
  // Makes the folders from Path() down to `linuxFolder` (at or below it) that are not there yet.
  void MakeFolders(const std::string& linuxFolder);
  // Renames it into place and forces that to disk. Raises 75, nothing put in place, when a folder or
  // file of its name is there by then.
  void Place();

 private:
  std::string target_, subject_, name_, temp_, path_;
  int parent_ = -1;  // the folder it goes in, read to be forced to disk when it can be; else found only
  bool readable_ = false, placed_ = false;
};

}  // namespace win
