#pragma once
// A sequence kept in blocks: inserting or erasing in the middle costs about one block, not the whole
// sequence, while a position is still found in logarithmic time. For lists that grow at any place,
// such as a sorted list box filled with thousands of entries or the lines of a large code module.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

namespace vb {

// Calls f for one step of a walk: the walk goes on unless f returns the bool false.
template <class F, class... Args>
bool WalkGoesOn(F& f, Args&&... args) {
  if constexpr (std::is_same_v<std::invoke_result_t<F&, Args...>, bool>) {
    return f(std::forward<Args>(args)...);
  } else {
    f(std::forward<Args>(args)...);
    return true;
  }
}

// kBlockMax: a fuller block is cut into pieces of about half of it.
template <class T, size_t kBlockMax = 512>
class BlockList {
 public:
  int32_t Count() const noexcept { return count_; }
  const T& operator[](int32_t index) const { return Locate(index); }
  T& operator[](int32_t index) { return const_cast<T&>(Locate(index)); }

  void Insert(int32_t at, T item) {
    Insert(at, std::make_move_iterator(&item), std::make_move_iterator(&item + 1));
  }

  // The items of [first, last) inserted before position `at` (at the end from Count() on).
  template <class Iterator>
  void Insert(int32_t at, Iterator first, Iterator last) {
    if (first == last) return;
    if (blocks_.empty()) blocks_.emplace_back();
    const size_t b = at >= count_ ? blocks_.size() - 1 : BlockOf(at);
    auto& block = blocks_[b];
    const size_t offset = at >= count_ ? block.size() : static_cast<size_t>(at - starts_[b]);
    block.insert(block.begin() + static_cast<std::ptrdiff_t>(offset), first, last);
    Split(b);
    Reindex(b);
  }

  void Erase(int32_t at, int32_t count = 1) {
    if (count <= 0) return;
    const size_t first = BlockOf(at);
    size_t b = first;
    int32_t offset = at - starts_[b];
    for (int32_t left = count; left > 0 && b < blocks_.size(); ++b, offset = 0) {
      auto& block = blocks_[b];
      const int32_t take = std::min(left, static_cast<int32_t>(block.size()) - offset);
      block.erase(block.begin() + offset, block.begin() + offset + take);
      left -= take;
    }
    // Emptied blocks go, and a small remainder joins its neighbour so that blocks stay useful.
    const auto begin = blocks_.begin() + static_cast<std::ptrdiff_t>(first);
    const auto end = blocks_.begin() + static_cast<std::ptrdiff_t>(b);
    blocks_.erase(std::remove_if(begin, end, [](const auto& block) { return block.empty(); }), end);
    if (first + 1 < blocks_.size() && blocks_[first].size() < kBlockMin &&
        blocks_[first].size() + blocks_[first + 1].size() <= kBlockMax) {
      auto& next = blocks_[first + 1];
      blocks_[first].insert(blocks_[first].end(), std::make_move_iterator(next.begin()),
                            std::make_move_iterator(next.end()));
      blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(first) + 1);
    }
    Reindex(first == 0 ? 0 : first - 1);
  }

  void Clear() {
    blocks_.clear();
    starts_.clear();
    count_ = 0;
  }

  // The list made anew of the items of [first, last), each made in place from its source; blocks are
  // filled at half their size, as a split leaves them.
  template <class Iterator>
  void Assign(Iterator first, Iterator last) {
    Clear();
    while (first != last) {
      auto& block = blocks_.emplace_back();
      const auto size = std::min<std::ptrdiff_t>(std::distance(first, last), kBlockMax / 2);
      block.reserve(static_cast<size_t>(size));
      for (std::ptrdiff_t i = 0; i < size; ++i, ++first) block.emplace_back(*first);
    }
    Reindex(0);
  }

  // An item added at the end, as Assign fills blocks: a list built in order costs no block splits.
  template <class... Args>
  T& Append(Args&&... args) {
    if (blocks_.empty() || blocks_.back().size() >= kBlockMax / 2) [[unlikely]]
      OpenBlock();
    ++count_;
    return blocks_.back().emplace_back(std::forward<Args>(args)...);
  }

  // f(index, item) for the items from `first` up to (not including) `last`, every item by default.
  template <class F>
  void ForEach(F&& f, int32_t first = 0, int32_t last = -1) const {
    ForEachRun(
        [&](int32_t index, const T* item, const T* end) {
          for (; item != end; ++item) f(index++, *item);
        },
        first, last);
  }

  // The same items a block at a time: f(index of the first, first, one past the last) for each run
  // of items that stand together, so that a caller's loop over them is its own. An f that returns
  // bool stops the walk by returning false (a search that has found what it looks for).
  template <class F>
  void ForEachRun(F&& f, int32_t first = 0, int32_t last = -1) const {
    if (last < 0 || last > count_) last = count_;
    if (first >= last) return;
    int32_t index = first;
    for (size_t b = BlockOf(first); index < last; ++b) {
      const auto& block = blocks_[b];
      const T* item = block.data() + (index - starts_[b]);
      const T* end = block.data() + std::min(block.size(), static_cast<size_t>(last - starts_[b]));
      if (!WalkGoesOn(f, index, item, end)) return;
      index += static_cast<int32_t>(end - item);
    }
  }

  // The first position whose item `before(value, item)` says the value goes before; Count() when none.
  template <class V, class Less>
  int32_t UpperBound(const V& value, Less before) const {
    int32_t low = 0, high = count_;
    while (low < high) {
      int32_t mid = low + (high - low) / 2;
      if (before(value, Locate(mid)))
        high = mid;
      else
        low = mid + 1;
    }
    return low;
  }

 private:
  static constexpr size_t kBlockMin = kBlockMax / 16;  // a smaller block joins its neighbour

  size_t BlockOf(int32_t index) const {
    auto it = std::upper_bound(starts_.begin(), starts_.end(), index);
    return static_cast<size_t>(std::distance(starts_.begin(), it)) - 1;
  }
  const T& Locate(int32_t index) const {
    size_t b = BlockOf(index);
    return blocks_[b][static_cast<size_t>(index - starts_[b])];
  }
  // A new last block, for Append: out of the way of the items it adds.
  [[gnu::noinline]] void OpenBlock() {
    starts_.push_back(count_);
    blocks_.emplace_back().reserve(kBlockMax / 2);
  }
  // An oversized block cut into equal pieces of at least half the maximum.
  void Split(size_t b) {
    auto& block = blocks_[b];
    if (block.size() <= kBlockMax) return;
    const size_t pieces = block.size() / (kBlockMax / 2);
    std::vector<std::vector<T>> cut(pieces - 1);
    size_t from = block.size();
    for (size_t p = pieces - 1; p > 0; --p) {
      const size_t to = from;
      from = block.size() * p / pieces;
      cut[p - 1].assign(std::make_move_iterator(block.begin() + static_cast<std::ptrdiff_t>(from)),
                        std::make_move_iterator(block.begin() + static_cast<std::ptrdiff_t>(to)));
    }
    block.erase(block.begin() + static_cast<std::ptrdiff_t>(from), block.end());
    blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(b) + 1, std::make_move_iterator(cut.begin()),
                   std::make_move_iterator(cut.end()));
  }
  void Reindex(size_t from) {
    starts_.resize(blocks_.size());
    int32_t start = from == 0 ? 0 : starts_[from - 1] + static_cast<int32_t>(blocks_[from - 1].size());
    for (size_t b = from; b < blocks_.size(); ++b) {
      starts_[b] = start;
      start += static_cast<int32_t>(blocks_[b].size());
    }
    count_ = start;
  }

  std::vector<std::vector<T>> blocks_;
  std::vector<int32_t> starts_;  // the position of each block's first item
  int32_t count_ = 0;
};

}  // namespace vb
