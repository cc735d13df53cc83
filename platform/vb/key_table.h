#pragma once
// The key index of the keyed collections. Keys stay in the items themselves; the index holds each
// item's pointer and key hash in one flat array probed in a line, so a key costs no allocation of its
// own and a look-up reads one run of memory. A removal shifts later entries back instead of leaving a
// marker, so removals never slow later look-ups.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace vb {

// KeyOf gives an item's key (a view that lives as long as the item and its key); Hash and Equal
// compare keys, with or without case. A key is a text, or a small value made of one.
template <class Item, class KeyOf, class Hash, class Equal, class Key = std::string_view>
class KeyTable {
 public:
  size_t Size() const noexcept { return size_; }

  Item* Find(Key key) const noexcept {
    if (size_ == 0) return nullptr;
    const size_t hash = Hash{}(key);
    for (size_t i = Home(hash); slots_[i].item; i = Next(i))
      if (slots_[i].hash == hash && Equal{}(KeyOf{}(*slots_[i].item), key)) return slots_[i].item;
    return nullptr;
  }

  // Files the item under its key; False, with nothing changed, when an equal key is filed already.
  bool Insert(Item* item) {
    if ((size_ + 1) * 4 > slots_.size() * 3) Grow();
    const Key key = KeyOf{}(*item);
    const size_t hash = Hash{}(key);
    size_t i = Home(hash);
    for (; slots_[i].item; i = Next(i))
      if (slots_[i].hash == hash && Equal{}(KeyOf{}(*slots_[i].item), key)) return false;
    slots_[i] = {hash, item};
    ++size_;
    return true;
  }

  // Takes the item out, found under its key as it is now; nothing when it is not filed.
  void Erase(const Item* item) noexcept {
    if (size_ == 0) return;
    size_t i = Home(Hash{}(KeyOf{}(*item)));
    for (; slots_[i].item != item; i = Next(i))
      if (!slots_[i].item) return;
    slots_[i] = {};
    --size_;
    // Entries after the hole that could not sit at their home move back into it.
    for (size_t j = Next(i); slots_[j].item; j = Next(j)) {
      const size_t home = Home(slots_[j].hash);
      const bool reachable = i < j ? (home > i && home <= j) : (home > i || home <= j);
      if (reachable) continue;
      slots_[i] = slots_[j];
      slots_[j] = {};
      i = j;
    }
  }

  void Clear() noexcept {
    slots_ = {};
    size_ = 0;
    shift_ = 64;
  }

 private:
  struct Slot {
    size_t hash = 0;
    Item* item = nullptr;  // null: free
  };

  // The top bits of a multiplied hash: spread well whatever the hash does with its low bits.
  size_t Home(size_t hash) const noexcept {
    return static_cast<size_t>((static_cast<uint64_t>(hash) * 0x9E3779B97F4A7C15ull) >> shift_);
  }
  size_t Next(size_t i) const noexcept { return (i + 1) & (slots_.size() - 1); }

  // Twice the room, at most three quarters full after: runs stay short.
  void Grow() {
    std::vector<Slot> old = std::move(slots_);
    const size_t capacity = old.empty() ? 8 : old.size() * 2;
    slots_.assign(capacity, Slot{});
    shift_ = 64 - std::countr_zero(capacity);
    for (const Slot& slot : old) {
      if (!slot.item) continue;
      size_t i = Home(slot.hash);
      while (slots_[i].item) i = Next(i);
      slots_[i] = slot;
    }
  }

  std::vector<Slot> slots_;  // a power of two long
  size_t size_ = 0;
  int shift_ = 64;
};

}  // namespace vb
