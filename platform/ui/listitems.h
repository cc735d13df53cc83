#pragma once
// The entries of a list box or a combo box: texts with item data, positions from 0.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

struct ListItem {
  std::string text;
  int32_t data = 0;
  bool selected = false;
};

class ListItems {
 public:
  int32_t Count() const noexcept { return static_cast<int32_t>(items_.size()); }
  bool Valid(int32_t index) const noexcept { return index >= 0 && index < Count(); }
  ListItem& operator[](int32_t index) { return items_[static_cast<size_t>(index)]; }
  const ListItem& operator[](int32_t index) const { return items_[static_cast<size_t>(index)]; }

  // At index, or at the end with -1, or at its sorted place (text order, case ignored).
  int32_t Insert(std::string text, int32_t index);
  int32_t InsertSorted(std::string text);
  void Remove(int32_t index);
  void Clear() { items_.clear(); }
  // The first entry after `start` (-1: from the top) equal to the text, or beginning with it, case
  // ignored, wrapping round to the top; -1 when none.
  int32_t Find(std::string_view text, int32_t start, bool exact) const;

 private:
  std::vector<ListItem> items_;
};

}  // namespace ui
