#include "platform/ide/line_store.h"

namespace ide {

LineStore::Line LineStore::Own(std::string_view text, LineEnd end) {
  uint32_t place;
  if (!free_.empty()) {
    place = free_.back();
    free_.pop_back();
    owned_[place].assign(text);
  } else {
    place = static_cast<uint32_t>(owned_.size());
    owned_.emplace_back(text);
  }
  return Line{place, 0, static_cast<uint32_t>(end), 1};
}

void LineStore::Release(const Line& line) {
  if (!line.own) return;
  std::string().swap(owned_[line.at]);
  free_.push_back(line.at);
}

void LineStore::Set(int32_t index, std::string_view line) {
  Line& old = lines_[index];
  text_size_ += line.size() - Text(old).size();
  // A line changed keeps its copy's place: `line` may be a view of that copy.
  if (old.own) {
    owned_[old.at].assign(line);
    old.end = static_cast<uint32_t>(LineEnd::kFile);
  } else {
    old = Own(line, LineEnd::kFile);
  }
}

void LineStore::Insert(int32_t at, const std::vector<std::string_view>& lines) {
  std::vector<Line> added;
  added.reserve(lines.size());
  for (const auto& line : lines) {
    added.push_back(Own(line, LineEnd::kFile));
    text_size_ += line.size();
  }
  lines_.Insert(at, added.begin(), added.end());
}

void LineStore::Erase(int32_t at, int32_t count) {
  lines_.ForEachRun(
      [&](int32_t, const Line* line, const Line* end) {
        for (; line != end; ++line) {
          text_size_ -= Text(*line).size();
          Release(*line);
        }
      },
      at, at + count);
  lines_.Erase(at, count);
}

}  // namespace ide
