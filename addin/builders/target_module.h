#pragma once
// What the declaration builders ask of the module they write to, and the new name given to the
// developer afterwards.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "addin/codegen/name_checks.h"
#include "addin/model/project_model.h"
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
// The component of that name, or the one selected in the IDE for ""; none for a module still to be
// made.
std::shared_ptr<ide::VBComponent> TargetComponent(const std::string& moduleName);
// What a new member of the module must not be named, for NameAccepted: every name the module's
// members take (basGlobal::ModuleMemberNames). "" names the component selected in the IDE; a module
// still to be made has no names yet.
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
// VB takes no Public array, fixed-length string, user-defined type or constant in a class, a form or
// another object module: `what` names which the member is ("an array"). The developer is told why
// and asked to make it Private (a property could give it out): true on Yes. No puts the focus on the
// accessibility box for another choice.
bool PrivateInstead(ui::ComboBox& accessibilityBox, const std::string& name, const std::string& what,
                    const std::string& moduleName);
// What VB refuses in a new argument: a user-defined type passed ByVal or Optional, an Optional
// object's default other than Nothing, a default that is no value of the type (typeKind as
// basGlobal::TypeKindGet gives it). The text says why and what to change; `fix` is the choice to
// change: "Optional", "ByVal" or "Default".
struct ArgumentRefusal {
  std::string text;
  std::string fix;
};
std::optional<ArgumentRefusal> ArgumentRefused(const std::string& type, int32_t typeKind, bool byVal,
                                               bool optional, const std::string& defaultText,
                                               const basGlobal::NameSource& isConstant);
// The name on the clipboard as text, replacing what was there; nothing for an empty name.
void NameToClipboard(const std::string& name);

}  // namespace builder_target
