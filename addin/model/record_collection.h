#pragma once
// The keyed collection that the enum, type and library-enum records wrap: Add, Item, Count, Remove
// and iteration over vb::Collection.
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/vb/collection.h"
#include "platform/vb/error.h"

template <class T>
class RecordCollection {
 public:
  using Items_ = vb::Collection<std::shared_ptr<T>>;

  // Under key when it is not empty; a key already present raises 457.
  void Add(const std::shared_ptr<T>& item, std::string_view key) {
    if (key.empty())
      items_.Add(item);
    else
      items_.Add(item, key);
  }
  const std::shared_ptr<T>& Item(int32_t position) const { return items_.Item(position); }
  const std::shared_ptr<T>& Item(std::string_view key) const {
    const auto* found = items_.Find(key);
    if (!found) vb::Raise(vb::errInvalidCall);
    return *found;
  }
  int32_t Count() const { return items_.Count(); }
  void Remove(int32_t position) { items_.Remove(position); }
  void Remove(std::string_view key) { items_.Remove(key); }
  // NewEnum: iteration in insertion order.
  typename Items_::iterator begin() const { return items_.begin(); }
  typename Items_::iterator end() const { return items_.end(); }
  Items_& Items() { return items_; }
  const Items_& Items() const { return items_; }

 private:
  Items_ items_;
};
