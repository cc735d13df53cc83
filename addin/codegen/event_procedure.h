#pragma once
// Whether a procedure of a module is an event procedure: VB calls it with the event's own arguments,
// and refuses one whose header differs from the event's.
#include <memory>
#include <string>
#include <string_view>

#include "platform/ide/fwd.h"

namespace basGlobal {

// The procedure named Object_Event handles an event of the module's own object (Class_Initialize,
// Form_Load, UserControl_Resize), of one of its controls (Command1_Click), or of a variable the module
// declares WithEvents whose class raises that event, as the project's Event statements and the IDE's
// classes tell; any event of a class nobody here knows may be one. A name with no "_" handles none.
bool IsEventProcedure(const std::shared_ptr<ide::VBComponent>& component, std::string_view procName);

}  // namespace basGlobal
