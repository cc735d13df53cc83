#pragma once
// What the declaration builders ask of the module they write to, and the new name given to the
// developer afterwards.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "addin/codegen/name_checks.h"
#include "platform/ide/fwd.h"

namespace ui {
class ComboBox;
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
// What a new member of the module must not be named, for NameAccepted: the module's procedures of
// every kind, its Declare statements, variables and constants, private and public. "" names the
// component selected in the IDE; a module still to be made has no names yet.
std::vector<basGlobal::NameSource> MemberNameSources(const std::string& moduleName);
// The check of a new declaration's name, with the developer's say: true to go on. No, or a missing
// name, puts the focus back on the name; Cancel closes the dialog.
bool NameAccepted(ui::Form& dialog, ui::TextBox& nameBox, const std::string& name,
                  const std::vector<basGlobal::NameSource>& lists);
// The accessibility a member keeps: the one chosen, or, when VB would refuse one of its types at that
// accessibility (basGlobal::TypeScopeConflict), the one that compiles if the developer says Yes to it.
// No gives none, with the focus on the accessibility box for another choice.
std::optional<std::string> ScopeFor(ui::ComboBox& accessibilityBox, const std::string& accessibility,
                                    const std::string& name, const std::vector<std::string>& types,
                                    const std::string& member, const std::string& moduleName,
                                    bool standardModule);
// The name on the clipboard as text, replacing what was there; nothing for an empty name.
void NameToClipboard(const std::string& name);

}  // namespace builder_target
