#include "platform/ui/nearest.h"

#include <algorithm>

namespace ui {

size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

std::vector<std::string> Nearest(std::vector<std::string> offered, const std::string& typed, size_t count,
                                 const std::function<std::string(const std::string&)>& asRead) {
  const std::string read = asRead ? asRead(typed) : typed;
  std::vector<std::pair<size_t, std::string>> ranked;
  for (auto& name : offered)
    ranked.emplace_back(EditDistance(asRead ? asRead(name) : name, read), std::move(name));
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> nearest;
  for (size_t i = 0; i < ranked.size() && i < count; ++i) nearest.push_back(std::move(ranked[i].second));
  return nearest;
}

}  // namespace ui
