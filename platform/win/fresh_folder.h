#pragma once
// A folder written whole before any other program sees it, for a copy into a folder not there yet: made
// as a hidden temporary folder beside where it goes, filled, then renamed into place in one step, which
// fails when a folder or file of that name appeared meanwhile. Until then a failure leaves nothing
// behind, and a file of it needs no temporary file and no rename of its own (WriteWay::direct). It is
// written through the descriptor it was made with, never through its name, which another program that
// may write beside it could point elsewhere; and it is placed only while its name still names it.
#include <sys/types.h>

#include <map>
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

  // The temporary folder (a Linux path): a file meant for the folder is written below it.
  const std::string& Path() const noexcept { return path_; }
  // A descriptor of the folder `linuxFolder` (Path() or below it), kept here: made, with the folders on
  // the way, when it is not there yet, from the temporary folder one name at a time.
  int Folder(const std::string& linuxFolder);
  // Renames it into place and forces that to disk. Raises 75, nothing put in place, when a folder or
  // file of its name is there by then, or when its temporary name no longer names it.
  void Place();

 private:
  std::string target_, subject_, name_, temp_, path_;
  int parent_ = -1;  // the folder it goes in, read to be forced to disk when it can be; else found only
  int self_ = -1;    // the temporary folder, as made
  dev_t device_ = 0;
  ino_t inode_ = 0;
  std::map<std::string, int> folders_;  // descriptors of the folders below it, by Linux path
  bool readable_ = false, placed_ = false;
};

}  // namespace win
