#include "platform/ide/component_prefetch.h"

#include <sys/stat.h>

#include "platform/ide/project_io.h"
#include "platform/vb/error.h"
#include "platform/vb/faults.h"
#include "platform/win/paths.h"
#include "platform/win/workers.h"

namespace ide {

ComponentPrefetch::ComponentPrefetch(const std::vector<File>& files, bool indexed) : indexed_(indexed) {
  if (files.size() < 2 || vb::FaultsArmed()) return;
  uint64_t bytes = 0;
  std::vector<size_t> sizes;  // of the room each file is read into, 0 for one read into room of its own
  for (const File& file : files) {
    auto slot = std::make_unique<Slot>();
    slot->path = file.path;
    slot->type = file.type;
    // A path that cannot be worked out is left to the opener, which reports it.
    std::optional<struct stat> status;
    if (!vb::TryCall([&] { slot->linuxPath = win::LinuxPath(file.path, status); }).first) continue;
    if (struct stat st{}; !status && stat(slot->linuxPath.c_str(), &st) == 0) status = st;
    const bool sized =
        status && S_ISREG(status->st_mode) && static_cast<uint64_t>(status->st_size) <= kMaxProjectFileBytes;
    if (sized) bytes += static_cast<uint64_t>(status->st_size);
    // One byte more tells whether the file grew since.
    sizes.push_back(sized ? static_cast<size_t>(status->st_size) + 1 : 0);
    byPath_.emplace(slot->path, slots_.size());
    slots_.push_back(std::move(slot));
  }
  // The rooms are one block, taken before any reader starts.
  auto rooms = win::TakeKeptRooms(sizes);
  for (size_t i = 0; i < rooms.size(); ++i)
    if (sizes[i] != 0) slots_[i]->room = std::move(rooms[i]);
  readers_ = win::StartWorkers(win::WorkerCount(slots_.size(), bytes, kBytesPerReader, kMostReaders),
                               [this] { Work(); });
  if (readers_.empty()) {
    byPath_.clear();
    slots_.clear();
  }
}

ComponentPrefetch::~ComponentPrefetch() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  for (auto& reader : readers_) reader.join();
}

void ComponentPrefetch::Process(Slot& slot) {
  try {
    slot.bytes = ReadKeptProjectFileAt(slot.path, slot.linuxPath, slot.version, slot.room);
    slot.kept = slot.bytes;
    slot.read = true;
  } catch (...) {
    slot.error = std::current_exception();
  }
  slot.room = {};
  if (slot.error) return;
  try {
    slot.text =
        ReadComponentText(slot.bytes.bytes, std::move(slot.bytes.keeper), slot.path, slot.type, indexed_);
  } catch (...) {
    slot.error = std::current_exception();
  }
}

void ComponentPrefetch::Work() {
  for (;;) {
    size_t i;
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      if (stop_ || next_ == slots_.size()) return;
      i = next_++;
    }
    Slot& slot = *slots_[i];
    Process(slot);
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      slot.done = true;
    }
    takenApart_.notify_one();  // only the opener waits for it
  }
}

std::optional<ComponentText> ComponentPrefetch::Take(std::string_view path) {
  auto it = byPath_.find(std::string(path));
  if (it == byPath_.end()) return std::nullopt;
  Slot& slot = *slots_[it->second];
  byPath_.erase(it);
  {
    // Rather than wait, the opener reads and takes apart the next file no reader has taken yet.
    std::unique_lock<std::mutex> lock(mutex_);
    while (!slot.done) {
      if (next_ < slots_.size()) {
        Slot& next = *slots_[next_++];
        lock.unlock();
        Process(next);
        lock.lock();
        next.done = true;
      } else {
        takenApart_.wait(lock);
      }
    }
  }
  if (slot.read) RememberRead(slot.path, slot.version, std::move(slot.kept));
  if (slot.error) std::rethrow_exception(slot.error);
  return std::move(slot.text);
}

}  // namespace ide
