#pragma once
// The controls start-up adds to the command bar "Quillo" (its buttons, the product menu "&Quillo" and
// the Help menu), in display order, and the order in which their commands are bound to Connect.
#include <cstdint>
#include <span>

namespace command_tree {

struct MenuEntry {
  int32_t depth;        // 0 on the bar; a deeper entry goes into the last popup one level up
  int16_t captionId;    // in the string table
  int32_t type;         // button, popup or drop-down
  bool beginGroup;
  int16_t faceId;       // 0 for none
  const char* member;   // the Connect member bound to the control; "" for a popup
  const char* page;     // a page below the web site, its address the tooltip; "" for none
  bool testingOnly;     // added and bound only in testing mode
};

std::span<const MenuEntry> MenuTree();
// The bound members, in the order their bindings are made (and their failures reported).
std::span<const char* const> BindingOrder();

}  // namespace command_tree
