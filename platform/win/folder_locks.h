#pragma once
// Advisory locks on folders, held while a save checks and replaces the files in them, so that two
// programs saving into one folder take turns: the second waits until the first has replaced its files,
// then checks its own against what is on disk now. A save takes every lock it can: flock on the folder
// itself when it can read it, and a byte lock on a lock file in it, made for the save and removed after
// it, which names the saver; so a save that can take only one of them still sees every other. A lock
// file held in a way this saver cannot see is taken until it names a saver gone, or, naming one this
// machine cannot ask about (of another machine sharing the folder), until it has not changed for a while:
// its holder rewrites it every beat while it holds it. One a killed program held is let go with it. A
// lock file left behind is taken over by one saver only, the one that makes the claim file. A holder
// stopped longer than that window (a suspended machine, SIGSTOP) may find its lock file taken over: it
// then leaves the file to its new holder, and puts nothing in place.
#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace win {

class FolderLocks {
 public:
  // How long a save waits for another before it gives up; how often a holder of a lock file rewrites
  // it; and how long a waiter sees a lock file it can judge by nothing else unchanged, by its own clock
  // (another machine's may differ), before it takes it for one left behind. Set shorter by tests.
  struct Times {
    std::chrono::milliseconds patience{60000}, beat{1000}, stale{10000};
  };
  static Times& Timing();

  // Locks each folder (Linux paths) in one order, whatever the order given, so that two savers never
  // wait for each other. The lock file (kLockFile), where one is needed, and the claim of a saver taking
  // over one left behind (kClaimFile) are files of the save's own (save_files.h): a lock file that is
  // not one is never written, and a saver that has no other lock on the folder is refused, naming it. A
  // folder below `confinedTo` (a Linux path; none when empty) is reached from it one name at a time, never
  // through a symbolic link: one there raises 75 naming it. Raises 75 naming the folder when it cannot be
  // locked at all ("cannot be locked (reason): nothing saved"), or when another program holds it longer than
  // the patience.
  explicit FolderLocks(std::vector<std::string> linuxFolders, const std::string& confinedTo = {});
  ~FolderLocks();
  FolderLocks(const FolderLocks&) = delete;
  FolderLocks& operator=(const FolderLocks&) = delete;

  // A descriptor of one of the folders given, to act in it by name (openat, renameat) while it is
  // locked, whatever becomes of its path meanwhile.
  int Descriptor(const std::string& linuxFolder) const { return held_[at_.at(linuxFolder)].folder; }
  // Forces each folder's entries to disk, once files were renamed into them (a folder this user may not
  // read cannot be, and is left to the file system). Raises 75 naming the first folder that fails.
  void Sync() const;
  // Raises 75 naming the folder when a lock file this saver held was taken over by another saver while
  // this one was stopped: checked before anything is put in place.
  void CheckStillHeld() const;

 private:
  struct Held {
    std::string path;  // as first given
    int folder = -1;   // the folder, opened to be found (O_PATH)
    int reader = -1;   // the folder opened for reading, flocked; -1 when it cannot be read
    int file = -1;     // the lock file, when the folder itself could not be locked
    dev_t device = 0;
    ino_t inode = 0;
  };
  void Lock(Held& held);
  // Rewrites the lock files still this saver's every beat, on a thread of its own, until Release.
  void Beat();
  void Release();

  std::vector<Held> held_;
  std::unordered_map<std::string, size_t> at_;  // by the folder as given
  std::thread beat_;
  std::mutex beatLock_;
  std::condition_variable beatStop_;
  bool stopping_ = false;
};

}  // namespace win
