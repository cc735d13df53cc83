#pragma once
// What the declaration builders ask of the module they write to, and the new name given to the
// developer afterwards.
#include <memory>
#include <string>
#include <vector>

#include "addin/codegen/name_checks.h"
#include "platform/ide/fwd.h"

namespace ui {
class Form;
class TextBox;
}  // namespace ui

namespace builder_target {

// The active code pane's module; 91 without one.
std::shared_ptr<ide::CodeModule> ActiveModule();
// A public declaration of a standard module is known project-wide; so is one of a module about to be
// created, which is always a standard module.
bool IsStandardModule(const std::string& moduleName);
// The component selected in the IDE has that name (without case).
bool IsSelectedComponent(const std::string& moduleName);
// The check of a new declaration's name, with the developer's say: true to go on. No, or a missing
// name, puts the focus back on the name; Cancel closes the dialog.
bool NameAccepted(ui::Form& dialog, ui::TextBox& nameBox, const std::string& name,
                  const std::vector<basGlobal::NameSource>& lists);
// The name on the clipboard as text, replacing what was there; nothing for an empty name.
void NameToClipboard(const std::string& name);

}  // namespace builder_target
