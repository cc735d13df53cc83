#include "platform/ide/line_store.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

namespace ide {

namespace {
constexpr size_t kBlockMax = 1024;  // a block above this is split in halves
constexpr size_t kBlockMin = 64;    // a block below this is merged into its neighbour
}  // namespace

LineStore::Line::Line(std::string_view text, LineEnd end, bool own)
    : data_(text.data()), size_(static_cast<uint32_t>(text.size())), end_(end), own_(own) {
  if (!own_) return;
  char* copy = new char[std::max<size_t>(text.size(), 1)];
  std::memcpy(copy, text.data(), text.size());
  data_ = copy;
}

LineStore::Line::Line(Line&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(other.size_), end_(other.end_),
      own_(std::exchange(other.own_, false)) {}

LineStore::Line& LineStore::Line::operator=(Line&& other) noexcept {
  if (this == &other) return *this;
  if (own_) delete[] data_;
  data_ = std::exchange(other.data_, nullptr);
  size_ = other.size_;
  end_ = other.end_;
  own_ = std::exchange(other.own_, false);
  return *this;
}

LineStore::Line::~Line() {
  if (own_) delete[] data_;
}

size_t LineStore::BlockOf(int32_t index) const {
  auto it = std::upper_bound(starts_.begin(), starts_.end(), index);
  return static_cast<size_t>(std::distance(starts_.begin(), it)) - 1;
}

std::string_view LineStore::operator[](int32_t index) const {
  size_t b = BlockOf(index);
  return blocks_[b][static_cast<size_t>(index - starts_[b])].Text();
}

void LineStore::Set(int32_t index, std::string_view line) {
  size_t b = BlockOf(index);
  blocks_[b][static_cast<size_t>(index - starts_[b])] = Line(line, LineEnd::kFile, true);
}

void LineStore::Reindex(size_t from) {
  starts_.resize(blocks_.size());
  int32_t start = from == 0 ? 0 : starts_[from - 1] + static_cast<int32_t>(blocks_[from - 1].size());
  for (size_t b = from; b < blocks_.size(); ++b) {
    starts_[b] = start;
    start += static_cast<int32_t>(blocks_[b].size());
  }
  count_ = start;
}

void LineStore::Split(size_t block) {
  // Cut an oversized block into pieces of half the maximum.
  auto& lines = blocks_[block];
  if (lines.size() <= kBlockMax) return;
  std::vector<Block> pieces;
  for (size_t i = 0; i < lines.size(); i += kBlockMax / 2) {
    size_t end = std::min(lines.size(), i + kBlockMax / 2);
    pieces.emplace_back(std::make_move_iterator(lines.begin() + static_cast<std::ptrdiff_t>(i)),
                        std::make_move_iterator(lines.begin() + static_cast<std::ptrdiff_t>(end)));
  }
  auto at = blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(block));
  blocks_.insert(at, std::make_move_iterator(pieces.begin()), std::make_move_iterator(pieces.end()));
}

void LineStore::Insert(int32_t at, const std::vector<std::string_view>& lines) {
  if (lines.empty()) return;
  Block added;
  added.reserve(lines.size());
  for (const auto& line : lines) added.emplace_back(line, LineEnd::kFile, true);
  if (blocks_.empty()) {
    blocks_.push_back(std::move(added));
    Split(0);
    Reindex(0);
    return;
  }
  size_t b;
  size_t offset;
  if (at >= count_) {
    b = blocks_.size() - 1;
    offset = blocks_[b].size();
  } else {
    b = BlockOf(at);
    offset = static_cast<size_t>(at - starts_[b]);
  }
  auto& block = blocks_[b];
  block.insert(block.begin() + static_cast<std::ptrdiff_t>(offset), std::make_move_iterator(added.begin()),
               std::make_move_iterator(added.end()));
  Split(b);
  Reindex(b);
}

void LineStore::Erase(int32_t at, int32_t count) {
  if (count <= 0) return;
  size_t first = BlockOf(at);
  size_t b = first;
  int32_t left = count;
  int32_t offset = at - starts_[b];
  while (left > 0 && b < blocks_.size()) {
    auto& block = blocks_[b];
    int32_t take = std::min(left, static_cast<int32_t>(block.size()) - offset);
    block.erase(block.begin() + offset, block.begin() + offset + take);
    left -= take;
    offset = 0;
    ++b;
  }
  // Drop emptied blocks and fold a small remainder into its neighbour so blocks stay useful.
  blocks_.erase(std::remove_if(blocks_.begin() + static_cast<std::ptrdiff_t>(first),
                               blocks_.begin() + static_cast<std::ptrdiff_t>(b),
                               [](const auto& block) { return block.empty(); }),
                blocks_.begin() + static_cast<std::ptrdiff_t>(b));
  if (first < blocks_.size() && blocks_[first].size() < kBlockMin && first + 1 < blocks_.size() &&
      blocks_[first].size() + blocks_[first + 1].size() <= kBlockMax) {
    auto& next = blocks_[first + 1];
    blocks_[first].insert(blocks_[first].end(), std::make_move_iterator(next.begin()),
                          std::make_move_iterator(next.end()));
    blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(first) + 1);
  }
  Reindex(first == 0 ? 0 : first - 1);
}

void LineStore::Assign(std::shared_ptr<const void> text, const std::vector<FileLine>& lines) {
  blocks_.clear();
  text_ = std::move(text);
  // Blocks are filled at half their maximum, as Split leaves them.
  for (size_t i = 0; i < lines.size(); i += kBlockMax / 2) {
    Block& block = blocks_.emplace_back();
    size_t end = std::min(lines.size(), i + kBlockMax / 2);
    block.reserve(end - i);
    for (size_t k = i; k < end; ++k) block.emplace_back(lines[k].text, lines[k].end, false);
  }
  Reindex(0);
}

}  // namespace ide
