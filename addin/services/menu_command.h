#pragma once
// One control added to a command bar or popup (the Quillo bar, the Code Explorer's popup).
#include <cstdint>
#include <memory>
#include <string_view>

namespace ide {
class CommandBar;
class CommandBarControl;
}  // namespace ide

namespace basGlobal {

// Adds a control at the end of the parent popup (or the container): caption from the string table,
// the face of a bitmap or of an IDE control, group start, style, tag and tooltip (a numeric tooltip
// names a string). nullptr after a reported failure.
std::shared_ptr<ide::CommandBarControl> AddMenuCommand(const std::shared_ptr<ide::CommandBar>& container,
                                                       int16_t captionId, int32_t controlType,
                                                       bool beginGroup, int16_t faceId,
                                                       const std::shared_ptr<ide::CommandBarControl>& parent,
                                                       std::string_view tooltip, bool styleFlag,
                                                       int32_t ideControlId);
}  // namespace basGlobal
