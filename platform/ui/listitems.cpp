/*
 * Keeps a list's entries in a vector and, beside it, a count of entries for each case-folded text.
 * Insertions, removals and text changes update both, so an exact search can give up at once when
 * the counts lack the text. SetText and Remove index the vector directly, so callers must pass a
 * valid position.
 */
#include "platform/ui/listitems.h"

#include <algorithm>

#include "platform/vb/text.h"

namespace ui {

void ListItems::Count(const std::string& text, int32_t delta) {
  auto key = vb::LCase(text);
  if ((counts_[key] += delta) <= 0) counts_.erase(key);
}

void ListItems::SetText(int32_t index, std::string text) {
  auto& item = items_[static_cast<size_t>(index)];
  Count(item.text, -1);
  Count(text, 1);
  item.text = std::move(text);
}

int32_t ListItems::Insert(std::string text, int32_t index) {
  if (index < 0 || index > Count()) index = Count();
  Count(text, 1);
  items_.insert(items_.begin() + index, ListItem{std::move(text)});
  return index;
}

int32_t ListItems::InsertSorted(std::string text) {
  // upper_bound places a text after its equals, and works only while the entries are already in
  // this order.
  auto it = std::upper_bound(items_.begin(), items_.end(), text, [](const std::string& t, const ListItem& item) {
    return vb::StrComp(t, item.text, vb::vbTextCompare) < 0;
  });
  int32_t index = static_cast<int32_t>(it - items_.begin());
  Count(text, 1);
  items_.insert(it, ListItem{std::move(text)});
  return index;
}

void ListItems::Remove(int32_t index) {
  Count(items_[static_cast<size_t>(index)].text, -1);
  items_.erase(items_.begin() + index);
}

int32_t ListItems::Find(std::string_view text, int32_t start, bool exact) const {
  int32_t n = Count();
  if (n == 0) return -1;
  if (start < -1 || start >= n) start = -1;
  if (exact && counts_.count(vb::LCase(text)) == 0) return -1;
  // Step n comes back to the start entry: with 3 entries and start 1 the order is 2, 0, 1.
  for (int32_t step = 1; step <= n; ++step) {
    int32_t i = (start + step) % n;
    std::string_view t = items_[static_cast<size_t>(i)].text;
    if (exact ? vb::TextEquals(t, text) : t.size() >= text.size() && vb::TextEquals(t.substr(0, text.size()), text))
      return i;
  }
  return -1;
}

}  // namespace ui
