#pragma once
// The lines of a code module, kept in a block list so that inserting or deleting lines in the middle
// of a large module costs about the size of one block, not the size of the module. Lines read from a
// file are ranges of the file's text, which the store keeps; a line gets its own copy only when written.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/ide/file_lines.h"
#include "platform/vb/block_list.h"

namespace ide {

class LineStore {
 public:
  LineStore() = default;
  LineStore(LineStore&&) noexcept = default;
  LineStore& operator=(LineStore&&) noexcept = default;
  LineStore(const LineStore&) = delete;
  LineStore& operator=(const LineStore&) = delete;

  int32_t Count() const noexcept { return lines_.Count(); }
  // Lines are indexed from 0 here; the code module turns VB's line numbers into indexes. A view
  // stays valid until the line is changed or removed.
  std::string_view operator[](int32_t index) const { return Text(lines_[index]); }
  // The characters of every line, line ends not counted: kept as lines change, so that the length of
  // a whole module costs nothing to ask.
  size_t TextSize() const noexcept { return text_size_; }
  void Set(int32_t index, std::string_view line);
  void Insert(int32_t at, const std::vector<std::string_view>& lines);
  void Erase(int32_t at, int32_t count);
  // A line of a file added at the end: a range of its text, which the store is given to hold. The
  // lines of one file come in their order.
  void Append(const FileLine& line) {
    if (!base_) base_ = line.text.data();
    const auto from = reinterpret_cast<uintptr_t>(base_), to = reinterpret_cast<uintptr_t>(line.text.data());
    const uintptr_t at = to - from;
    if (to >= from && at <= UINT32_MAX && line.text.size() < kLongest)
      lines_.Append(Line{static_cast<uint32_t>(at), static_cast<uint32_t>(line.text.size()),
                         static_cast<uint32_t>(line.end), 0});
    else
      lines_.Append(Own(line.text, line.end));
    text_size_ += line.text.size();
  }
  void Keep(std::shared_ptr<const void> text) noexcept { text_ = std::move(text); }

  // f(index, text), or f(index, text, end) with the line end the line was read with, for the lines
  // from `first` up to (not including) `last`, every line by default; an f that returns bool stops
  // at the first false.
  template <class F>
  void ForEach(F&& f, int32_t first = 0, int32_t last = -1) const {
    lines_.ForEachRun(
        [&](int32_t index, const Line* line, const Line* end) {
          for (; line != end; ++line, ++index) {
            if constexpr (std::is_invocable_v<F, int32_t, std::string_view, LineEnd>) {
              if (!vb::WalkGoesOn(f, index, Text(*line), static_cast<LineEnd>(line->end))) return false;
            } else {
              if (!vb::WalkGoesOn(f, index, Text(*line))) return false;
            }
          }
          return true;
        },
        first, last);
  }

 private:
  // A line in eight bytes, as a large module has hundreds of thousands: a range of the file's text,
  // or after an edit a copy of its own, kept in `owned_`.
  struct Line {
    uint32_t at;         // the range's offset from base_, or the copy's place in owned_
    uint32_t size : 29;  // the range's length
    uint32_t end : 2;    // the LineEnd it was read with
    uint32_t own : 1;
  };
  static_assert(sizeof(Line) == 8);
  static constexpr size_t kLongest = size_t{1} << 29;

  std::string_view Text(const Line& line) const noexcept {
    return line.own ? std::string_view(owned_[line.at]) : std::string_view(base_ + line.at, line.size);
  }
  // A copy of its own, in a place given back before or a new one.
  Line Own(std::string_view text, LineEnd end);
  void Release(const Line& line);

  std::shared_ptr<const void> text_;
  const char* base_ = nullptr;  // the text's lines are ranges of
  vb::BlockList<Line, 1024> lines_;
  // A deque, so that a copy's place never moves as more are made: its view stays valid.
  std::deque<std::string> owned_;
  std::vector<uint32_t> free_;  // places in owned_ given back
  size_t text_size_ = 0;
};

}  // namespace ide
