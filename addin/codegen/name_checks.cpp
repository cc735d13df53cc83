/*
 * Tests a proposed name for syntax, reserved words and names in use, and offers two ways to act on
 * the outcome. Each check reports failure by raising an error number, which CheckNewNameIsOK turns
 * into a question to the user and ValidateVarName into another numbered candidate. Names in use
 * are asked through NameSource callables, so the checks need not know whether a collection, the
 * libraries or a code module answers. KeywordsInit has to run first, since KeywordCheck reads the
 * table it fills.
 */
#include "addin/codegen/name_checks.h"

#include "addin/codegen/globals.h"
#include "addin/model/project_model.h"
#include "addin/services/app_info.h"
#include "addin/services/globals.h"
#include "addin/services/object_ref.h"
#include "platform/ide/code_module.h"
#include "platform/ide/component.h"
#include "platform/ide/components.h"
#include "platform/ide/project.h"
#include "platform/ide/vbe.h"
#include "platform/ui/user.h"
#include "platform/vb/code_statements.h"
#include "platform/vb/code_text.h"
#include "platform/vb/text.h"
#include "platform/win/resources.h"

namespace basGlobal {

void KeywordsInit() {
  static constexpr const char* words[KeywordCount] = {
      "As",       "Binary",     "ByRef",      "ByVal",   "Date",    "Else",     "Empty",  "Error",
      "False",    "For",        "Friend",     "Get",     "Input",   "Is",       "Len",    "Let",
      "Lock",     "Me",         "Mid",        "New",     "Next",    "Nothing",  "Null",   "On",
      "Option",   "Optional",   "ParamArray", "Print",   "Private", "Property", "Public", "Resume",
      "Seek",     "Set",        "Static",     "Step",    "String",  "Then",     "Time",   "To",
      "True",     "WithEvents", "Declare",    "Enum",    "Type",    "Byte",     "Long",   "Collection",
      "Boolean",  "Double",     "Single",     "Integer", "Object",  "Variant",  "Dim",    "Const",
      "Function", "Sub",        "With",       "Select",  "If",      "ElseIf",   "End",    "Exit",
      "While",    "GoTo",       "Each",       "Loop",    "And",     "Or",       "Case",   "Erase",
      "Redim",    "Until",      "Wend",       "Debug",   "Rem"};
  // The table counts from 1, as KeywordCheck reads it: words[0], "As", goes to entry 1 and entry 0
  // is not written.
  for (int i = 0; i < KeywordCount; ++i) KeywordTable[static_cast<size_t>(i) + 1] = words[i];
}

void NameSyntaxCheck(std::string_view name) {
  if (name.empty()) vb::Raise(errNameMissing);
  // An empty name has raised already, so name[0] exists here.
  bool valid = name.size() <= vb::kMaxNameLength && vb::IsCharAlpha(name[0]);
  for (size_t i = 1; valid && i < name.size(); ++i) valid = vb::IsNameChar(name[i]);
  if (!valid) vb::Raise(errNameInvalid, {}, win::LoadResString(1001));
}

void KeywordCheck(std::string_view name) {
  for (int i = 1; i <= KeywordCount; ++i)
    if (vb::TextEquals(KeywordTable[static_cast<size_t>(i)], name))
      vb::Raise(errNameKeyword, {}, win::LoadResString(1003));
  // The table leaves out words VB refuses all the same ("Dim Do As Long" does not compile).
  if (vb::IsRefusedName(name)) vb::Raise(errNameKeyword, {}, win::LoadResString(1003));
}

void NameUniqueCheck(std::string_view name, bool checkProjectName, bool checkComponents,
                     const std::vector<NameSource>& collections) {
  // A lookup that cannot be made (no project open, no collection) is no hit.
  bool hit = false;
  if (checkProjectName)
    vb::TryCall([&] { hit = vb::TextEquals(ObjRef(ObjRef(VBInstance)->ActiveVBProject())->Name(), name); });
  // Each source has its own TryCall, so one that raises is passed over and the next is still
  // asked; an unset source is no hit.
  for (size_t i = 0; !hit && i < collections.size(); ++i)
    vb::TryCall([&] { hit = collections[i] && collections[i](name); });
  if (!hit && checkComponents)
    vb::TryCall([&] {
      for (const auto& component : *ObjRef(ObjRef(ObjRef(VBInstance)->ActiveVBProject())->VBComponents()))
        if (vb::TextEquals(component->Name(), name)) hit = true;
    });
  // Raised out here because a TryCall around it would catch the error and lose the clash.
  if (hit) vb::Raise(errNameUsed, {}, win::LoadResString(1002));
}

// Runs the checks in order until the user declines to override one. Yes moves on to the next
// check, so one name can bring up more than one question.
int32_t CheckNewNameIsOK(std::string_view name, bool checkProjectName, bool checkComponents,
                         const std::vector<NameSource>& collections) {
  const std::function<void()> checks[] = {
      [&] { NameSyntaxCheck(name); },
      [&] { KeywordCheck(name); },
      [&] { NameUniqueCheck(name, checkProjectName, checkComponents, collections); },
  };
  // Holds the last answer, which a later passing check does not reset: "Date" kept with Yes gives
  // 6, and stays 6 if the name is not in use.
  int32_t result = 0;
  for (const auto& check : checks) {
    auto [passed, error] = vb::TryCall(check);
    if (passed) continue;
    switch (error.Number()) {
      case errNameInvalid:
      case errNameUsed:
      case errNameKeyword:
        result = ui::MsgBox(
            error.Description() + " " + win::LoadResString(1004) + "\r\n" + win::LoadResString(1005),
            ui::vbYesNoCancel + ui::vbExclamation, AppTitleGet());
        if (result != ui::vbYes) return result;
        break;
      case errNameMissing:
        ui::MsgBox("Name is missing.", ui::vbExclamation, AppTitleGet());
        return errNameMissing;
      default: vb::ReportError(error, 0, "basGlobal.CheckNewNameIsOK"); return result;
    }
  }
  return result;
}

NameSource LibraryMemberNames(std::string keyPrefix) {
  // The lists are captured as they stand now: assigning LibraryProcs or ReferencesSeen anew does
  // not reach a source already made.
  return [procs = LibraryProcs, libraries = ReferencesSeen,
          keyPrefix = std::move(keyPrefix)](std::string_view key) {
    if (!procs) return false;
    auto holds = [&](const std::string& fullKey) {
      auto* item = procs->Items().Find(fullKey);
      return item != nullptr && *item != nullptr;
    };
    // With the prefix "VBA.", "Left" is looked up once, as "VBA.Left".
    if (!keyPrefix.empty()) return holds(keyPrefix + std::string(key));
    // Members are keyed "Library.Name": each library read is asked.
    if (libraries)
      for (const auto& library : *libraries)
        if (holds(library + "." + std::string(key))) return true;
    return false;
  };
}

// ProcBodyLine is called only to see whether it raises: a call that returns means the name exists
// in that kind. Each kind is tried because a property may have only a Let.
NameSource ProcedureNames(std::shared_ptr<ide::CodeModule> module) {
  return [module = std::move(module)](std::string_view name) {
    if (!module) return false;
    for (const auto kind : {ide::vbext_pk_Proc, ide::vbext_pk_Get, ide::vbext_pk_Let, ide::vbext_pk_Set})
      if (vb::TryCall([&] { module->ProcBodyLine(name, kind); }).first) return true;
    return false;
  };
}

std::vector<NameSource> DeclarationNameSources(NameSource moduleProcs,
                                               std::shared_ptr<VariableCollection> moduleVars,
                                               std::shared_ptr<ConstantCollection> moduleConsts,
                                               std::shared_ptr<VariableCollection> procVars,
                                               std::shared_ptr<ConstantCollection> procConsts) {
  // An unset list keeps its place: NamesOf answers false for a null collection, and
  // NameUniqueCheck passes over an empty moduleProcs.
  return {LibraryMemberNames(),
          NamesOf(ProjectProcs),
          NamesOf(ProjectVariables),
          NamesOf(ProjectConstants),
          std::move(moduleProcs),
          NamesOf(std::move(moduleVars)),
          NamesOf(std::move(moduleConsts)),
          NamesOf(std::move(procVars)),
          NamesOf(std::move(procConsts))};
}

void ValidateVarName(std::string& name, bool checkLibrary, const std::vector<NameSource>& collections) {
  std::vector<NameSource> library;
  if (checkLibrary) library.push_back(LibraryMemberNames("VBA."));
  std::string candidate = name;
  for (int32_t counter = 1;; ++counter) {
    auto [passed, error] = vb::TryCall([&] {
      KeywordCheck(candidate);
      if (checkLibrary) NameUniqueCheck(candidate, false, false, library);
      NameUniqueCheck(candidate, false, false, collections);
    });
    if (passed) break;
    // Only a clash or a keyword can be cured by a number; after another error the name stays as it
    // came.
    if (error.Number() != errNameUsed && error.Number() != errNameKeyword) {
      vb::ReportError(error, 0, "basGlobal.ValidateVarName");
      return;
    }
    // The number goes on the original name, so "Date1" is followed by "Date2", not "Date12".
    candidate = name + std::to_string(counter);
  }
  name = candidate;
}

}  // namespace basGlobal
