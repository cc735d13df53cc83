#pragma once
// The collections of the common controls (a tree's Nodes, a list view's ListItems and ColumnHeaders,
// an image list's ListImages, a toolbar's Buttons, a tab strip's Tabs): positions from 1, keys
// compared with case, their own error numbers. Removing an item leaves a gap that is closed only when
// a position is next asked for, so that taking many items out of a large collection stays linear.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vb/key_table.h"
#include "platform/vb/variant.h"

namespace ui {

enum CommonControlError : int32_t {
  errIndexOutOfBounds = 35600,
  errElementNotFound = 35601,
  errKeyNotUnique = 35602,
  errImageListNotReady = 35613,
};

class KeyedListBase;

// What every item of such a collection has: its key and its place.
class KeyedItem {
 public:
  virtual ~KeyedItem() = default;
  const std::string& Key() const noexcept { return key_; }
  // The position from 1; 0 once the item left its collection.
  int32_t Index() const;
  bool Listed() const noexcept { return list_ != nullptr; }

 private:
  friend class KeyedListBase;
  std::string key_;
  KeyedListBase* list_ = nullptr;
  size_t slot_ = 0;
};

class KeyedListBase {
 public:
  KeyedListBase() = default;
  KeyedListBase(const KeyedListBase&) = delete;
  KeyedListBase& operator=(const KeyedListBase&) = delete;
  ~KeyedListBase();

  int32_t Count() const noexcept { return static_cast<int32_t>(items_.size() - gaps_); }
  bool Exists(std::string_view key) const { return !key.empty() && keys_.Find(key) != nullptr; }

 protected:
  // The item at a position (35600 outside), under a key (35601), or named by a Variant holding
  // either (13 for anything else).
  KeyedItem& At(int32_t index) const;
  KeyedItem& Keyed(std::string_view key) const;
  KeyedItem& Named(const vb::Variant& indexOrKey) const;
  KeyedItem* Find(std::string_view key) const;
  // Puts the item at position `at` (1 to Count + 1; 0 for the end); 35602 for a key in use.
  void Insert(std::shared_ptr<KeyedItem> item, int32_t at, std::string key);
  // Checks a key before an item is made for it.
  void CheckKey(std::string_view key) const;
  void Rekey(KeyedItem& item, std::string key);
  void Erase(KeyedItem& item);
  void Clear();
  const std::vector<std::shared_ptr<KeyedItem>>& Items() const;

 private:
  friend class KeyedItem;
  void Compact() const;

  struct ItemKey {
    std::string_view operator()(const KeyedItem& item) const noexcept { return item.Key(); }
  };
  mutable std::vector<std::shared_ptr<KeyedItem>> items_;
  mutable size_t gaps_ = 0;
  // The items' own keys, compared with case: a key is stored once.
  vb::KeyTable<KeyedItem, ItemKey, std::hash<std::string_view>, std::equal_to<>> keys_;
};

// The typed face of the collection.
template <class T>
class KeyedList : public KeyedListBase {
 public:
  std::shared_ptr<T> Item(int32_t index) const { return Shared(At(index)); }
  std::shared_ptr<T> Item(const std::string& key) const { return Shared(Keyed(key)); }
  std::shared_ptr<T> Item(const char* key) const { return Shared(Keyed(key)); }
  // A key (a text) or a position (a number), as VB passes either.
  std::shared_ptr<T> Item(const vb::Variant& indexOrKey) const { return Shared(Named(indexOrKey)); }
  std::shared_ptr<T> operator()(int32_t index) const { return Item(index); }
  std::shared_ptr<T> operator()(const std::string& key) const { return Item(key); }
  std::shared_ptr<T> operator()(const char* key) const { return Item(key); }
  std::shared_ptr<T> operator()(const vb::Variant& indexOrKey) const { return Item(indexOrKey); }
  T* FindKey(std::string_view key) const { return static_cast<T*>(Find(key)); }

  // Each item in order, without a copy of the list: for a body that adds and removes nothing.
  template <class F>
  void Each(F&& f) const {
    for (const auto& item : Items()) f(static_cast<T&>(*item));
  }
  // The items in order, as they are now: the body of a loop over them may change the list.
  std::vector<std::shared_ptr<T>> All() const {
    std::vector<std::shared_ptr<T>> all;
    all.reserve(Items().size());
    for (const auto& item : Items()) all.push_back(std::static_pointer_cast<T>(item));
    return all;
  }

 protected:
  static std::shared_ptr<T> Shared(KeyedItem& item) {
    return std::static_pointer_cast<T>(static_cast<T&>(item).shared_from_this());
  }
};

}  // namespace ui
