#pragma once
// The dispatcher's dialog commands: each prepares its dialog from the module state and shows it.
#include <cstdint>
#include <string>

namespace basQuillo {

// Dim, Const and Property with the type name: the quick declaration dialog.
void QuickDeclarationOpen(int32_t kind, const std::string& typeName);
// Enum and Type: a new block, or a member added to one.
void EnumOrTypeOpen(int32_t kind);
void ItemAddOpen(int32_t kind);
// The chooser commands (labels, variables, the Select Case blocks, With, the enum chooser).
void ChooserOpen(const std::string& command);

}  // namespace basQuillo
