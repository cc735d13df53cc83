#include "platform/ide/line_store.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

namespace ide {

LineStore::Line::Line(std::string_view text, LineEnd end, bool own)
    : data_(text.data()), size_(static_cast<uint32_t>(text.size())), end_(end), own_(own) {
  if (!own_) return;
  char* copy = new char[std::max<size_t>(text.size(), 1)];
  std::memcpy(copy, text.data(), text.size());
  data_ = copy;
}

LineStore::Line::Line(Line&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(other.size_),
      end_(other.end_),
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

void LineStore::Set(int32_t index, std::string_view line) {
  text_size_ += line.size() - lines_[index].Text().size();
  lines_[index] = Line(line, LineEnd::kFile, true);
}

void LineStore::Insert(int32_t at, const std::vector<std::string_view>& lines) {
  std::vector<Line> added;
  added.reserve(lines.size());
  for (const auto& line : lines) {
    added.emplace_back(line, LineEnd::kFile, true);
    text_size_ += line.size();
  }
  lines_.Insert(at, std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
}

void LineStore::Assign(std::shared_ptr<const void> text, const std::vector<FileLine>& lines) {
  text_ = std::move(text);
  lines_.Assign(lines.begin(), lines.end());
  text_size_ = 0;
  for (const auto& line : lines) text_size_ += line.text.size();
}

void LineStore::Erase(int32_t at, int32_t count) {
  ForEach([&](int32_t, std::string_view line) { text_size_ -= line.size(); }, at, at + count);
  lines_.Erase(at, count);
}

}  // namespace ide
