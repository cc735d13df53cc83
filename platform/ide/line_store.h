#pragma once
// The lines of a code module, kept in a block list so that inserting or deleting lines in the middle
// of a large module costs about the size of one block, not the size of the module. Lines read from a
// file are ranges of the file's text, which the store keeps; a line gets its own copy only when written.
#include <cstdint>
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
  int32_t Count() const noexcept { return lines_.Count(); }
  // Lines are indexed from 0 here; the code module turns VB's line numbers into indexes. A view
  // stays valid until the line is changed or removed.
  std::string_view operator[](int32_t index) const { return lines_[index].Text(); }
  // The characters of every line, line ends not counted: kept as lines change, so that the length of
  // a whole module costs nothing to ask.
  size_t TextSize() const noexcept { return text_size_; }
  void Set(int32_t index, std::string_view line);
  void Insert(int32_t at, const std::vector<std::string_view>& lines);
  void Erase(int32_t at, int32_t count);
  // The lines of a file: ranges of its text, which `text` keeps and the store holds on to.
  void Assign(std::shared_ptr<const void> text, const std::vector<FileLine>& lines);

  // f(index, text), or f(index, text, end) with the line end the line was read with, for the lines
  // from `first` up to (not including) `last`, every line by default; an f that returns bool stops
  // at the first false.
  template <class F>
  void ForEach(F&& f, int32_t first = 0, int32_t last = -1) const {
    lines_.ForEachRun(
        [&](int32_t index, const Line* line, const Line* end) {
          for (; line != end; ++line, ++index) {
            if constexpr (std::is_invocable_v<F, int32_t, std::string_view, LineEnd>) {
              if (!vb::WalkGoesOn(f, index, line->Text(), line->End())) return false;
            } else {
              if (!vb::WalkGoesOn(f, index, line->Text())) return false;
            }
          }
          return true;
        },
        first, last);
  }

 private:
  // A range of the file's text, or after an edit a copy of its own.
  class Line {
   public:
    Line(std::string_view text, LineEnd end, bool own);
    // A line as read: a range of the file's text.
    explicit Line(const FileLine& line) : Line(line.text, line.end, false) {}
    Line(Line&& other) noexcept;
    Line& operator=(Line&& other) noexcept;
    ~Line();
    std::string_view Text() const noexcept { return {data_, size_}; }
    LineEnd End() const noexcept { return end_; }

   private:
    const char* data_;
    uint32_t size_;
    LineEnd end_;
    bool own_;
  };

  std::shared_ptr<const void> text_;
  vb::BlockList<Line, 1024> lines_;
  size_t text_size_ = 0;
};

}  // namespace ide
