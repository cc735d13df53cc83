#pragma once
// A range of a code module's lines read as CodeModule::Lines reads them, without joining them into one
// text: each line is a view of the module's own. A reader that goes through a large module line by line
// copies nothing. The view holds until the module is next changed; reading it after that fails (an
// assertion where assertions are on, error 5 otherwise) instead of giving lines that are gone.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/ide/line_store.h"

namespace ide {

class CodeLines {
 public:
  CodeLines() = default;
  // Line numbers of the module, from 1; an empty view has Count() 0 and Last() First() - 1.
  int32_t First() const noexcept { return first_; }
  int32_t Last() const noexcept { return first_ + count_ - 1; }
  int32_t Count() const noexcept { return count_; }
  // Line `line` of the module, First() <= line <= Last(); another raises error 9.
  std::string_view operator[](int32_t line) const {
    if (line < first_ || line > Last()) OutOfRange();
    CheckCurrent();
    return (*store_)[line - 1];
  }
  // f(line, text) for every line of the view in order, or for those from `from` to `to` (both
  // included) that the view holds.
  template <class F>
  void ForEach(F&& f) const {
    ForEach(f, first_, Last());
  }
  template <class F>
  void ForEach(F&& f, int32_t from, int32_t to) const {
    from = std::max(from, first_);
    to = std::min(to, Last());
    if (from > to) return;
    CheckCurrent();
    store_->ForEach([&](int32_t index, std::string_view text) { f(index + 1, text); }, from - 1, to);
  }
  // The length of the lines joined with CR LF: what Len(Lines(First, Count)) gives.
  size_t Length() const;

 private:
  friend class CodeModule;
  [[noreturn]] static void OutOfRange();
  [[noreturn]] static void Stale();
  void CheckCurrent() const {
    if (*revision_ != seen_) Stale();
  }
  CodeLines(const LineStore& store, const uint64_t& revision, int32_t first, int32_t count)
      : store_(&store), revision_(&revision), seen_(revision), first_(first), count_(count) {}

  const LineStore* store_ = nullptr;
  // The module's stamp, and what it was when the view was made.
  const uint64_t* revision_ = nullptr;
  uint64_t seen_ = 0;
  int32_t first_ = 1;
  int32_t count_ = 0;
};

}  // namespace ide
