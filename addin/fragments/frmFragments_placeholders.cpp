// Filling the preview's fields: Tab and Shift+Tab walk them, a click or a typed key selects the one at
// the caret and opens its pick list (type a value, build a new variable or constant, or take a fitting
// existing name); the chosen value replaces every occurrence of the field. The variable and constant
// builders opened from here report back through AddNewVar, AddNewConst and ArgInsert.
#include <string>

#include "addin/codegen/caret_popups.h"
#include "addin/codegen/fragment_fields.h"
#include "addin/codegen/list_helpers.h"
#include "addin/fragments/frmFragments.h"
#include "addin/model/code_literal.h"
#include "addin/model/model_lookups.h"
#include "addin/model/source_lines.h"
#include "addin/services/globals.h"
#include "addin/services/late_bound.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/keys.h"
#include "platform/ui/listbox.h"
#include "platform/ui/screen.h"
#include "platform/ui/textbox.h"
#include "platform/vb/collection.h"
#include "platform/vb/error.h"
#include "platform/vb/like.h"
#include "platform/vb/text.h"

namespace {

using basGlobal::IsSpecial;
using basGlobal::kNewConstant;
using basGlobal::kNewVariable;
using basGlobal::kStartTyping;

using Candidates = vb::Collection<std::string>;

// The names of the source's items that fit the field's type; a name met again is passed over.
template <class Items>
void AddItemToCollection(Candidates& target, const std::shared_ptr<Items>& source,
                         const std::string& typeName, const frmFragments& form) {
  if (!source) return;
  vb::Handler h("frmFragments.AddItemToCollection");
  // The name is also the key, so the source added first wins: a project variable "i" keeps a
  // procedure's "i" from being listed twice.
  h.PassOver(vb::errDuplicateKey);
  for (const auto& item : *source) {
    // "Variant" takes every item, "Object" takes those whose type TypeIsObject accepts, and any
    // other type takes only items of that same type.
    bool fits = vb::TextEquals(typeName, "Variant");
    if (!fits && vb::TextEquals(typeName, "Object"))
      fits = basGlobal::TypeIsObject(item->Type_(), form.ModuleEnums.get(), form.ModuleTypes.get());
    else if (!fits)
      fits = vb::TextEquals(item->Type_(), typeName);
    // Trapped item by item, so a duplicate ends only its own Add and the loop goes on.
    if (fits) h.Trap([&] { target.Add(item->Name(), item->Name()); });
  }
}

ui::ListBox& PickListBox(ui::Form& list) {
  // The cast is to a reference, so a control of another class throws instead of giving null.
  return dynamic_cast<ui::ListBox&>(list.Controls().Item("lstList"));
}

// A control of a builder reached by name, set as the person would see it set.
void SetBox(ui::Form& form, const char* control, const std::string& text) {
  dynamic_cast<ui::TextBox&>(form.Controls().Item(control)).SetText(text);
}

}  // namespace

// Finds the next or previous field from the selection. Positions count from 1, while SelStart
// counts from 0, so a start used as SelStart puts the caret behind that character and inside the
// field. In "{a} {b}" with "{a}" selected, the forward search begins at 4, finds the brace at 5
// and gives start 6, between "b" and its closing brace.
void frmFragments::NextWordBounds(int32_t& start, int32_t& end, bool backward, bool& found) {
  start = 0;
  end = 0;
  found = false;
  const std::string& text = rtxtContent->Text();
  const int32_t selStart = rtxtContent->SelStart();
  if (!backward) {
    // Also covers empty text, where 0 >= -1 holds.
    if (selStart >= vb::Len(text) - 1) return;
    // Searching from the end of the selection steps over the field selected now.
    const int32_t after = selStart + rtxtContent->SelLength();
    const int32_t open = vb::InStr(after + 1, text, "{");
    if (open == 0) return;
    start = open + 1;
    end = vb::InStr(start, text, "}");
    // An opening brace without a closing one leaves start set but found false, so callers must go
    // by found.
    found = end >= 1;
    return;
  }
  if (selStart == 0) return;
  // Only text before the selection is searched. With "{b}" selected in "{a} {b}", SelStart is 4,
  // the closing brace is found at 3 and the opening one at 1.
  const int32_t close = vb::InStrRev(vb::Left(text, selStart), "}");
  if (close == 0) return;
  end = close;
  const int32_t open = close > 1 ? vb::InStrRev(vb::Left(text, close - 1), "{") : 0;
  if (open == 0) return;
  start = open;
  found = true;
}

bool frmFragments::TabMove(bool backward, bool collapseWhenNone) {
  int32_t start = 0, end = 0;
  bool found = false;
  NextWordBounds(start, end, backward, found);
  if (found) {
    rtxtContent->SetSelStart(start);
  } else if (collapseWhenNone) {
    rtxtContent->SetSelLength(0);
  }
  return found;
}

// A Tab whose key-down put the caret into a field is swallowed; its character then runs the step.
void frmFragments::rtxtContent_KeyDown(int16_t& keyCode, int16_t shift) {
  if (keyCode != ui::vbKeyTab) return;
  vb::TryCall([&] {
    const bool backward = (shift & ui::vbShiftMask) != 0;
    // Forward with no field left drops the selection, backward keeps it. In both cases the key
    // code is then left alone and the Tab goes on as pressed.
    if (TabMove(backward, !backward)) keyCode = 0;
  });
}

void frmFragments::rtxtContent_GotFocus() {
  vb::Handler h("frmFragments.rtxtContent_GotFocus");
  h.Trap([&] {
    // Only a bare caret at the start: a field selected there (back from a pop-up) stays selected.
    if (rtxtContent->SelStart() == 0 && rtxtContent->SelLength() == 0 && !mblnListOpen) TabMove(false, true);
  });
  // Outside the trapped step, so the flag goes down even when that step returns or fails early.
  mblnListOpen = false;
}

void frmFragments::rtxtContent_LostFocus() {
  vb::Handler h("frmFragments.rtxtContent_LostFocus");
  h.Trap([&] {
    // A real departure puts the caret at 0, the state rtxtContent_GotFocus looks for. While the
    // list or a dialog is open the selection must stay, since ArgInsert replaces what is selected.
    if (!mblnListOpen && !mblnDialogOpen) rtxtContent->SetSelStart(0);
    // This form is still the active one, so the focus went to another of its controls and not to a
    // dialog.
    if (ui::Screen::ActiveForm() == this) mblnDialogOpen = false;
  });
}

void frmFragments::rtxtContent_MouseUp() {
  // Escape in the list raised this flag; one mouse release is swallowed so that it does not open
  // the list again.
  if (mblnListEscaped) {
    mblnListEscaped = false;
    return;
  }
  CurrentWord(0);
}

void frmFragments::CurrentWord(int16_t) {
  // Raised while the list is shown, so a call arriving meanwhile is used up here and opens no
  // second list.
  if (mblnSkipStep) {
    mblnSkipStep = false;
    return;
  }
  vb::Handler h("frmFragments.CurrentWord");
  h.Trap([&] {
    // A selection that already holds a whole field is left as it is.
    if (vb::Like(rtxtContent->SelText(), "*{*}*")) return;
    const std::string text = rtxtContent->Text();
    if (text.empty()) return;
    const int32_t caret = rtxtContent->SelStart();
    const int32_t n = vb::Len(text);
    // Braces inside string literals are no field's.
    auto brace = [&](int32_t k, char which) {
      return text[static_cast<size_t>(k - 1)] == which && !basGlobal::IsInsideString(text, k);
    };
    // A field never spans a line break: a brace left open on one line pairs with none on the next.
    auto lineBreak = [&](int32_t k) {
      return text[static_cast<size_t>(k - 1)] == '\r' || text[static_cast<size_t>(k - 1)] == '\n';
    };
    int32_t start = 0, end = 0;
    // Scans left from the character before the caret, then right from the one after it. In "x =
    // {abc}" with the caret at 6, the braces are found at 5 and 9, which selects from 4 for 5
    // characters. A closing brace met first on the left means the caret stands outside any field.
    for (int32_t k = caret; k >= 1 && start == 0; --k) {
      if (brace(k, '}') || lineBreak(k)) return;
      if (brace(k, '{')) start = k;
    }
    if (start == 0) return;
    for (int32_t k = caret + 1; k <= n && end == 0; ++k) {
      if (brace(k, '{') || lineBreak(k)) return;
      if (brace(k, '}')) end = k;
    }
    if (end == 0) return;
    const std::string placeholder = vb::Mid(text, start, end - start + 1);
    // At least one character is needed between the braces, so "{}" opens nothing.
    if (!vb::Like(placeholder, "{?*}")) return;
    // The selection is more than a highlight: ListKeyPress parses it and ArgInsert replaces it.
    rtxtContent->SetSelStart(start - 1);
    rtxtContent->SetSelLength(end - start + 1);
    ShowList(placeholder);
  });
  // ShowList and ListKeyPress leave this flag raised; lowering it here lets the next click or key
  // work again.
  mblnSkipStep = false;
}

void frmFragments::ShowList(const std::string& placeholder) {
  vb::Handler h("frmFragments.ShowList");
  h.Trap([&] {
    std::string type, name, defaultValue;
    basGlobal::FragmentFieldParse(placeholder, type, name, defaultValue, false, false);
    // Without a type there is nothing to match names against, so no list opens.
    if (type.empty()) return;
    auto list = LateBound::FormNamed("frmList");
    ui::Load(*list);
    auto& box = PickListBox(*list);
    // An error further down skips the Unload at the end, so the box may still hold the rows of an
    // earlier field.
    box.Clear();
    for (const char* special : {kStartTyping, kNewVariable, kNewConstant}) box.AddItem(special);
    Candidates candidates;
    AddItemToCollection(candidates, ProjectVariables, type, *this);
    AddItemToCollection(candidates, ModuleVars, type, *this);
    AddItemToCollection(candidates, ProcVars, type, *this);
    // A constant cannot hold an object, so constants are offered only for other types.
    if (!basGlobal::TypeIsObject(type, ModuleEnums.get(), ModuleTypes.get())) {
      AddItemToCollection(candidates, ProjectConstants, type, *this);
      AddItemToCollection(candidates, ModuleConsts, type, *this);
      AddItemToCollection(candidates, ProcConsts, type, *this);
    }
    for (const std::string& candidate : candidates) box.AddItem(candidate);
    // Both flags must be up before the list takes the focus: the first keeps rtxtContent_LostFocus
    // from moving the caret, the second stops CurrentWord from running again.
    mblnListOpen = true;
    mblnSkipStep = true;
    basGlobal::ShowListForm(*this, *rtxtContent);
    // The results live on the list form, so all three are read before it is unloaded.
    const int16_t keyCode = vb::CInt(ui::CallByName(list, "ReturnKeyCode"));
    const int16_t shift = vb::CInt(ui::CallByName(list, "ReturnShift"));
    const std::string chosen = vb::CStr(ui::CallByName(list, "ReturnValue"));
    if (keyCode == ui::vbKeyEscape) mblnListEscaped = true;
    // Each of the two calls acts on its own key, Tab here and Enter below, so at most one of them
    // moves on or fills the field.
    ListTabKey(keyCode, shift);
    ListKeyPress(keyCode, chosen);
    ui::Unload(*list);
  });
}

void frmFragments::ListTabKey(int16_t keyCode, int16_t shift) {
  if (keyCode != ui::vbKeyTab) return;
  vb::TryCall([&] {
    if ((shift & ui::vbShiftMask) != 0) {
      if (TabMove(true, false)) return;
      // If the key sent next takes the focus out of the preview, the raised flag keeps the
      // selection from being reset.
      mblnListOpen = true;
      ui::SendKeys("+{Tab}");
    } else if (!TabMove(false, false)) {
      // No field follows, so the Tab typed in the list is passed on as an ordinary key.
      ui::SendKeys("{Tab}");
    }
  });
}

void frmFragments::ListKeyPress(int16_t keyCode, const std::string& chosen) {
  // Cleared before the key is tested, so a default kept for an earlier variable cannot reach
  // ArgInsert with another value.
  mvarNewVarDefault.clear();
  if (keyCode != ui::vbKeyReturn) return;
  vb::Handler h("frmFragments.ListKeyPress");
  // Raised before any dialog opens, so the field stays selected until its value arrives.
  mblnDialogOpen = true;
  h.Trap([&] {
    std::string type, name, defaultValue;
    basGlobal::FragmentFieldParse(rtxtContent->SelText(), type, name, defaultValue,
                                  IsSpecial(chosen, kNewConstant), false);
    if (chosen.empty()) return;
    auto self = std::static_pointer_cast<ui::Form>(shared_from_this());
    if (IsSpecial(chosen, kStartTyping)) {
      auto input = LateBound::FormNamed("frmTextInput");
      ui::CallByName(input, "init");
      SetBox(*input, "txtInput", defaultValue);
      basGlobal::ShowPopUpForm(*input, *this, *rtxtContent);
      // Any other way of closing the input leaves the field unfilled.
      if (vb::CInt(ui::CallByName(input, "ReturnKey")) == ui::vbKeyReturn)
        ArgInsert(vb::CStr(ui::CallByName(input, "ReturnValue")));
    } else if (IsSpecial(chosen, kNewConstant)) {
      auto builder = LateBound::NewForm("frmConst");
      ui::CallByName(builder, "ParentForm", {self});
      ui::CallByName(builder, "init", {type});
      builder->Controls().Item("cmdOKAndPaste").SetEnabled(false);
      // A field without a name keeps whatever init put into the box.
      if (!name.empty()) SetBox(*builder, "txtName", name);
      SetBox(*builder, "txtValue", defaultValue);
      builder->Show(ModalFlag);
    } else if (IsSpecial(chosen, kNewVariable)) {
      // Kept for ArgInsert, which turns it into an assignment line. A constant needs none, as its
      // default goes into the builder's value box.
      mvarNewVarDefault = defaultValue;
      auto builder = LateBound::NewForm("frmVar");
      ui::CallByName(builder, "ParentForm", {self});
      ui::CallByName(builder, "init", {type});
      if (!name.empty()) SetBox(*builder, "txtName", name);
      builder->Show(ModalFlag);
    } else {
      ArgInsert(chosen);
    }
  });
  // In TestingMode the flag stays up until rtxtContent_LostFocus finds this form active.
  if (!TestingMode) mblnDialogOpen = false;
  mblnSkipStep = true;
}

void frmFragments::ArgInsert(const std::string& vstrVar, const std::string& vType, int32_t,
                             bool vfUseQuotes) {
  vb::TryCall([&] {
    std::string value = vstrVar;
    // Quotes are added only when the caller asks for them and the type is spelled exactly
    // "String".
    if (vType == "String" && vfUseQuotes) value = basGlobal::LiteralFormat(value, "String");
    const std::string placeholder = rtxtContent->SelText();
    int32_t caret = rtxtContent->SelStart();
    // Negative when the value is shorter: "{abc}" replaced by "n" gives -4.
    const int32_t grow = vb::Len(value) - vb::Len(placeholder);
    if (placeholder.empty()) {
      // With nothing selected the value simply goes in at the caret.
      rtxtContent->SetSelText(value);
    } else {
      // Offsets from 0 throughout; an occurrence before the selected one moves the caret.
      for (int32_t at = vb::InStr(1, rtxtContent->Text(), placeholder, vb::vbTextCompare); at > 0;
           at = vb::InStr(at + vb::Len(value), rtxtContent->Text(), placeholder, vb::vbTextCompare)) {
        // The search resumes behind the inserted value, so a value that itself contains the
        // field's text is not replaced again. Case is ignored, so "{A}" is filled along with
        // "{a}".
        rtxtContent->SetSelStart(at - 1);
        rtxtContent->SetSelLength(vb::Len(placeholder));
        rtxtContent->SetSelColor(0);
        rtxtContent->SetSelText(value);
        // In "{a}+{a}" with the second field selected, caret is 4. Putting "xy" into the first
        // moves it to 3, where the second now begins; that one is not before the caret and changes
        // nothing.
        if (at - 1 < caret) caret += grow;
      }
    }
    std::string line;
    if (!mvarNewVarDefault.empty()) {
      // For the value "n" and the default "0" this is "n = 0" and a line break, 7 characters
      // placed at the very top of the text.
      line = value + " = " + mvarNewVarDefault + vb::vbCrLf;
      rtxtContent->SetSelStart(0);
      rtxtContent->SetSelColor(0);
      rtxtContent->SetSelText(line);
    }
    // Adding the length of the line put on top leaves the caret right behind the value in the
    // field that was selected.
    rtxtContent->SetSelStart(caret + vb::Len(value) + vb::Len(line));
  });
}

// Adds to the collections ShowList reads, so the new variable is offered for the fields still to
// be filled. A collection that is not there is passed over.
void frmFragments::AddNewVar(const std::shared_ptr<clsVariable>& robjVar, bool vblnModuleLevel) {
  vb::TryCall([&] {
    auto& target = vblnModuleLevel ? ModuleVars : ProcVars;
    if (target) target->Add(robjVar);
  });
}

// Works as AddNewVar does, on the constants of the module or the procedure.
void frmFragments::AddNewConst(const std::shared_ptr<clsConstant>& robjConst, bool vblnModuleLevel) {
  vb::TryCall([&] {
    auto& target = vblnModuleLevel ? ModuleConsts : ProcConsts;
    if (target) target->Add(robjConst);
  });
}
