#pragma once
// The entries of a list box or a combo box: texts with item data, positions from 0.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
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
  const ListItem& operator[](int32_t index) const { return items_[static_cast<size_t>(index)]; }
  void SetText(int32_t index, std::string text);
  void SetData(int32_t index, int32_t data) { items_[static_cast<size_t>(index)].data = data; }
  void SetSelected(int32_t index, bool selected) { items_[static_cast<size_t>(index)].selected = selected; }

  // At index, or at the end with -1, or at its sorted place (text order, case ignored).
  int32_t Insert(std::string text, int32_t index);
  int32_t InsertSorted(std::string text);
  void Remove(int32_t index);
  void Clear() {
    items_.clear();
    counts_.clear();
  }
  // The first entry after `start` (-1: from the top) equal to the text, or beginning with it, case
  // ignored, wrapping round to the top; -1 when none.
  int32_t Find(std::string_view text, int32_t start, bool exact) const;

 private:
  void Count(const std::string& text, int32_t delta);
  std::vector<ListItem> items_;
  // How many entries hold each text (folded): filling a list asks for every text whether it is
  // already there, which must not cost a walk over the list when it is not.
  std::unordered_map<std::string, int32_t> counts_;
};

}  // namespace ui
