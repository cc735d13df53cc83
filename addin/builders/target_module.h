#pragma once
// What the declaration builders ask of the module they write to, and the new name given to the
// developer afterwards.
#include <memory>
#include <string>

#include "platform/ide/fwd.h"

namespace builder_target {

// The active code pane's module; 91 without one.
std::shared_ptr<ide::CodeModule> ActiveModule();
// A public declaration of a standard module is known project-wide; so is one of a module about to be
// created, which is always a standard module.
bool IsStandardModule(const std::string& moduleName);
// The component selected in the IDE has that name (without case).
bool IsSelectedComponent(const std::string& moduleName);
// The name on the clipboard as text, replacing what was there; nothing for an empty name.
void NameToClipboard(const std::string& name);

}  // namespace builder_target
