#pragma once
// The command bar "Quillo": made at its saved place, filled control by control, enabled with the IDE's
// state and removed with its place saved.
#include <cstdint>
#include <memory>
#include <string_view>

namespace ide {
class VBE;
}  // namespace ide

namespace basGlobal {

// Takes the bar "Quillo", or adds it as a temporary bar, and puts it at its saved place, visible.
void ToolBarCreate(const std::shared_ptr<ide::VBE>& vbe, std::string_view keyPrefix);
// Saves the bar's place, then deletes it and the Code Explorer's popup bar.
void ToolBarRemove(const std::shared_ptr<ide::VBE>& vbe, std::string_view keyPrefix);
// The whole bar, and the code window's "Quillo Insert" item should there be one.
void ToolbarEnable(bool enabled);

}  // namespace basGlobal
