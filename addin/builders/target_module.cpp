/*
 * Serves the declaration builders around the moment they write: it finds the target module, checks
 * a new name, type, accessibility or argument for it, and afterwards puts the name on the
 * clipboard. The interactive checks return the accepted value or true, and false or an empty
 * optional when the developer has to choose again, having first tried to move the focus to the box
 * concerned. ArgumentRefused touches no control; it returns the text and the choice to change, and
 * leaves showing them to its caller. Nothing is remembered between calls, and module lookups ask
 * VBInstance afresh.
 */
#include "addin/builders/target_module.h"

#include "addin/codegen/module_names.h"
#include "addin/codegen/type_scope.h"
#include "addin/model/clsScanModule.h"
#include "addin/model/code_literal.h"
#include "addin/model/type_kinds.h"
#include "addin/services/globals.h"
#include "addin/services/object_ref.h"
#include "platform/ide/code_pane.h"
#include "platform/ide/component.h"
#include "platform/ide/components.h"
#include "platform/ide/project.h"
#include "platform/ide/vbe.h"
#include "platform/ui/form.h"
#include "platform/ui/listbox.h"
#include "platform/ui/textbox.h"
#include "platform/ui/user.h"
#include "platform/vb/text.h"
#include "platform/win/clipboard.h"

namespace builder_target {

std::shared_ptr<ide::CodeModule> ActiveModule() {
  return ObjRef(ObjRef(ObjRef(VBInstance)->ActiveCodePane())->CodeModule());
}

bool IsStandardModule(const std::string& moduleName) {
  std::shared_ptr<ide::VBComponent> component;
  vb::TryCall(
      [&] { component = ObjRef(ObjRef(VBInstance)->ActiveVBProject())->VBComponents()->Item(moduleName); });
  // A lookup that failed leaves the component null, and that counts as a standard module.
  return !component || component->Type() == ide::vbext_ct_StdModule;
}

bool IsSelectedComponent(const std::string& moduleName) {
  auto component = ObjRef(VBInstance)->SelectedVBComponent();
  return component && vb::TextEquals(component->Name(), moduleName);
}

std::shared_ptr<ide::VBComponent> TargetComponent(const std::string& moduleName) {
  // An empty name never reaches Find; the selection stands in for it and may itself be null, so
  // callers must test the result.
  if (moduleName.empty()) return ObjRef(VBInstance)->SelectedVBComponent();
  std::shared_ptr<ide::VBComponent> component;
  vb::TryCall(
      [&] { component = ObjRef(ObjRef(VBInstance)->ActiveVBProject())->VBComponents()->Find(moduleName); });
  return component;
}

std::vector<basGlobal::NameSource> MemberNameSources(const std::string& moduleName) {
  const auto component = TargetComponent(moduleName);
  if (!component) return {};
  // The scan brings the project-wide lists up to date with the module's public declarations, as the
  // type checks after the name's ask them.
  std::shared_ptr<VariableCollection> vars;
  std::shared_ptr<ConstantCollection> consts;
  std::shared_ptr<EnumCollection> enums;
  std::shared_ptr<TypeCollection> types;
  // Called for its effect on the project-wide lists; the four collections it fills are dropped. It
  // takes the component's own name because moduleName may be "".
  basGlobal::ModuleDeclarationsGet(component->Name(), vars, consts, enums, types, false);
  return {basGlobal::ModuleMemberNames(component)};
}

bool NameAccepted(ui::Form& dialog, ui::TextBox& nameBox, const std::string& name,
                  const std::vector<basGlobal::NameSource>& lists) {
  const int32_t answer = basGlobal::CheckNewNameIsOK(name, false, false, lists);
  if (answer == ui::vbCancel) {
    ui::Unload(dialog);
    return false;
  }
  // Any answer other than Cancel, No or a missing name falls through to acceptance.
  if (answer == ui::vbNo || answer == basGlobal::errNameMissing) {
    // Moving the focus can fail, for instance on a disabled control, and such an error must not
    // replace the refusal that is returned.
    vb::TryCall([&] { nameBox.SetFocus(); });
    return false;
  }
  return true;
}

std::optional<std::string> ScopeFor(ui::ComboBox& accessibilityBox, const std::string& accessibility,
                                    const std::string& name, const std::vector<std::string>& types,
                                    const std::string& member, const std::string& moduleName,
                                    bool standardModule) {
  const auto conflict =
      basGlobal::TypeScopeConflict(types, accessibility, member, moduleName, standardModule);
  if (!conflict) return accessibility;
  // On Yes only the return value carries the new scope. The box keeps its old choice, so the
  // caller must write the declaration from the result and not from the box.
  if (ui::MsgBox(conflict->reason + vb::vbCrLf + "Make " + name + " " + conflict->scope + "?",
                 ui::vbYesNo | ui::vbQuestion) == ui::vbYes)
    return conflict->scope;
  vb::TryCall([&] { accessibilityBox.SetFocus(); });
  return std::nullopt;
}

bool PrivateInstead(ui::ComboBox& accessibilityBox, const std::string& name, const std::string& what,
                    const std::string& moduleName) {
  // Yes changes nothing here: true tells the caller to declare the member Private itself.
  if (ui::MsgBox(name + " is " + what + ": VB refuses it as a Public member of " + moduleName +
                     ", which is no standard module. A Private one compiles, or a property can give it out." +
                     vb::vbCrLf + "Make " + name + " Private?",
                 ui::vbYesNo | ui::vbQuestion) == ui::vbYes)
    return true;
  vb::TryCall([&] { accessibilityBox.SetFocus(); });
  return false;
}

std::optional<ArgumentRefusal> ArgumentRefused(const ArgumentChoice& argument,
                                               const vb::ConstantLookup& constants) {
  const std::string& type = argument.type;
  // The tests run in a fixed order and the first refusal is returned alone. A user-defined type
  // that is both Optional and ByVal is refused for Optional first, and for ByVal only when asked
  // again after Optional is unticked.
  if (argument.array && argument.byVal)
    return ArgumentRefusal{argument.name +
                               " is an array: VB passes an array only ByRef (\"Array argument must "
                               "be ByRef\")." +
                               vb::vbCrLf + "Pass it ByRef, or untick Array.",
                           "ByVal"};
  if (argument.typeKind == BuilderKind::UserDefinedType && argument.optional)
    return ArgumentRefusal{type + " is a user-defined type: VB refuses it as an Optional argument." +
                               vb::vbCrLf + "Untick Optional, or choose another type.",
                           "Optional"};
  if (argument.typeKind == BuilderKind::UserDefinedType && argument.byVal)
    return ArgumentRefusal{type + " is a user-defined type: VB refuses it passed ByVal." + vb::vbCrLf +
                               "Pass it ByRef, or choose another type.",
                           "ByVal"};
  const std::string value = vb::Trim(argument.defaultText);
  // Default text is judged only for an Optional argument, since a declaration writes it only then;
  // blanks alone count as no default.
  if (!argument.optional || value.empty()) return std::nullopt;
  // The type lists file Variant among the object types, but it holds any value.
  if (argument.typeKind == BuilderKind::ObjectType && !vb::TextEquals(type, "Variant")) {
    // Nothing is settled here, ahead of the value check below, which object types therefore never
    // reach; Variant does reach it.
    if (vb::TextEquals(value, "Nothing")) return std::nullopt;
    return ArgumentRefusal{type + " is an object type: VB takes no default for it but Nothing." + vb::vbCrLf +
                               "Write Nothing, or leave the default empty.",
                           "Default"};
  }
  if (const std::string refusal =
          basGlobal::ValueRefusal(value, type, constants, argument.typeKind == BuilderKind::Enum);
      !refusal.empty())
    return ArgumentRefusal{refusal, "Default"};
  return std::nullopt;
}

std::optional<basGlobal::TypeReading> TypeAccepted(ui::Control& typeBox, const std::string& text,
                                                   ui::ListControl* list, const std::string& moduleName,
                                                   bool lengthAllowed, const std::string& member,
                                                   const vb::ConstantLookup& constants) {
  basGlobal::TypeReading reading = basGlobal::TypeRead(text, list, moduleName);
  // Neither a name nor a length means no type was given, which is accepted before the tests below
  // could call it unknown.
  if (reading.name.empty() && reading.length.empty()) return reading;
  const std::string typed = vb::Trim(text);
  const std::string module = moduleName.empty() ? std::string("the module") : moduleName;
  std::string refusal;
  // The first branch that applies gives the only message, so the length is looked at only once the
  // name is known and reachable. A reading of String with length 20 passes the String test, is
  // refused when lengthAllowed is false, and otherwise goes on to the range test.
  if (!reading.unreachable.empty()) {
    refusal = reading.unreachable + ": " + module +
              " cannot name it, and VB refuses it (\"User-defined type " +
              "not defined\"). Choose a type of the list.";
  } else if (!reading.known) {
    refusal = reading.name + " is no type " + module +
              " can name: neither the project nor the libraries it references declare it, and VB refuses "
              "it (\"User-defined type not defined\"). Choose a type of the list.";
  } else if (!reading.length.empty() && !vb::TextEquals(reading.name, "String")) {
    refusal = typed + ": only a String takes a length (String * 20).";
  } else if (!reading.length.empty() && !lengthAllowed) {
    refusal = typed + " is a fixed-length string: VB refuses one as the type of " + member + ".";
  } else if (!reading.length.empty()) {
    // The length may be a constant's name as well as a number, so the constants are needed to work
    // out its value.
    if (const auto refused = vb::FixedLengthRefusal(reading.length, constants))
      refusal = typed + ": VB takes a fixed-length string of 1 to " + std::to_string(vb::kMaxFixedLength) +
                " characters, its length a constant (\"" + refused->message + "\").";
  }
  if (refusal.empty()) return reading;
  ui::MsgBox(refusal, ui::vbOKOnly | ui::vbExclamation);
  vb::TryCall([&] { typeBox.SetFocus(); });
  return std::nullopt;
}

void NameToClipboard(const std::string& name) {
  // Returns before Clear, so an empty name leaves the clipboard's present content alone.
  if (name.empty()) return;
  win::clipboard::Clear();
  win::clipboard::SetText(name);
}

void PasteLeftOut(const std::string& name, const std::string& why) {
  // The full stop is added here, so `why` has to be a clause without one.
  ui::MsgBox(name + " was declared and put on the clipboard, but not pasted at the caret: " + why + ".",
             ui::vbOKOnly | ui::vbExclamation);
}

}  // namespace builder_target
