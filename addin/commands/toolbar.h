#pragma once
// The command bar "Quillo": made at its saved place, filled control by control, enabled with the IDE's
// state and removed with its place saved.
#include <cstdint>
#include <memory>
#include <string_view>

namespace ide {
class VBE;
class CommandBar;
class CommandBarControl;
}  // namespace ide

namespace basGlobal {

// Takes the bar "Quillo", or adds it as a temporary bar, and puts it at its saved place, visible.
void ToolBarCreate(const std::shared_ptr<ide::VBE>& vbe, std::string_view keyPrefix);
// Saves the bar's place, then deletes it and the Code Explorer's popup bar.
void ToolBarRemove(const std::shared_ptr<ide::VBE>& vbe, std::string_view keyPrefix);
// Adds a control at the end of the parent popup (or the container): caption from the string table,
// the face of a bitmap or of an IDE control, group start, style, tag and tooltip (a numeric tooltip
// names a string). nullptr after a reported failure.
std::shared_ptr<ide::CommandBarControl> AddMenuCommand(const std::shared_ptr<ide::CommandBar>& container,
                                                       int16_t captionId, int32_t controlType, bool beginGroup,
                                                       int16_t faceId,
                                                       const std::shared_ptr<ide::CommandBarControl>& parent,
                                                       std::string_view tooltip, bool styleFlag,
                                                       int32_t ideControlId);
// The whole bar, and the code window's "Quillo Insert" item should there be one.
void ToolbarEnable(bool enabled);

}  // namespace basGlobal
