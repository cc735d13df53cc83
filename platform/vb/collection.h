#pragma once
// VB's Collection: items in insertion order, positions from 1, optional text keys compared without case.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/vb/error.h"
#include "platform/vb/key_table.h"
#include "platform/vb/text.h"

namespace vb {

template <class T>
class Collection {
  struct Node {
    T value;
    std::string key;  // as given; empty when the item has no key
    size_t slot = 0;  // where the node sits in nodes_
  };
  using Slots = std::vector<std::unique_ptr<Node>>;

 public:
  // Steps over the holes that removals leave until the next positional access closes them.
  class iterator {
   public:
    using difference_type = std::ptrdiff_t;
    using value_type = T;
    iterator() = default;
    iterator(typename Slots::const_iterator it, typename Slots::const_iterator end) : it_(it), end_(end) {
      Skip();
    }
    T& operator*() const { return (*it_)->value; }
    T* operator->() const { return &(*it_)->value; }
    iterator& operator++() {
      ++it_;
      Skip();
      return *this;
    }
    iterator operator++(int) {
      iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const iterator& other) const { return it_ == other.it_; }

   private:
    void Skip() {
      while (it_ != end_ && !*it_) ++it_;
    }
    typename Slots::const_iterator it_, end_;
  };

  int32_t Count() const noexcept { return static_cast<int32_t>(nodes_.size() - holes_); }
  // How many times items were added or removed: a reader that saw this collection at the same count
  // has seen it as it is (items replaced through Item are not counted).
  uint64_t Changes() const noexcept { return changes_; }

  // Add item [, key]: a key already present raises 457 and leaves the collection unchanged.
  void Add(T item) { Insert(std::move(item), {}, nodes_.size()); }
  void Add(T item, std::string_view key) { Insert(std::move(item), key, nodes_.size()); }
  // Add with Before or After, given as a position (from 1) or a key.
  void AddBefore(T item, std::string_view key, int32_t before) {
    Insert(std::move(item), key, Index(before));
  }
  void AddBefore(T item, std::string_view key, std::string_view before) {
    Insert(std::move(item), key, IndexOf(before));
  }
  void AddAfter(T item, std::string_view key, int32_t after) {
    Insert(std::move(item), key, Index(after) + 1);
  }
  void AddAfter(T item, std::string_view key, std::string_view after) {
    Insert(std::move(item), key, IndexOf(after) + 1);
  }

  // A missing position raises 9; a missing key raises 5.
  T& Item(int32_t position) const { return nodes_[Index(position)]->value; }
  T& Item(std::string_view key) const {
    T* item = Find(key);
    if (!item) Raise(errInvalidCall);
    return *item;
  }
  T& operator()(int32_t position) const { return Item(position); }
  T& operator()(std::string_view key) const { return Item(key); }

  // The item under key, or nullptr: the cheap form of "look it up and trap error 5".
  T* Find(std::string_view key) const {
    Node* node = keys_.Find(key);
    return node ? &node->value : nullptr;
  }
  bool Contains(std::string_view key) const { return keys_.Find(key) != nullptr; }

  void Remove(int32_t position) { Erase(Index(position)); }
  void Remove(std::string_view key) { Erase(IndexOf(key)); }
  // Removes every item `remove` holds for, keeping the others in order: removing them by position one
  // after another would close the holes after each, which makes clearing a module's share of a big
  // collection quadratic.
  template <class Predicate>
  void RemoveIf(Predicate remove) {
    for (auto& node : nodes_) {
      if (!node || !remove(std::as_const(node->value))) continue;
      if (!node->key.empty()) keys_.Erase(node.get());
      node.reset();
      ++holes_;
      ++changes_;
    }
    if (holes_ > 16 && holes_ > nodes_.size() / 2) Compact();
  }
  void Clear() {
    keys_.Clear();
    nodes_.clear();
    holes_ = 0;
    ++changes_;
  }

  iterator begin() const { return iterator(nodes_.cbegin(), nodes_.cend()); }
  iterator end() const { return iterator(nodes_.cend(), nodes_.cend()); }

 private:
  // A position needs the holes closed first; removing by key and adding at the end do not, so
  // replacing keyed items one after another stays linear in all.
  size_t Index(int32_t position) const {
    if (position < 1 || position > Count()) Raise(errSubscript);
    Compact();
    return static_cast<size_t>(position - 1);
  }
  size_t IndexOf(std::string_view key) const {
    const Node* node = keys_.Find(key);
    if (!node) Raise(errInvalidCall);
    return node->slot;
  }
  void Insert(T item, std::string_view key, size_t at) {
    auto node = std::make_unique<Node>(Node{std::move(item), std::string(key), at});
    if (!node->key.empty() && !keys_.Insert(node.get())) Raise(errDuplicateKey);
    nodes_.insert(nodes_.begin() + static_cast<std::ptrdiff_t>(at), std::move(node));
    Renumber(at + 1);
    ++changes_;
  }
  void Erase(size_t at) {
    if (!nodes_[at]->key.empty()) keys_.Erase(nodes_[at].get());
    nodes_[at].reset();
    ++holes_;
    ++changes_;
    if (holes_ > 16 && holes_ > nodes_.size() / 2) Compact();
  }
  void Compact() const {
    if (holes_ == 0) return;
    std::erase(nodes_, nullptr);
    holes_ = 0;
    Renumber(0);
  }
  void Renumber(size_t from) const {
    for (size_t i = from; i < nodes_.size(); ++i)
      if (nodes_[i]) nodes_[i]->slot = i;
  }

  // Positional reads close the holes, hence mutable.
  mutable Slots nodes_;
  mutable size_t holes_ = 0;
  // The nodes' own keys, compared without case: a key is stored once, as given.
  struct NodeKey {
    std::string_view operator()(const Node& node) const noexcept { return node.key; }
  };
  KeyTable<Node, NodeKey, TextHasher, TextKeyEqual> keys_;
  uint64_t changes_ = 0;
};

}  // namespace vb
