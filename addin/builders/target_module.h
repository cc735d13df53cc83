#pragma once
// What the declaration builders ask of the module they write to, and the new name given to the
// developer afterwards.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "addin/codegen/name_checks.h"
#include "addin/codegen/type_lists.h"
#include "addin/model/project_model.h"
#include "platform/ide/fwd.h"
#include "platform/vb/code_expression.h"

namespace ui {
class ComboBox;
class Control;
class ListControl;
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
// A new argument as a builder's boxes give it.
struct ArgumentChoice {
  std::string name, type;
  int32_t typeKind = 0;  // as basGlobal::TypeKindGet gives it
  bool byVal = false, optional = false, array = false;
  std::string defaultText;
};
// What VB refuses in a new argument: an array passed ByVal, a user-defined type passed ByVal or
// Optional, an Optional object's default other than Nothing, a default that is no value of the type.
// The text says why and what to change; `fix` is the choice to change: "Optional", "ByVal" or
// "Default". Every builder that writes an argument asks it.
struct ArgumentRefusal {
  std::string text;
  std::string fix;
};
std::optional<ArgumentRefusal> ArgumentRefused(const ArgumentChoice& argument,
                                               const vb::ConstantLookup& constants);
// A type as typed into a type box, read as if chosen from the box's list (basGlobal::TypeRead). Refused
// with the reason, the focus on the box: a type the module cannot name (another module's Private Enum
// or Type) or that nobody here declares; a length where VB takes no fixed-length string
// (lengthAllowed false: an argument, a property, a result; `member` says which), on a type but String,
// or one VB refuses. The reading otherwise; "" is no type and taken.
std::optional<basGlobal::TypeReading> TypeAccepted(ui::Control& typeBox, const std::string& text,
                                                   ui::ListControl* list, const std::string& moduleName,
                                                   bool lengthAllowed, const std::string& member,
                                                   const vb::ConstantLookup& constants);
// The name on the clipboard as text, replacing what was there; nothing for an empty name.
void NameToClipboard(const std::string& name);
// Tells that the name declared, and put on the clipboard, was not pasted at the caret as asked, and why
// (the clause basGlobal::InstanceAdd gives back).
void PasteLeftOut(const std::string& name, const std::string& why);

}  // namespace builder_target
