#include "platform/ide/component_prefetch.h"

#include <algorithm>

#include "platform/ide/project_io.h"
#include "platform/vb/error.h"
#include "platform/vb/faults.h"
#include "platform/win/paths.h"

namespace ide {

ComponentPrefetch::ComponentPrefetch(const std::vector<File>& files) {
  if (files.size() < 2 || vb::FaultsArmed()) return;
  for (const File& file : files) {
    auto slot = std::make_unique<Slot>();
    slot->path = file.path;
    slot->type = file.type;
    // A path that cannot be worked out is left to the opener, which reports it.
    if (!vb::TryCall([&] { slot->linuxPath = win::LinuxPath(file.path); }).first) continue;
    byPath_.emplace(slot->path, slots_.size());
    slots_.push_back(std::move(slot));
  }
  const size_t readers =
      std::min<size_t>({std::max(std::thread::hardware_concurrency(), 1u), 8, slots_.size()});
  for (size_t i = 0; i < readers; ++i) readers_.emplace_back([this] { Work(); });
}

ComponentPrefetch::~ComponentPrefetch() {
  next_ = slots_.size();
  for (auto& reader : readers_) reader.join();
}

void ComponentPrefetch::Work() {
  for (size_t i = next_++; i < slots_.size(); i = next_++) {
    Slot& slot = *slots_[i];
    try {
      win::KeptText bytes = ReadKeptProjectFileAt(slot.path, slot.linuxPath, slot.version);
      slot.read = true;
      slot.text = ReadComponentText(bytes.bytes, std::move(bytes.keeper), slot.path, slot.type, true);
    } catch (...) {
      slot.error = std::current_exception();
    }
    slot.done = true;
    slot.done.notify_one();
  }
}

std::optional<ComponentText> ComponentPrefetch::Take(std::string_view path) {
  auto it = byPath_.find(std::string(path));
  if (it == byPath_.end()) return std::nullopt;
  Slot& slot = *slots_[it->second];
  byPath_.erase(it);
  slot.done.wait(false);
  if (slot.read) RememberRead(slot.path, slot.version);
  if (slot.error) std::rethrow_exception(slot.error);
  return std::move(slot.text);
}

}  // namespace ide
