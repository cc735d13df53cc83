#include "platform/ui/list_entries.h"

#include "platform/vb/text.h"

namespace ui {

void ListEntries::Count(const std::string& text, int32_t delta) {
  auto key = vb::LCase(text);
  if ((counts_[key] += delta) <= 0) counts_.erase(key);
}

void ListEntries::SetText(int32_t index, std::string text) {
  auto& entry = entries_[index];
  Count(entry.text, -1);
  Count(text, 1);
  entry.text = std::move(text);
}

int32_t ListEntries::Insert(std::string text, int32_t index) {
  if (index < 0 || index > Count()) index = Count();
  Count(text, 1);
  entries_.Insert(index, ListEntry{std::move(text)});
  return index;
}

int32_t ListEntries::InsertSorted(std::string text) {
  int32_t index = entries_.UpperBound(text, [](const std::string& t, const ListEntry& entry) {
    return vb::StrComp(t, entry.text, vb::vbTextCompare) < 0;
  });
  return Insert(std::move(text), index);
}

void ListEntries::Remove(int32_t index) {
  Count(entries_[index].text, -1);
  entries_.Erase(index);
}

int32_t ListEntries::Find(std::string_view text, int32_t start, bool exact) const {
  int32_t n = Count();
  if (n == 0) return -1;
  if (start < -1 || start >= n) start = -1;
  if (exact && counts_.count(vb::LCase(text)) == 0) return -1;
  for (int32_t step = 1; step <= n; ++step) {
    int32_t i = (start + step) % n;
    std::string_view t = entries_[i].text;
    if (exact ? vb::TextEquals(t, text)
              : t.size() >= text.size() && vb::TextEquals(t.substr(0, text.size()), text))
      return i;
  }
  return -1;
}

}  // namespace ui
