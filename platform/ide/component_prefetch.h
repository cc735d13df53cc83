#pragma once
// A project's code files read and taken apart, checked and indexed on other threads before the
// project opener goes through its list, so that a large project's files are read at once rather than
// one after the other. Each file is taken apart by the thread that read it, while its bytes are fresh
// in that processor's cache. The room for the bytes, the most a file keeps, is taken before any reader
// starts, as one block. Only work that touches nothing process-wide runs on a reader: paths are worked
// out before, and the opener takes each file in its own order, so errors, questions and what is
// remembered come as without it.
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/ide/component.h"
#include "platform/ide/enums.h"
#include "platform/win/wholefile.h"

namespace ide {

class ComponentPrefetch {
 public:
  struct File {
    std::string path;  // full Windows path
    vbext_ComponentType type;
  };
  // Starts reading the files and taking them apart, on one reader for each kBytesPerReader of them, at
  // most one per processor and kMostReaders, as far as the system lets it start them. Does nothing while
  // faults are armed (each read must pass its fault point in the opener's order), nor for fewer than
  // two files, nor when not one reader could start: the opener then reads every file itself.
  // With `indexed`, the code's procedures are indexed too.
  ComponentPrefetch(const std::vector<File>& files, bool indexed);
  // Stops the readers; what was not taken is let go.
  ~ComponentPrefetch();
  ComponentPrefetch(const ComponentPrefetch&) = delete;
  ComponentPrefetch& operator=(const ComponentPrefetch&) = delete;

  // The file read and taken apart, once it is (waited for, reading and taking apart the files no reader
  // took yet meanwhile); nullopt for a file not read ahead. Raises what reading it raised; a file read
  // is remembered as ReadKeptProjectFile remembers it.
  std::optional<ComponentText> Take(std::string_view path);

  // A reader costs its start, which a small project does not win back; past six, readers of a large
  // project gain less than they wait on each other for memory.
  static constexpr uint64_t kBytesPerReader = uint64_t{1} << 20;
  static constexpr size_t kMostReaders = 6;

 private:
  struct Slot {
    std::string path, linuxPath;
    vbext_ComponentType type;
    win::KeptRoom room;  // for the bytes, when the file's size was known ahead
    bool read = false;   // the bytes were read, whether or not they could be taken apart
    win::FileVersion version;
    win::KeptText bytes;
    win::KeptText kept;  // the same, to be remembered once the text has taken `bytes`
    std::optional<ComponentText> text;
    std::exception_ptr error;
    bool done = false;  // taken apart (or failed): the opener may take it
  };
  // Reads the file and takes it apart.
  void Process(Slot& slot);
  void Work();

  std::vector<std::unique_ptr<Slot>> slots_;
  // The slots not yet taken, by path: a file listed twice is read twice.
  std::unordered_multimap<std::string, size_t> byPath_;
  // A waiting thread sleeps: one that spins takes the processor from the others.
  std::mutex mutex_;
  std::condition_variable takenApart_;
  size_t next_ = 0;  // the next slot a reader takes
  bool stop_ = false;
  bool indexed_;
  std::vector<std::thread> readers_;
};

}  // namespace ide
