#pragma once
// A project's code files read and taken apart on other threads while the project opener goes through
// its list, so that a large project's files are read at once rather than one after the other. Only
// work that touches nothing process-wide runs there: paths are worked out before, and the opener takes
// each file in its own order, so errors, questions and what is remembered come as without it.
#include <atomic>
#include <exception>
#include <memory>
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
  // Starts reading the files; reads nothing while faults are armed (each read must pass its fault
  // point in the opener's order), nor for fewer than two files.
  explicit ComponentPrefetch(const std::vector<File>& files);
  // Stops the readers; what was not taken is let go.
  ~ComponentPrefetch();
  ComponentPrefetch(const ComponentPrefetch&) = delete;
  ComponentPrefetch& operator=(const ComponentPrefetch&) = delete;

  // The file read and taken apart, once it is (waited for); nullopt for a file not read ahead. Raises
  // what reading it raised; a file read is remembered as ReadKeptProjectFile remembers it.
  std::optional<ComponentText> Take(std::string_view path);

 private:
  struct Slot {
    std::string path, linuxPath;
    vbext_ComponentType type;
    bool read = false;  // the bytes were read, whether or not they could be taken apart
    win::FileVersion version;
    std::optional<ComponentText> text;
    std::exception_ptr error;
    std::atomic<bool> done{false};
  };
  void Work();

  std::vector<std::unique_ptr<Slot>> slots_;
  // The slots not yet taken, by path: a file listed twice is read twice.
  std::unordered_multimap<std::string, size_t> byPath_;
  std::atomic<size_t> next_{0};
  std::vector<std::thread> readers_;
};

}  // namespace ide
