#pragma once
// How the designer writes a control's properties into its file, in one place: each value in the IDE's
// layout, a value at its class's default left out (the place, the size and the TabIndex always
// written), a size below 0 refused, a new control's first lines, and an ActiveX control's extent
// kept in step with its size.
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/vb/variant.h"

namespace ide {

struct ControlClass;
struct DesignerNode;
struct PropDef;

// A value the property can't take raises 380 (a size below 0 among them).
void CheckValue(std::string_view name, const vb::Variant& value);

// Writes a property set through the object model, or leaves it out at its default. `def` is the
// property of the control's class; without one the value is written as text or number.
void WriteProperty(DesignerNode& node, std::string_view name, const PropDef* def, const vb::Variant& value);

// The lines of a control just placed: its caption (or text) starting as its name where its class does
// so, the designer's first place and size, its TabIndex (nullopt: it has none) and, for an ActiveX
// control, its extent and version and the blocks it starts with.
void WriteNewControl(DesignerNode& node, const ControlClass* cls, std::optional<int32_t> tabIndex);

// The size in twips that a control keeping only its extent (_ExtentX, _ExtentY) has; nullopt when it
// keeps no extent that way.
std::optional<double> SizeFromExtent(const DesignerNode& node, bool width);

}  // namespace ide
