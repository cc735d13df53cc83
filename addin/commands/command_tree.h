#pragma once
// The controls start-up adds to the command bar "Quillo" (its buttons, the product menu "&Quillo" and
// the Help menu), in display order: each with the command of commands.def it is bound to and the rule
// by which the IDE watcher shows or enables it.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace command_tree {

// The commands of commands.def, in its order (the binding order); None stands for a popup.
enum class Command : int16_t {
#define QUILLO_COMMAND(name) name,
#include "addin/commands/commands.def"
  None,
};
inline constexpr size_t kCommandCount = static_cast<size_t>(Command::None);

// How the IDE watcher treats a control as the active window and the caret move.
enum class Rule : uint8_t {
  Fixed,               // left as it is
  CodeWindow,          // shown in a code window, hidden elsewhere
  InProcedure,         // shown while the caret is in a procedure, hidden elsewhere
  Everywhere,          // shown in any window
  ShownInCode,         // shown in a code window, left as it is elsewhere
  WithSelection,       // shown in a code window, elsewhere while a component is selected
  EnabledInProcedure,  // in a code window, enabled while the caret is in a procedure; else left as it is
  EnabledInCode,       // in a code window, enabled; else left as it is
};

struct MenuEntry {
  int32_t depth;      // 0 on the bar; a deeper entry goes into the last popup one level up
  int16_t captionId;  // in the string table
  int32_t type;       // button, popup or drop-down
  bool beginGroup;
  int16_t faceId;    // 0 for none
  Command command;   // bound to the control; None for a popup
  const char* page;  // a page below the web site, its address the tooltip; "" for none
  bool testingOnly;  // added and bound only in testing mode
  Rule rule;
};

std::span<const MenuEntry> MenuTree();
// The position in MenuTree of the command's control.
size_t EntryOf(Command command);
// The commands' names as commands.def writes them (the Connect members), in its order.
std::span<const std::string_view> CommandNames();

}  // namespace command_tree
