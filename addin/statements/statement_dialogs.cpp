// The dispatcher's dialog commands: the quick declaration, Enum and Type dialogs and the chooser,
// each prepared from the module state the command refreshed.
#include "addin/statements/statement_dialogs.h"

#include <memory>
#include <string>

#include "addin/codegen/list_helpers.h"
#include "addin/codegen/statement_commands.h"
#include "addin/model/type_kinds.h"
#include "addin/services/basErrHandler.h"
#include "addin/services/globals.h"
#include "addin/services/late_bound.h"
#include "addin/statements/basQuillo.h"
#include "addin/statements/frmEnumOrType.h"
#include "addin/statements/frmInputBox.h"
#include "addin/statements/frmItemAdd.h"
#include "addin/statements/frmSelectFromList.h"
#include "platform/vb/like.h"
#include "platform/vb/text.h"

namespace basQuillo {

namespace {

// The variables in scope (project, module, procedure), then the Function at the caret by its name.
void VariablesAdd(frmSelectFromList& form, const std::string& command) {
  // UCase takes text, so its list is narrowed to String variables and the form is told that type;
  // other commands pass an empty type.
  const bool upper = command == Statement::SelectCaseUCase;
  const std::string type = upper ? "String" : "";
  if (upper) form.VarTypeName = "String";
  auto& list = *form.lstList;
  // A scope whose collection is null is skipped.
  for (const auto* vars : {&ProjectVariables, &ModuleVars, &ProcVars})
    if (*vars)
      basGlobal::ProcsReturningTypeAdd(**vars, list, ModuleEnums.get(), ModuleTypes.get(), true, type);
  // Inside a Function its own name stands for the return value and can be used like a variable; a
  // caret outside any procedure or in another kind of procedure adds nothing more.
  if (!CurProc || !vb::Like(CurProc->ProcTypeStr, "Function")) return;
  // For the UCase command the Function must itself return String, which is looked up in the
  // module's procedures; one not found there is left out.
  if (upper) {
    const auto procs = ModuleProcs();
    auto* proc = procs ? procs->Find(CurProc->ProcName) : nullptr;
    if (!proc || (*proc)->ProcReturnType() != "String") return;
  }
  basGlobal::ListItemAddNew(list, CurProc->ProcName, 0);
}

// Fills two controls: the list with the enums to choose from, and the combo with the expressions
// the Select Case can stand on. The es and ei values passed along are the ones SelectCodeInsert
// later tells enum sources and expression kinds apart by.
void EnumChooserFill(frmSelectFromList& form) {
  auto& list = *form.lstList;
  using basGlobal::liAtCount;
  if (ModuleEnums) basGlobal::ListItemsFill(*ModuleEnums, list, esModule, true, false, liAtCount);
  if (ProjectEnums) basGlobal::ListItemsFill(*ProjectEnums, list, esProject, true, false, liAtCount);
  if (LibraryEnums) basGlobal::ListItemsFill(LibraryEnums->Items(), list, esLibrary, true, false, liAtCount);
  // Runs after the three fills, so it covers the entries of every source.
  basGlobal::ListItemsRemove(list, "constants", -1);
  form.GetCollections(ModuleProcs(), ModuleVars, ModuleConsts, ProcVars, ProcConsts, CurProc);
  auto& combo = *form.cboVarlist;
  basGlobal::ListItemsAdd(combo, basGlobal::kNewVariable, eiNewVariable);
  // Runs parallel to the collections in the loop below and must keep their order.
  const int32_t codes[] = {eiProjectVariable, eiModuleVariable, eiProcedureVariable};
  int32_t i = 0;
  for (const auto* vars : {&ProjectVariables, &ModuleVars, &ProcVars}) {
    if (*vars) basGlobal::ProcsReturningEnumAdd(**vars, combo, ModuleEnums.get(), true, codes[i]);
    // Counts a null collection too, so the codes stay aligned: with no ModuleVars, ProcVars still
    // gets codes[2], eiProcedureVariable.
    ++i;
  }
  const EnumCollection* enums = ModuleEnums.get();
  using basGlobal::ProcsReturningEnumAdd;
  if (LibraryProcs) ProcsReturningEnumAdd(LibraryProcs->Items(), combo, enums, false, eiLibraryFunction);
  if (ProjectProcs) ProcsReturningEnumAdd(*ProjectProcs, combo, enums, false, eiProjectFunction);
  if (const auto procs = ModuleProcs()) ProcsReturningEnumAdd(*procs, combo, enums, false, eiModuleFunction);
  // The preset choice is a new variable, for which SelectCodeInsert leaves the header open and has
  // the variable builder opened.
  combo.SetText(basGlobal::kNewVariable);
}

}  // namespace

void QuickDeclarationOpen(int32_t kind, const std::string& typeName) {
  auto form = frmInputBox::Instance();
  // A copy, so init is not handed the shared CurrentWord itself.
  std::string name = CurrentWord;
  form->init(kind, name, typeName, SelectedText);
  form->Show(ModalFlag);
}

void EnumOrTypeOpen(int32_t kind) {
  auto form = frmEnumOrType::Instance();
  form->init(kind);
  // Follows init, so the word at the caret wins over whatever name init put there; with no word,
  // init's stays.
  if (!CurrentWord.empty()) form->txtName->SetText(CurrentWord);
  form->Show(ModalFlag);
}

void ItemAddOpen(int32_t kind) {
  auto form = frmItemAdd::Instance();
  form->init(kind);
  // The blocks must be listed before one is preselected below.
  ItemsAdd(kind, *form->cboList);
  std::string block;
  // Gets the Enum or Type at the caret, the flag telling which of the two is wanted; an empty
  // result leaves the combo's own choice.
  EnumOrTypeLineGet(kind == BuilderKind::Enum, block);
  if (form->cboList->ListCount() > 0 && !block.empty()) form->cboList->SetText(block);
  if (!CurrentWord.empty()) form->txtName->SetText(CurrentWord);
  form->Show(ModalFlag);
}

// Lists the entries for making something new ahead of the existing names. A Select Case command
// waits for the choice and writes the block itself; the others end with showing the form.
void ChooserOpen(const std::string& command) {
  auto form = frmSelectFromList::Instance();
  form->init(command);
  auto& list = *form->lstList;
  if (command == Statement::OnErrorGoTo || command == Statement::GoTo || command == Statement::Resume) {
    list.AddItem(basGlobal::kNewLabel);
    if (ProcLabels) basGlobal::ListItemsFill(*ProcLabels, list, 0, true, false, basGlobal::liAtCount);
  } else if (command == Statement::InsertVariable || command == Statement::DebugPrint ||
             Statement::IsSelectCase(command)) {
    // Typing the expression by hand is offered for Debug.Print and Select Case, not for inserting
    // a variable.
    if (command != Statement::InsertVariable) list.AddItem(basGlobal::kStartTyping);
    list.AddItem(basGlobal::kNewVariable);
    if (Statement::IsSelectCase(command)) list.AddItem(basGlobal::kExpression);
    VariablesAdd(*form, command);
  } else if (command == Statement::With) {
    list.AddItem(basGlobal::kNewVariable);
    for (const auto* vars : {&ProjectVariables, &ModuleVars, &ProcVars})
      if (*vars)
        basGlobal::ProcsReturningTypeAdd(**vars, list, ModuleEnums.get(), ModuleTypes.get(), false, "");
  } else if (command == Statement::SelectFromEnum) {
    EnumChooserFill(*form);
  }
  // Preselects the top entry, for a label command the new label; an empty list has no index 0 to
  // select.
  if (list.ListCount() > 0) list.SetListIndex(0);
  if (!Statement::IsSelectCase(command)) {
    form->Show(ModalFlag);
    return;
  }
  // The Select Case modes hand the expression back, always modally, and the block is written here.
  form->Parent = LateBound::FormNamed(basErrHandler::TimerFormName);
  form->Show(ui::vbModal);
  // Copied out before the form is unloaded. An empty name means nothing was chosen, and no block
  // is written.
  const std::string name = form->VarName();
  ui::Unload(*form);
  // The enum arguments and flags are blank because the Select Case branch of SelectCodeInsert does
  // not read them; it takes Case Else from the command.
  if (!name.empty()) SelectCodeInsert(command, "", 0, name, 0, false, false, false, false, "");
}

}  // namespace basQuillo
