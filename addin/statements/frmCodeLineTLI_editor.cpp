// The Line of Code Builder's line editor: the return variable and the arguments are placeholders,
// found afresh in the text each time. Picking one (a click, a key, Tab) selects it and shows the
// candidate list under the caret; a candidate, a typed value, a new variable or constant or a nested
// expression then takes its place.
#include "addin/codegen/caret_popups.h"
#include "addin/codegen/globals.h"
#include "addin/codegen/list_helpers.h"
#include "addin/model/caret_procedure.h"
#include "addin/model/code_literal.h"
#include "addin/model/model_lookups.h"
#include "addin/services/globals.h"
#include "addin/services/late_bound.h"
#include "addin/statements/frmCodeLineTLI.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/keys.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace {

using basGlobal::IsSpecial;
using basGlobal::kExpression;
using basGlobal::kNewConstant;
using basGlobal::kNewVariable;
using basGlobal::kStartTyping;

// The candidate list opens this many pixels below the caret's top.
constexpr int32_t kBelowCaret = 16;

using Candidates = vb::Collection<std::string>;

// The form is known here just as a ui::Form, so the box is looked up by name. The cast is to a
// reference: a control of that name that is no TextBox raises std::bad_cast instead of being
// passed over.
void SetBox(ui::Form& form, const char* control, const std::string& text) {
  dynamic_cast<ui::TextBox&>(form.Controls().Item(control)).SetText(text);
}

}  // namespace

// Nothing is found unless a function is chosen and a return variable is set. InStr counts from 1
// and Bounds from 0, hence the minus one: "Ret" in "Ret = F(a)" is found at 1 and gives start 0,
// end 3.
frmCodeLineTLI::Bounds frmCodeLineTLI::ReturnVarBounds(const std::string& text) const {
  const auto proc = ChosenProc();
  if (!proc || !proc->ProcIsFunction() || mstrCurVar.empty()) return {};
  const int32_t at = vb::InStr(1, text, mstrCurVar, vb::vbTextCompare);
  if (at == 0) return {};
  return {at - 1, at - 1 + vb::Len(mstrCurVar), true};
}

// The index must lie within mvarArgNames; it is not checked here. An entry holds the argument's
// name until ArgInsert overwrites it with the inserted value, so a filled placeholder can be found
// again as well.
frmCodeLineTLI::Bounds frmCodeLineTLI::ArgumentBounds(const std::string& text, size_t index) const {
  const auto proc = ChosenProc();
  const std::string& name = mvarArgNames[index];
  if (!proc || name.empty()) return {};
  // The search begins behind the procedure's name and the character after it, so an equal word in
  // the return variable or the name is not taken for the argument. In "x = Foo(bar)" Foo is at 5,
  // so from is 5 + 3 + 1 = 9, the "b", and the bounds become 8 to 11.
  const int32_t from = vb::InStr(1, text, proc->Name(), vb::vbTextCompare) + vb::Len(proc->Name()) + 1;
  if (from > vb::Len(text)) return {};
  const int32_t at = vb::InStr(from, text, name, vb::vbTextCompare);
  if (at == 0) return {};
  return {at - 1, at - 1 + vb::Len(name), true};
}

// Both edges count as inside, so a caret directly before or behind a placeholder still picks it.
// The return variable is tried first, then the arguments in their order.
frmCodeLineTLI::Bounds frmCodeLineTLI::CurrentWordBounds() const {
  const std::string text = txtProcLine->Text();
  const int32_t caret = txtProcLine->SelStart();
  const auto around = [caret](const Bounds& b) { return b.found && b.start <= caret && caret <= b.end; };
  if (Bounds b = ReturnVarBounds(text); around(b)) return b;
  for (size_t i = 0; i < mvarArgNames.size(); ++i)
    if (Bounds b = ArgumentBounds(text, i); around(b)) return b;
  return {};
}

// The comparison is strict: with a placeholder selected, SelStart equals its start, so Tab moves
// on to a later one instead of finding the same one again.
frmCodeLineTLI::Bounds frmCodeLineTLI::NextWordBounds() const {
  const std::string text = txtProcLine->Text();
  const int32_t caret = txtProcLine->SelStart();
  if (Bounds b = ReturnVarBounds(text); b.found && caret < b.start) return b;
  for (size_t i = 0; i < mvarArgNames.size(); ++i)
    if (Bounds b = ArgumentBounds(text, i); b.found && caret < b.start) return b;
  return {};
}

frmCodeLineTLI::Bounds frmCodeLineTLI::PreviousWordBounds() const {
  const std::string text = txtProcLine->Text();
  const int32_t caret = txtProcLine->SelStart();
  // Arguments are walked from the last to the first, so the nearest one before the caret wins;
  // testing i before the decrement keeps the unsigned index from wrapping when there are none.
  // With b selected in "F(a, b)" the caret is 5 and a ends at 3, so a is returned.
  for (size_t i = mvarArgNames.size(); i-- > 0;)
    if (Bounds b = ArgumentBounds(text, i); b.found && caret > b.end) return b;
  if (Bounds b = ReturnVarBounds(text); b.found && caret > b.end) return b;
  return {};
}

void frmCodeLineTLI::txtProcLine_KeyDown(int16_t& keyCode, int16_t shift) {
  // Remembered before the key changes the selection; CurrentWord uses it to ignore an arrow key
  // that merely collapses a selection.
  mblnHadSelection = txtProcLine->SelLength() > 0;
  if (keyCode == ui::vbKeyTab) {
    vb::TryCall([&] {
      const Bounds b = (shift & ui::vbShiftMask) ? PreviousWordBounds() : NextWordBounds();
      // With no further placeholder the key code stays as it is, so Tab keeps its ordinary effect
      // of leaving the editor.
      if (!b.found) return;
      txtProcLine->SetSelStart(b.start);
      keyCode = 0;
    });
    return;
  }
  if (keyCode != ui::vbKeyLeft && keyCode != ui::vbKeyRight && keyCode != ui::vbKeyReturn &&
      keyCode != ui::vbKeyEscape)
    CurrentWord(keyCode);
}

// Selects the placeholder at the caret and opens the candidate list for it. It does nothing when
// the line is empty, the caret touches no placeholder, or the same placeholder was already
// selected.
void frmCodeLineTLI::CurrentWord(int16_t keyCode) {
  vb::Handler h("frmCodeLineTLI.CurrentWord");
  const std::string text = txtProcLine->Text();
  if (text.empty()) return;
  if (keyCode == ui::vbKeyTab) mblnSkipWordPick = false;
  // ArgInsert sets this flag so that the next call does not pick the value just inserted. It is
  // used up by one call, and Tab clears it beforehand because Tab asks for a pick.
  if (mblnSkipWordPick) {
    mblnSkipWordPick = false;
    return;
  }
  if ((keyCode == ui::vbKeyLeft || keyCode == ui::vbKeyRight) && mblnHadSelection) return;
  // Taken before the selection is changed below; comparing it with the new pick keeps the list
  // from being reopened for a placeholder that is already selected.
  const std::string old = vb::Trim(txtProcLine->SelText());
  const int32_t caret = txtProcLine->SelStart();
  Bounds b;
  h.Trap([&] { b = CurrentWordBounds(); });
  if (!b.found) return;
  h.Trap([&] {
    txtProcLine->SetSelStart(b.start);
    txtProcLine->SetSelLength(b.end - b.start);
  });
  const std::string selected = txtProcLine->SelText();
  // The procedure's own name is no placeholder.
  const std::string procName = lstProcs->Text();
  if (selected == procName && b.start == vb::InStr(1, text, procName, vb::vbTextCompare) - 1) {
    txtProcLine->SetSelStart(caret);
    return;
  }
  const std::string picked = vb::Trim(selected);
  if (picked.empty() || vb::TextEquals(picked, old)) return;
  // The picked text decides which list is built: text equal to the return variable, ignoring case,
  // gets the variables that can receive the result, other text is treated as an argument.
  if (!vb::TextEquals(picked, mstrCurVar)) {
    mblnReturnVarPicked = false;
    h.Trap([&] { ListVars(false, selected); });
  } else {
    mblnReturnVarPicked = true;
    // A call chosen by name elsewhere keeps its return variable.
    if (!mstrPredefined.empty() && !opened_from_shortcut_window_) return;
    h.Trap([&] { ListVars(true, ""); });
  }
  h.Trap([&] { ListShowAtCaret(); });
}

void frmCodeLineTLI::ListShowAtCaret() {
  const int32_t length = txtProcLine->SelLength();
  // The selection is collapsed for the measurement, so that the position belongs to the
  // placeholder's start, and restored afterwards because ArgInsert replaces whatever is selected.
  txtProcLine->SetSelLength(0);
  int32_t x = 0, y = 0;
  txtProcLine->CaretPos(x, y);
  txtProcLine->SetSelLength(length);
  // The caret is in pixels; the controls are placed in the form's scale.
  lstVars->SetLeft(txtProcLine->Left() + vb::CLng(ScaleX(x, ui::vbPixels)));
  lstVars->SetTop(txtProcLine->Top() + vb::CLng(ScaleY(y + kBelowCaret, ui::vbPixels)));
  lstVars->SetVisible(true);
  // Must be set before the focus moves: txtProcLine_LostFocus would otherwise reset the selection
  // to the start of the line, and the chosen candidate would not replace the placeholder.
  mblnListShown = true;
  lstVars->SetFocus();
  if (lstVars->ListCount() > 0) lstVars->SetListIndex(0);
}

template <class Items>
void frmCodeLineTLI::additem(std::string typeName, const Items* source, Candidates& target) {
  if (!source) return;
  // A type the prefix table does not know (an object type, say) lets every item fit.
  if (vb::TextEquals(typeName, mstrArgType) && !PrefixTable.empty()) {
    const bool known = std::any_of(PrefixTable.begin(), PrefixTable.end(),
                                   [&](const PrefixRow& row) { return row[1] == typeName; });
    if (!known) {
      // Clearing the member as well as the parameter makes the later sources of the same ListVars
      // run unfiltered too, and ListVars compares with this emptied type from then on.
      mstrArgType.clear();
      typeName.clear();
    }
  }
  const bool all =
      typeName.empty() || mstrArgType.empty() || vb::InStr(1, mstrArgType, "Variant", vb::vbTextCompare) > 0;
  for (const auto& item : *source) {
    // The item's type is sought within the placeholder's type, ignoring case. For "Long", a Long
    // variable is found at 1 and kept, while a String variable gives 0 and is skipped.
    if (!all && vb::InStr(1, mstrArgType, item->Type_(), vb::vbTextCompare) == 0) continue;
    // The same name can come from several sources, such as a project and a procedure variable; it
    // is listed once, at the place where it first turned up.
    if (!target.Find(item->Name())) target.Add(item->Name(), item->Name());
  }
}

// Rebuilds the list from nothing: the fixed entries first, then the names that fit the
// placeholder's type. It also leaves mstrArgType and mblnArgIsEnum behind, which lstVars_Choose
// passes on to the child builders.
void frmCodeLineTLI::ListVars(bool returnVariable, const std::string& word) {
  vb::Handler h("frmCodeLineTLI.ListVars");
  h.Trap([&] {
    Candidates candidates;
    mstrArgType.clear();
    mblnArgIsEnum = false;
    lstVars->Clear();
    std::string function, functionType;
    const auto callerArgs = basGlobal::qloCurProcArgsGet(function, functionType);
    const auto* callerItems = callerArgs ? &callerArgs->Items() : nullptr;
    if (returnVariable) {
      const auto proc = ChosenProc();
      const std::string type = proc ? proc->ProcReturnType() : std::string();
      mstrArgType = type;
      // The return variable is assigned to, so neither a new constant nor an expression is offered
      // for it.
      for (const char* special : {kStartTyping, kNewVariable}) lstVars->AddItem(special);
      additem(type, ProjectVariables.get(), candidates);
      additem(type, ModuleVars.get(), candidates);
      additem(type, ProcVars.get(), candidates);
      additem(type, callerItems, candidates);
      // The function around the caret may take the call's value as its own.
      if (!function.empty() &&
          (functionType.empty() || vb::InStr(1, mstrArgType, functionType, vb::vbTextCompare) > 0) &&
          !candidates.Find(function))
        candidates.Add(function, function);
    } else {
      for (const char* special : {kStartTyping, kNewVariable, kNewConstant, kExpression})
        lstVars->AddItem(special);
      std::string type;
      // Names and types are parallel arrays. As ArgInsert replaces the name but not the type, a
      // filled argument picked again still finds its type here. If no name matches, the type stays
      // empty and the candidates are not filtered.
      for (size_t i = 0; i < mvarArgNames.size(); ++i)
        if (vb::TextEquals(mvarArgNames[i], word)) {
          type = mvarArgTypes[i];
          break;
        }
      mstrArgType = type;
      int32_t where = 0;
      // IsEnumName also reports in where which collection holds the enum: 1 the module's, 2 the
      // project's, 3 the libraries'. For an enum argument the candidates are its members alone,
      // without variables or constants.
      if (!mvarArgNames.empty() && basGlobal::IsEnumName(type, ModuleEnums.get(), where)) {
        mblnArgIsEnum = true;
        std::shared_ptr<clsEnum> block;
        if (where == 1 && ModuleEnums) block = *ModuleEnums->Find(type);
        if (where == 2 && ProjectEnums) block = *ProjectEnums->Find(type);
        if (where == 3 && LibraryEnums) block = *LibraryEnums->Items().Find(type);
        if (block)
          for (const auto& member : *block)
            if (!candidates.Find(member->Name())) candidates.Add(member->Name(), member->Name());
      } else {
        if (vb::TextEquals(type, "Boolean"))
          for (const char* value : {"True", "False"}) candidates.Add(value, value);
        additem(type, ProjectVariables.get(), candidates);
        additem(type, ProjectConstants.get(), candidates);
        additem(type, ModuleVars.get(), candidates);
        additem(type, ModuleConsts.get(), candidates);
        additem(type, ProcVars.get(), candidates);
        additem(type, ProcConsts.get(), candidates);
        additem(type, callerItems, candidates);
      }
    }
    // Appending keeps the fixed entries added above at the top of the list.
    basGlobal::ListItemsFill(candidates, *lstVars, 0, false, false, basGlobal::liAppend);
  });
}

// The placeholder must still be selected, since its text becomes the proposed name. ParentForm is
// set before the form is shown because the builder reports back through it.
void frmCodeLineTLI::ChildBuilderOpen(const char* form, const std::string& typeName) {
  auto builder = LateBound::NewForm(form);
  ui::CallByName(builder, "ParentForm", {shared_from_this()});
  ui::CallByName(builder, "init", {typeName});
  SetBox(*builder, "txtName", txtProcLine->SelText());
  builder->Show(ModalFlag);
}

void frmCodeLineTLI::lstVars_Choose() {
  vb::Handler h("frmCodeLineTLI.lstVars_KeyPress");
  h.Trap([&] {
    const std::string chosen = lstVars->Text();
    if (chosen.empty()) return;
    if (IsSpecial(chosen, kStartTyping)) {
      lstVars->SetVisible(false);
      txtProcLine->SetFocus();
      // Tells txtProcLine_LostFocus that the coming loss of focus is to the input popup, so the
      // placeholder stays selected and the typed text can replace it. An empty return value leaves
      // the line unchanged.
      mblnTyping = true;
      auto input = LateBound::FormNamed("frmTextInput");
      ui::CallByName(input, "init");
      basGlobal::ShowPopUpForm(*input, *this, *txtProcLine);
      txtProcLine->SetFocus();
      const std::string typed = vb::CStr(ui::CallByName(input, "ReturnValue"));
      if (!typed.empty()) ArgInsert(typed);
    } else if (IsSpecial(chosen, kExpression)) {
      OpenNewCodeLineInstance();
    } else if (IsSpecial(chosen, kNewVariable)) {
      ChildBuilderOpen("frmVar", mstrArgType);
    } else if (IsSpecial(chosen, kNewConstant)) {
      // Enum values are Longs in VBA, so a constant for an enum argument is built as a Long.
      ChildBuilderOpen("frmConst", mblnArgIsEnum ? std::string("Long") : mstrArgType);
    } else {
      txtProcLine->SetFocus();
      ArgInsert(chosen);
      lstVars->SetVisible(false);
    }
  });
}

// Replaces the editor's selection, so the placeholder must be selected on entry. The selected text
// also tells which one it is: the return variable is tested first, then the argument names. Text
// matching neither is still replaced, but nothing is recorded.
void frmCodeLineTLI::ArgInsert(const std::string& vstrArg, const std::string& vType,
                               int32_t vlngArgumentIndent, bool vfUseQuotes) {
  vb::Handler h("frmCodeLineTLI.ArgInsert");
  h.Trap([&] {
    std::string value = vstrArg;
    if (vType == "String" && vfUseQuotes) value = basGlobal::LiteralFormat(value, "String");
    const std::string selected = txtProcLine->SelText();
    bool optional = false;
    if (!vb::TextEquals(selected, mstrCurVar)) {
      for (size_t i = 0; i < mvarArgNames.size(); ++i) {
        if (!vb::TextEquals(mvarArgNames[i], selected)) continue;
        const auto proc = ChosenProc();
        // The argument collection counts from 1 and the arrays from 0, hence the plus one. With
        // explicit arguments on, the value 5 for an argument Size is inserted as "Size:=5".
        if (proc && static_cast<int32_t>(i) < proc->ProcArguments()->Count()) {
          const auto& argument = *proc->ProcArguments()->Items().Item(static_cast<int32_t>(i) + 1);
          optional = argument.IsOptional();
          if (chkExplicit->Value() == ui::vbChecked) value = argument.Name() + ":=" + value;
        }
        // The array has to hold what now stands in the line, because the bounds methods search the
        // text for it; mstrCurVar is updated below for the same reason.
        mvarArgNames[i] = value;
        arg_filled_[i] = true;
        break;
      }
    } else {
      mstrCurVar = value;
    }
    if (vlngArgumentIndent >= 1) {
      const int32_t start = txtProcLine->SelStart();
      const int32_t lineBreak = vb::InStrRev(vb::Left(txtProcLine->Text(), start), "\n");
      // The difference is the caret's column within its own line: with "ab", a line feed and "c"
      // before the caret, start is 4 and the break is at 3, giving column 1. An indent of 4 then
      // continues the lines with 5 blanks.
      value = ArgumentsOnNewLines(value, start - lineBreak + vlngArgumentIndent);
    }
    txtProcLine->SetSelText(value);
    if (optional) RemoveSquareBrackets();
    mblnSkipWordPick = true;
  });
}

// Turns a filled optional argument into a plain one by dropping the brackets around it, so that
// Insert does not discard it as unfilled. It relies on the caret standing right behind the
// inserted value.
void frmCodeLineTLI::RemoveSquareBrackets() {
  vb::Handler h("frmCodeLineTLI.RemoveSquareBrackets");
  h.Trap([&] {
    std::string text = txtProcLine->Text();
    const int32_t caret = txtProcLine->SelStart();
    const int32_t from = std::max(caret, 1);
    const int32_t close = vb::InStr(from, text, "]");
    if (close == 0) return;
    const int32_t nextOpen = vb::InStr(from, text, "[");
    // An opening bracket before the next closing one means that the closing one belongs to a later
    // argument, so both are left alone.
    if (nextOpen > 0 && nextOpen < close) return;
    const int32_t open = vb::InStrRev(text, "[", from);
    if (open == 0) return;
    // The closing bracket goes first so that the position of the opening one stays valid. In
    // "F(a[, x])" with the caret at 7, the brackets at 8 and 4 are removed, leaving "F(a, x)" and
    // the caret at 6, still behind x.
    text.erase(static_cast<size_t>(close - 1), 1);
    text.erase(static_cast<size_t>(open - 1), 1);
    txtProcLine->SetText(text);
    txtProcLine->SetSelStart(caret - 1);
  });
}

void frmCodeLineTLI::AddNewVar(const std::shared_ptr<clsVariable>& robjVar, bool vblnModuleLevel) {
  vb::TryCall([&] {
    auto& target = vblnModuleLevel ? ModuleVars : ProcVars;
    // Outside a procedure ProcVars is null and the variable is dropped here. Once added, it is
    // among the sources the next ListVars run reads; the line itself is not changed.
    if (target) target->Add(robjVar);
  });
}

// Works as AddNewVar does, for the constants that ListVars offers to arguments.
void frmCodeLineTLI::AddNewConst(const std::shared_ptr<clsConstant>& robjConst, bool vblnModuleLevel) {
  vb::TryCall([&] {
    auto& target = vblnModuleLevel ? ModuleConsts : ProcConsts;
    if (target) target->Add(robjConst);
  });
}

void frmCodeLineTLI::lstVars_KeyDown(int16_t& keyCode, int16_t shift) {
  if (keyCode == ui::vbKeyEscape) {
    txtProcLine->SetFocus();
    lstVars->SetVisible(false);
    // The key is consumed so that Esc closes the list and not the dialog as well.
    keyCode = 0;
    return;
  }
  if (keyCode != ui::vbKeyTab) return;
  const bool backward = (shift & ui::vbShiftMask) != 0;
  keyCode = 0;
  txtProcLine->SetFocus();
  lstVars->SetVisible(false);
  // The editor's caret still stands at the start of the placeholder the list was opened for, so
  // the search runs from there.
  const Bounds b = backward ? PreviousWordBounds() : NextWordBounds();
  if (b.found) {
    // Picked at once, as Tab in the editor picks the placeholder it moves to.
    txtProcLine->SetSelStart(b.start);
    CurrentWord(ui::vbKeyTab);
    return;
  }
  // No placeholder is left in this direction, so the focus leaves the editor. The tab stops were
  // switched off while the list had the focus and are needed again to find the next control.
  basGlobal::ControlsTabStopSet(*this, true);
  if (ui::Control* next = NextInTabOrder(txtProcLine.get(), backward)) next->SetFocus();
}

void frmCodeLineTLI::lstVars_GotFocus() {
  // Tab and Esc must reach the list while it is open.
  basGlobal::ControlsTabStopSet(*this, false);
  cmdCancel->SetCancel(false);
}

// Undoes lstVars_GotFocus, whichever way the list was left; without it the other controls would
// stay out of the tab order and Esc would no longer cancel the dialog.
void frmCodeLineTLI::lstVars_LostFocus() {
  mblnListShown = false;
  basGlobal::ControlsTabStopSet(*this, true);
  lstVars->SetVisible(false);
  cmdCancel->SetCancel(true);
}

void frmCodeLineTLI::txtProcLine_LostFocus() {
  // A move to the candidate list or the input popup must keep the placeholder selected. Any other
  // loss of focus resets the selection and the colour. Both flags are cleared afterwards, so each
  // covers a single loss of focus.
  if (!mblnListShown && !mblnTyping) {
    txtProcLine->SetSelStart(0);
    txtProcLine->SetSelLength(0);
    FocusColour(*txtProcLine, false);
  }
  mblnListShown = false;
  mblnTyping = false;
}
