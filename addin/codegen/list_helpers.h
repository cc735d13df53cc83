#pragma once
// Searching the builders' list and combo boxes.
#include <cstdint>
#include <string_view>

namespace ui {
class ListControl;
}

namespace basGlobal {

// The index of the entry whose whole text equals the text, case ignored; -1 when none.
int32_t ListFindExact(ui::ListControl& list, std::string_view text);

}  // namespace basGlobal
