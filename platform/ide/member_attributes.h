#pragma once
// Member attributes (Attribute Item.VB_UserMemId = 0 ...) are hidden from the code window. Each group
// remembers the code line it followed and the member it belongs to, so that it is written back after
// that member's declaration even when the code around it was edited.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ide/file_lines.h"
#include "platform/ide/line_store.h"

namespace ide {

struct MemberAttributes {
  std::string member;              // the name before the dot; "" for an attribute without one
  int32_t anchor = -1;             // index of the code line the group follows; -1 once that line is gone
  std::vector<std::string> lines;  // the attribute lines as read
};

class MemberAttributeList {
 public:
  void Assign(std::vector<MemberAttributes> groups) { groups_ = std::move(groups); }
  bool Empty() const noexcept { return groups_.empty(); }
  const std::vector<MemberAttributes>& Groups() const noexcept { return groups_; }

  // Keep anchors on their lines as lines come and go: `count` lines inserted at index `at`, removed
  // from `at`, or one line at `at` replaced by `count` lines.
  void Inserted(int32_t at, int32_t count);
  void Erased(int32_t at, int32_t count);
  void Replaced(int32_t at, int32_t count);

  // The code lines with every group put back after its member's declaration, each line with its end.
  void Merge(const LineStore& code, const std::function<void(std::string_view, LineEnd)>& out) const;

 private:
  std::vector<MemberAttributes> groups_;
};

}  // namespace ide
