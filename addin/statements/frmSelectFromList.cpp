/*
 * Lets the user pick an entry from a list and turns it into a statement in the code window, or
 * hands it back to the command that opened the form. The opener calls init with the statement
 * kind, then GetCollections, and the kind kept in mstrKind decides the layout and which insertion
 * cmdOK_Click runs. New variables and expressions come from other forms that are shown modally,
 * reached by name, and answer through mstrVarName. Most paths unload the form once the insertion
 * succeeds and keep it open otherwise; where the caller needs the answer, the form is hidden
 * instead.
 */
#include "addin/statements/frmSelectFromList.h"

#include "addin/codegen/fragment_merge.h"
#include "addin/codegen/line_insertion.h"
#include "addin/codegen/list_helpers.h"
#include "addin/codegen/statement_commands.h"
#include "addin/services/basErrHandler.h"
#include "addin/services/globals.h"
#include "addin/services/late_bound.h"
#include "addin/services/modIniVarsQuillo.h"
#include "addin/services/object_ref.h"
#include "addin/statements/basQuillo.h"
#include "addin/statements/frmCodeLineTLI.h"
#include "platform/ide/project.h"
#include "platform/ide/references.h"
#include "platform/ide/vbe.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/user.h"
#include "platform/vb/code_statements.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/like.h"
#include "platform/vb/text.h"
#include "platform/win/clipboard.h"
#include "platform/win/resources.h"

namespace {

constexpr int32_t kHelpContextId = 1110;
// Where the rows below the list start in the design; hiding them moves the buttons up this far.
constexpr int32_t kOptionsTop = 2880;
// The option rows take up 4800 - 2880 = 1920, the amount OptionsHide removes from the button
// position and the form height.
constexpr int32_t kButtonsTop = 4800;
constexpr int32_t kFormHeight = 5760;
constexpr int32_t kListTop = 360;
constexpr int32_t kLabelTop = 120;

using basGlobal::IsSpecial;

// One row of layout data per statement kind; init looks it up by comparing the text of kind.
struct Mode {
  const char* kind;
  const char* label;  // nullptr: hidden, the list moved up
  int32_t icon;       // 0: none
};

// A kind that is not listed here keeps the designed label and gets no icon. Enum selection is the
// kind for which init leaves the option rows visible, whatever its row here says.
constexpr Mode kModes[] = {
    {Statement::InsertVariable, nullptr, 182},  {Statement::DebugPrint, "&Variables", 0},
    {Statement::With, "&Variables", 109},       {Statement::OnErrorGoTo, "&Label", 110},
    {Statement::GoTo, "&Label", 110},           {Statement::Resume, "&Label", 110},
    {Statement::SelectCase, nullptr, 182},      {Statement::SelectCaseElse, nullptr, 182},
    {Statement::SelectCaseUCase, nullptr, 182}, {Statement::SelectFromEnum, "E&num", 109},
    {Statement::ExplicitArgument, nullptr, 0},
};

}  // namespace

frmSelectFromList::frmSelectFromList() : ui::Form("frmSelectFromList") {
  Load.Connect([this] { Form_Load(); });
  // Parent is a shared pointer: releasing it here keeps this form from holding its opener alive
  // after it closes, and from taking a stale opener for the current one at the next use.
  Unload.Connect([this](int16_t&) { Parent.reset(); });
  cmdOK->Click.Connect([this] { cmdOK_Click(); });
  cmdCancel->Click.Connect([this] { ui::Unload(*this); });
  lstList->DblClick.Connect([this] { cmdOK_Click(); });
  lstList->Click.Connect([this] { lstList_Click(); });
  cboVarlist->Click.Connect([this] { cboVarlist_Click(); });
  chkAddCaseElse->Click.Connect([this] { chkAddCaseElse_Click(); });
  chkReturnValues->Click.Connect([this] { chkReturnValues_Click(); });
  chkSingleCase->Click.Connect([this] { chkSingleCase_Click(); });
}

const std::shared_ptr<frmSelectFromList>& frmSelectFromList::Instance() {
  return ui::Default<frmSelectFromList>();
}

void frmSelectFromList::Design() {
  SetBorderStyle(ui::vbFixedDialog);
  SetHelpContextID(kHelpContextId);
  Move(Left(), Top(), 4500, kFormHeight);
  lblList->SetCaption("&Label");
  lblList->Move(120, kLabelTop, 4140, 240);
  lstList->Move(120, kListTop, 4140, 2400);
  lblVarlist->SetCaption("&Test expression is");
  lblVarlist->Move(120, kOptionsTop, 4140, 240);
  cboVarlist->Move(120, kOptionsTop + 240, 4140, 315);
  chkAddCaseElse->SetCaption("Add Case &Else");
  chkAddCaseElse->Move(120, kOptionsTop + 660, 1500, 255);
  txtCaseElse->Move(1680, kOptionsTop + 660, 2580, 285);
  chkReturnValues->SetCaption("&Return values");
  chkReturnValues->Move(120, kOptionsTop + 1020, 1500, 255);
  chkCompact->SetCaption("&Compact");
  chkCompact->Move(1680, kOptionsTop + 1020, 1200, 255);
  chkSingleCase->SetCaption("&Single Case");
  chkSingleCase->Move(120, kOptionsTop + 1380, 1500, 255);
  cmdOK->SetCaption("OK");
  cmdOK->SetDefault(true);
  cmdOK->Move(120, kButtonsTop, 1215, 375);
  cmdCancel->SetCaption("Cancel");
  cmdCancel->SetCancel(true);
  cmdCancel->Move(1560, kButtonsTop, 1215, 375);
  cmdHelp->SetCaption("Help");
  cmdHelp->Move(3000, kButtonsTop, 1215, 375);
}

void frmSelectFromList::Form_Load() {
  mobjHelp = std::make_unique<clsHtmlHelpForForm>();
  vb::TryCall([&] { mobjHelp->init(*this, *cmdHelp, ""); });
}

// Prepares the shared form for one kind and wipes what the previous use left behind. It must run
// before GetCollections, which looks at whether chkReturnValues is visible, and before the caller
// fills the lists, since they are cleared here.
void frmSelectFromList::init(const std::string& strKind) {
  ui::Load(*this);
  basGlobal::FormListsClear(*this);
  mstrKind = strKind;
  mstrVarName.clear();
  mlngVarType = 0;
  mstrLastEnum.clear();
  SetCaption(strKind);
  // The design layout first: a mode only takes away from it.
  Design();
  // Design sets positions and captions but not visibility, so what a former mode hid has to be
  // shown again here.
  for (auto* control : OptionControls()) control->SetVisible(true);
  lblList->SetVisible(true);
  const Mode* mode = nullptr;
  for (const auto& m : kModes)
    if (strKind == m.kind) mode = &m;
  // Set to an empty picture first, so that a mode without an icon, or one whose icon fails to
  // load, does not keep the previous mode's.
  SetIcon(win::Picture());
  if (mode && mode->icon) vb::TryCall([&] { SetIcon(win::LoadResPicture(mode->icon, win::vbResIcon)); });
  if (mode && !mode->label) {
    lblList->SetVisible(false);
    // The list grows by the space it gains, so its lower edge stays put: top 360 and height 2400
    // become top 120 and height 2640, both ending at 2760.
    lstList->Move(lstList->Left(), kLabelTop, lstList->Width(), lstList->Height() + kListTop - kLabelTop);
  } else if (mode) {
    lblList->SetCaption(mode->label);
  }
  if (strKind == Statement::SelectFromEnum) {
    chkAddCaseElse->SetValue(SettingIsOn(Setting::AddCaseElse) ? ui::vbChecked : ui::vbUnchecked);
    // Called directly so that the Case Else text and its enabled state follow the setting even
    // when SetValue leaves the box as it was.
    chkAddCaseElse_Click();
    chkCompact->SetEnabled(chkReturnValues->Value() == ui::vbChecked);
  } else {
    OptionsHide();
  }
}

// The one list of option controls, used both to show and to hide them; a control added to the
// option rows belongs here too. The pointers are borrowed from the form's members.
std::vector<ui::Control*> frmSelectFromList::OptionControls() const {
  return {lblVarlist.get(),      cboVarlist.get(), chkAddCaseElse.get(), txtCaseElse.get(),
          chkReturnValues.get(), chkCompact.get(), chkSingleCase.get()};
}

// Moves the buttons from 4800 up to 2880 and cuts the form from 5760 to 3840. It works from the
// constants and not from current positions, so running it twice gives the same layout.
void frmSelectFromList::OptionsHide() {
  for (auto* control : OptionControls()) control->SetVisible(false);
  const int32_t freed = kButtonsTop - kOptionsTop;
  for (auto* button : {cmdOK.get(), cmdCancel.get(), cmdHelp.get()}) button->SetTop(kButtonsTop - freed);
  Move(Left(), Top(), Width(), kFormHeight - freed);
}

// Takes over the module's and procedure's collections for the type lookups and for forms that read
// them by name, then sets the return value options. An absent procedure is accepted.
void frmSelectFromList::GetCollections(std::shared_ptr<ProcCollection> rModuleProcs,
                                       std::shared_ptr<VariableCollection> rModuleVars,
                                       std::shared_ptr<ConstantCollection> rModuleConsts,
                                       std::shared_ptr<VariableCollection> rProcVars,
                                       std::shared_ptr<ConstantCollection> rProcConsts,
                                       std::shared_ptr<clsScanProc> rCurProc) {
  ModuleProcs = std::move(rModuleProcs);
  ModuleVars = std::move(rModuleVars);
  ModuleConsts = std::move(rModuleConsts);
  ProcVars = std::move(rProcVars);
  ProcConsts = std::move(rProcConsts);
  mobjCurProc = std::move(rCurProc);
  // Outside a procedure there is no return value to write.
  const bool function = mobjCurProc && vb::TextEquals(mobjCurProc->ProcTypeStr, "Function");
  chkReturnValues->SetEnabled(function);
  // Needs a Function, the visible option rows of the enum mode, and the setting. Called before
  // init, it would judge visibility by the previous mode.
  const bool wanted = function && chkReturnValues->Visible() && SettingIsOn(Setting::InsertReturnValues);
  chkReturnValues->SetValue(wanted ? ui::vbChecked : ui::vbUnchecked);
  chkCompact->SetEnabled(chkReturnValues->Value() == ui::vbChecked);
}

// Reached by name through CallByName; the stored name is what NewVariableAsk returns once its
// modal form has closed.
void frmSelectFromList::NewVariable(const std::string& strVarName, int32_t lngVarType) {
  mstrVarName = strVarName;
  mlngVarType = lngVarType;
}

// Receives an expression through CallByName, stores it as the answer and hides the form, which
// ends its own modal show. The second argument is ignored.
void frmSelectFromList::ArgInsert(const std::string& vstrArg, const vb::Variant&,
                                  int32_t vlngArgumentIndent) {
  // With an indent above 0 the arguments are put on new lines, aligned past the keyword: "Select
  // Case " is 12 characters, so an indent of 4 gives 16.
  std::string text = vstrArg;
  if (vlngArgumentIndent > 0)
    text = frmCodeLineTLI::ArgumentsOnNewLines(text, vb::Len("Select Case ") + vlngArgumentIndent);
  mstrVarName = text;
  Hide();
}

void frmSelectFromList::chkAddCaseElse_Click() {
  // Switching the box off empties the text, and switching it on loads the text from the settings,
  // so wording typed by hand is lost when the box is toggled.
  const bool on = chkAddCaseElse->Value() == ui::vbChecked;
  txtCaseElse->SetEnabled(on);
  txtCaseElse->SetText(on ? SettingText(Setting::CodeCaseElse) : std::string());
}

// Return values bring Case Else with them and rule out a single Case. Together with
// chkSingleCase_Click this keeps the two options from being checked at once. The handlers cannot
// call each other endlessly, because each changes the other box only when its own is checked.
void frmSelectFromList::chkReturnValues_Click() {
  const bool on = chkReturnValues->Value() == ui::vbChecked;
  if (on) {
    chkAddCaseElse->SetValue(ui::vbChecked);
    chkSingleCase->SetValue(ui::vbUnchecked);
  }
  chkCompact->SetEnabled(on);
}

void frmSelectFromList::chkSingleCase_Click() {
  if (chkSingleCase->Value() == ui::vbChecked) chkReturnValues->SetValue(ui::vbUnchecked);
}

// The test expression's type names its enum, which the list then shows chosen.
void frmSelectFromList::cboVarlist_Click() {
  // Without a chosen entry, as when text is typed freely, there is no item code to look up and the
  // list stays as it is.
  const int32_t index = cboVarlist->ListIndex();
  if (index < 0) return;
  const int32_t code = cboVarlist->ItemData(index);
  const std::string name = cboVarlist->List(index);
  std::string type;
  vb::TryCall([&] {
    // Both lookups leave type empty when the collection is null or lacks the name; the code below
    // the switch then changes nothing.
    auto returnType = [&](const std::shared_ptr<ProcCollection>& procs) {
      if (auto* p = procs ? procs->Find(name) : nullptr) type = (*p)->ProcReturnType();
    };
    auto variableType = [&](const std::shared_ptr<VariableCollection>& vars) {
      if (auto* v = vars ? vars->Find(name) : nullptr) type = (*v)->Type_();
    };
    // The item code tells which collection the name came from, so a name present in several of
    // them is looked up in the right one.
    switch (code) {
      case basQuillo::eiProjectFunction: returnType(ProjectProcs); break;
      case basQuillo::eiModuleFunction: returnType(ModuleProcs); break;
      case basQuillo::eiLibraryFunction:
        // Library functions are keyed by reference and name, so Foo is tried as "LibA.Foo", then
        // "LibB.Foo", in the order of the project's references. The first hit ends the loop.
        if (LibraryProcs && VBInstance)
          for (const auto& reference : *ObjRef(ObjRef(VBInstance->ActiveVBProject())->References()))
            if (auto* p = LibraryProcs->Items().Find(reference->Name() + "." + name)) {
              type = (*p)->ProcReturnType();
              break;
            }
        break;
      case basQuillo::eiProjectVariable: variableType(ProjectVariables); break;
      case basQuillo::eiModuleVariable: variableType(ModuleVars); break;
      case basQuillo::eiProcedureVariable: variableType(ProcVars); break;
      // Leaves the lambda with type still empty, so entries that are neither functions nor
      // variables do not move the list.
      default: return;
    }
  });
  if (type.empty()) return;
  // Must be set before the list index: selecting the entry can run lstList_Click, which would
  // otherwise see a different enum and replace the expression just chosen.
  mstrLastEnum = type;
  const int32_t found = basGlobal::ListFindExact(*lstList, type);
  // A type that is not in the list, such as a plain Long, leaves the selection unchanged.
  if (found >= 0) lstList->SetListIndex(found);
}

// Another enum than the expression's leaves the expression to be made anew.
void frmSelectFromList::lstList_Click() {
  const std::string text = lstList->Text();
  // Compared without regard to case. When the selection comes from cboVarlist_Click the two are
  // equal and the expression is kept.
  if (cboVarlist->Visible() && !vb::TextEquals(text, mstrLastEnum)) {
    const int32_t index = cboVarlist->ListIndex();
    const int32_t code = index >= 0 ? cboVarlist->ItemData(index) : 0;
    // Only a variable or function is replaced, since its type was tied to the former enum; other
    // entries and free text stay.
    if (basQuillo::IsVariableItem(code) || basQuillo::IsFunctionItem(code)) {
      const int32_t fresh = basGlobal::ListFindExact(*cboVarlist, basGlobal::kNewVariable);
      if (fresh >= 0) cboVarlist->SetListIndex(fresh);
      // Sets the text as well, so the box shows the new variable entry even when the list does not
      // contain it.
      cboVarlist->SetText(basGlobal::kNewVariable);
    }
  }
  mstrLastEnum = text;
}

// Shows the variable builder modally and returns the name it delivered through NewVariable.
// Clearing mstrVarName first makes a cancelled builder return an empty string and not an earlier
// answer. ParentForm is how the builder finds its way back to this form.
std::string frmSelectFromList::NewVariableAsk(const std::string& typeName, bool typeList, bool objectsOnly) {
  mstrVarName.clear();
  auto builder = LateBound::FormNamed("frmVar");
  ui::CallByName(builder, "ParentForm", {shared_from_this()});
  ui::CallByName(builder, "init", {typeName, typeList, objectsOnly, false});
  builder->Show(ui::vbModal);
  return mstrVarName;
}

// Shows the expression builder at this form's position. Nothing is returned here: the answer
// arrives through ArgInsert while the builder is open. An empty returnTypes is passed on as
// "NotObject".
void frmSelectFromList::OpenNewCodeLineInstance(const std::string& sourceName,
                                                const std::string& returnTypes) {
  auto builder = LateBound::FormNamed("frmCodeLineTLI");
  ui::CallByName(builder, "init", {std::string(), true});
  builder->SetCaption("CodeLine <New Expression>");
  ui::CallByName(builder, "ParentForm", {shared_from_this()});
  ui::CallByName(builder, "ReturnTypes", {returnTypes.empty() ? std::string("NotObject") : returnTypes});
  ui::CallByName(builder, "mstrSourceVar", {sourceName});
  ui::CallByName(builder, "mstrCurVar", {sourceName});
  builder->Move(Left(), Top());
  builder->Show(ui::vbModal);
}

// Errors are passed over step by step; a failed insertion leaves the form open.
void frmSelectFromList::cmdOK_Click() {
  const std::string choice = lstList->Text();
  // Kinds that have no branch of their own, among them Debug.Print and the Select Case kinds, end
  // up in VariableChosen.
  if (mstrKind == Statement::SelectFromEnum) {
    EnumBlockInsert(choice);
  } else if (mstrKind == Statement::ExplicitArgument) {
    NamedArgumentInsert(choice);
  } else if (mstrKind == Statement::With) {
    WithBlockInsert(choice);
  } else if (mstrKind == Statement::OnErrorGoTo || mstrKind == Statement::GoTo ||
             mstrKind == Statement::Resume) {
    LabelStatementInsert(choice);
  } else {
    VariableChosen(choice);
  }
}

// Callers start from false and set the result inside a trapped call, so an error counts as not
// done and the user's entries stay on screen.
void frmSelectFromList::UnloadWhen(bool done) {
  if (done) ui::Unload(*this);
}

void frmSelectFromList::EnumBlockInsert(const std::string& enumName) {
  // Text naming an entry is that entry, also when none is chosen: the "<New Variable>" the chooser
  // opens with, or a name typed in full.
  int32_t index = cboVarlist->ListIndex();
  if (index < 0) index = basGlobal::ListFindExact(*cboVarlist, cboVarlist->Text());
  // Code 0 stands for text that matches no entry; the text itself is passed along with it, so a
  // freely typed expression still reaches SelectCodeInsert.
  const int32_t code = index >= 0 ? cboVarlist->ItemData(index) : 0;
  // Item data of the chosen enum, or 0 when none is selected.
  const int32_t source = lstList->ListIndex() >= 0 ? lstList->ItemData(lstList->ListIndex()) : 0;
  auto checked = [](const std::shared_ptr<ui::CheckBox>& box) { return box->Value() == ui::vbChecked; };
  bool done = false;
  vb::TryCall([&] {
    done = basQuillo::SelectCodeInsert(mstrKind, enumName, source, cboVarlist->Text(), code,
                                       checked(chkAddCaseElse), checked(chkReturnValues), checked(chkCompact),
                                       checked(chkSingleCase), txtCaseElse->Text());
  });
  UnloadWhen(done);
}

void frmSelectFromList::NamedArgumentInsert(const std::string& argument) {
  // Closed first: the keys that make the IDE check the line go to the code window, not to this form.
  ui::Unload(*this);
  // The argument still exists after the unload because it refers to the string cmdOK_Click copied
  // from the list. For an argument named Title the inserted text is "Title:= ".
  vb::TryCall([&] {
    std::string text = argument + ":= ";
    basGlobal::InstanceAdd(ObjRef(VBInstance)->ActiveCodePane(), text, true, true);
  });
}

void frmSelectFromList::WithBlockInsert(std::string object) {
  // The placeholder entry is exchanged for a real name from the builder. If that is cancelled or
  // fails, object is empty when it reaches WithCodeInsert.
  if (IsSpecial(object, basGlobal::kNewVariable)) {
    object.clear();
    vb::TryCall([&] { object = NewVariableAsk("", false, true); });
  }
  bool done = false;
  vb::TryCall([&] { done = basQuillo::WithCodeInsert(object); });
  UnloadWhen(done);
}

// Asks for a label and returns no value on cancel, on blank input and on a name VB would not
// accept, so the caller needs a single test before it writes.
std::optional<std::string> frmSelectFromList::NewLabelAsk() {
  const std::string label = vb::Trim(ui::InputBox("Label", "Quillo").value_or(""));
  if (label.empty()) return std::nullopt;
  // A statement naming no label is one VB refuses: nothing is written, and the chooser stays open.
  if (!vb::IsLabel(label)) {
    ui::MsgBox("'" + label +
                   "' cannot be a label: a label is a line number, or a name that begins with a letter and "
                   "is no word VB reserves. Nothing was written.",
               ui::vbExclamation);
    return std::nullopt;
  }
  // The label line goes to the clipboard, ready to paste where it belongs: Done becomes "Done:".
  // This replaces what the clipboard held, and an error here does not hold back the statement.
  vb::TryCall([&] {
    win::clipboard::Clear();
    win::clipboard::SetText(label + ":");
  });
  return label;
}

// Writes the statement as kind, blank, label. For a new label, On Error GoTo also writes the label
// line into the procedure; with GoTo and Resume the user has the line on the clipboard and places
// it.
void frmSelectFromList::LabelStatementInsert(std::string label) {
  const bool newLabel = IsSpecial(label, basGlobal::kNewLabel);
  // The new handler's label goes above the End line: without one, nothing is written.
  if (newLabel && mstrKind == Statement::OnErrorGoTo && basQuillo::CurProc &&
      !basGlobal::ProcEndLinePresent(*basQuillo::CurProc)) {
    ui::Unload(*this);
    return;
  }
  if (newLabel) {
    std::optional<std::string> typed = NewLabelAsk();
    if (!typed) return;
    label = std::move(*typed);
  }
  // The label line below depends on this flag, so a statement that could not be written does not
  // leave a label without its jump.
  bool done = false;
  vb::TryCall([&] { done = basQuillo::CodeInsert(mstrKind + " " + label, mstrKind, true, true); });
  // An error handler's label must stand in the procedure, or the line does not compile.
  if (done && newLabel && mstrKind == Statement::OnErrorGoTo) basQuillo::LabelLineAdd(label);
  UnloadWhen(done);
}

// Insert Variable, Debug.Print and the Select Case modes.
void frmSelectFromList::VariableChosen(std::string choice) {
  // First turns a placeholder entry into real text, then delivers it in the way the mode needs. A
  // set VarTypeName restricts the new variable to that type and asks for the type list.
  if (IsSpecial(choice, basGlobal::kNewVariable)) {
    choice.clear();
    vb::TryCall([&] { choice = NewVariableAsk(VarTypeName, !VarTypeName.empty(), false); });
  } else if (IsSpecial(choice, basGlobal::kExpression)) {
    vb::TryCall([&] { OpenNewCodeLineInstance("TestExpession", VarTypeName); });
    // Leaves without inserting: ArgInsert has stored the expression and hidden the form if the
    // builder delivered one, and otherwise the chooser stays open.
    return;
  } else if (IsSpecial(choice, basGlobal::kStartTyping) && Statement::IsSelectCase(mstrKind)) {
    // A cancelled prompt gives an empty choice, which goes on to the steps below.
    choice = ui::InputBox("Type Expression", mstrKind).value_or("");
  }
  // The Select Case modes hand the expression back to the command that opened the chooser.
  if (Parent && vb::TextEquals(Parent->Name(), basErrHandler::TimerFormName)) {
    // Stored before hiding, because the waiting command continues as soon as the modal show ends.
    // Unloading is left out so the answer can still be read.
    mstrVarName = choice;
    Hide();
    return;
  }
  if (mstrKind == Statement::DebugPrint) {
    bool done = false;
    vb::TryCall([&] {
      // The start typing entry writes the bare statement for the user to complete. Otherwise the
      // choice is joined directly to the keyword constant, with no blank added here.
      done = IsSpecial(choice, basGlobal::kStartTyping)
                 ? basQuillo::CodeInsert(Statement::DebugPrint, Statement::DebugPrint, true, true)
                 : basQuillo::CodeInsert(Statement::DebugPrint + choice, "", false, true);
    });
    UnloadWhen(done);
  } else if (mstrKind == Statement::InsertVariable) {
    // Unlike the other modes, this one closes the form even when the insertion raised an error.
    vb::TryCall([&] { basGlobal::InstanceAdd(ObjRef(VBInstance)->ActiveCodePane(), choice, true, false); });
    ui::Unload(*this);
  }
}

// Gives forms that know this one merely as their parent access by name. The numbers are argument
// counts: NewVariable takes a name and a type, ArgInsert takes text, an unused value and an
// indent.
vb::Variant frmSelectFromList::CallByName(std::string_view member, ui::Args& args) {
  static const ui::DispatchTable<frmSelectFromList> table = [] {
    ui::DispatchTable<frmSelectFromList> t;
    t.Add("init", 1, [](frmSelectFromList& f, ui::Args& a) { f.init(vb::CStr(ui::Arg(a, 0))); });
    t.Add("NewVariable", 2, [](frmSelectFromList& f, ui::Args& a) {
      f.NewVariable(vb::CStr(ui::Arg(a, 0)), vb::CLng(ui::Arg(a, 1)));
    });
    t.Add("ArgInsert", 3, [](frmSelectFromList& f, ui::Args& a) {
      f.ArgInsert(vb::CStr(ui::Arg(a, 0)), ui::Arg(a, 1), vb::CLng(ui::Arg(a, 2)));
    });
    // This and the entries below only read: the answer, the wanted type and the collections, which
    // are those last given to GetCollections.
    t.Add("VarName", 0, [](frmSelectFromList& f, ui::Args&) { return vb::Variant(f.VarName()); });
    t.Add("VarTypeName", 0, [](frmSelectFromList& f, ui::Args&) { return vb::Variant(f.VarTypeName); });
    t.Add("ModuleProcs", 0, [](frmSelectFromList& f, ui::Args&) { return vb::Variant(f.ModuleProcs); });
    t.Add("ModuleVars", 0, [](frmSelectFromList& f, ui::Args&) { return vb::Variant(f.ModuleVars); });
    t.Add("ModuleConsts", 0, [](frmSelectFromList& f, ui::Args&) { return vb::Variant(f.ModuleConsts); });
    t.Add("ProcVars", 0, [](frmSelectFromList& f, ui::Args&) { return vb::Variant(f.ProcVars); });
    t.Add("ProcConsts", 0, [](frmSelectFromList& f, ui::Args&) { return vb::Variant(f.ProcConsts); });
    return t;
  }();
  return table.Call(*this, member, args);
}
