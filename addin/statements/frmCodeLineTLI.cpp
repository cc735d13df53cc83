// The Line of Code Builder's dialog: its controls, loading and activation, the keys the form sees
// first, the focus colours and unloading. The lists are in frmCodeLineTLI_lists.cpp, the line editor
// in frmCodeLineTLI_editor.cpp, Insert in frmCodeLineTLI_insert.cpp.
#include "addin/statements/frmCodeLineTLI.h"

#include "addin/codegen/code_font.h"
#include "addin/codegen/list_helpers.h"
#include "addin/model/clsScanModule.h"
#include "addin/model/clsScanProc.h"
#include "addin/model/code_pane.h"
#include "addin/services/frmTip.h"
#include "addin/services/globals.h"
#include "addin/services/late_bound.h"
#include "addin/services/modIniVarsQuillo.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/keys.h"
#include "platform/vb/code_text.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace {

constexpr int32_t kTipSet = 2;
constexpr int32_t kHelpContextId = 1140;
// Both colours have equal red, green and blue parts, so they read the same in BGR or RGB order: a
// light grey for a control at rest, white for the one with the focus.
constexpr int32_t kUnfocused = 0xE0E0E0;
constexpr int32_t kFocused = 0xFFFFFF;

using vb::IsNameChar;

}  // namespace

// The constructor connects the events once per form object, while Form_Load and Form_Unload set up
// and release what belongs to one showing. The handlers capture this and raw control pointers, so
// they must not outlive the form that owns the controls.
frmCodeLineTLI::frmCodeLineTLI() : ui::Form("frmCodeLineTLI") {
  Load.Connect([this] { Form_Load(); });
  Activate.Connect([this] { Form_Activate(); });
  // A nonzero cancel means the unload has been refused: the dialog stays open and must keep its
  // predefined name and its help binding.
  Unload.Connect([this](int16_t& cancel) {
    if (cancel == 0) Form_Unload();
  });
  KeyDown.Connect([this](int16_t& keyCode, int16_t shift) { Form_KeyDown(keyCode, shift); });
  lstGroups->Click.Connect([this] { lstGroups_Click(); });
  lstProcs->Click.Connect([this] { lstProcs_Click(); });
  // The two lists differ in type, so they are cast to the common base to share one loop. box is
  // captured by value because the loop variable is gone by the time an event fires.
  for (ui::Control* box :
       {static_cast<ui::Control*>(lstGroups.get()), static_cast<ui::Control*>(lstProcs.get())}) {
    box->GotFocus.Connect([this, box] { FocusColour(*box, true); });
    box->LostFocus.Connect([this, box] { FocusColour(*box, false); });
  }
  txtProcLine->GotFocus.Connect([this] { FocusColour(*txtProcLine, true); });
  txtProcLine->LostFocus.Connect([this] { txtProcLine_LostFocus(); });
  txtProcLine->KeyDown.Connect(
      [this](int16_t& keyCode, int16_t shift) { txtProcLine_KeyDown(keyCode, shift); });
  txtProcLine->KeyPress.Connect([this](int16_t& keyAscii) {
    // CurrentWord comes first so that it still sees the Enter key, which the next line then sets
    // to 0.
    CurrentWord(keyAscii);
    if (keyAscii == ui::vbKeyReturn) keyAscii = 0;  // one line: Enter breaks nothing
  });
  // A release counts only when the press began in this box. A drag that started elsewhere and ends
  // here does not trigger CurrentWord.
  txtProcLine->MouseDown.Connect([this](int16_t, int16_t, float, float) { mblnMouseDown = true; });
  txtProcLine->MouseUp.Connect([this](int16_t, int16_t, float, float) {
    if (!mblnMouseDown) return;
    mblnMouseDown = false;
    CurrentWord(0);
  });
  lstVars->KeyDown.Connect([this](int16_t& keyCode, int16_t shift) { lstVars_KeyDown(keyCode, shift); });
  // Enter reaches this handler because Form_KeyDown leaves the key alone while lstVars or
  // txtProcLine is the active control.
  lstVars->KeyPress.Connect([this](int16_t& keyAscii) {
    if (keyAscii == ui::vbKeyReturn) lstVars_Choose();
  });
  lstVars->DblClick.Connect([this] { lstVars_Choose(); });
  lstVars->GotFocus.Connect([this] { lstVars_GotFocus(); });
  lstVars->LostFocus.Connect([this] { lstVars_LostFocus(); });
  // The number tells OptionClicked which of the four boxes changed, so it must stay matched to its
  // check box.
  chkExplicit->Click.Connect([this] { OptionClicked(0); });
  chkEachArgumentNewLine->Click.Connect([this] { OptionClicked(1); });
  chkCallFunctionAsSub->Click.Connect([this] { OptionClicked(2); });
  chkComment->Click.Connect([this] { OptionClicked(3); });
  cmdOk->Click.Connect([this] { cmdOk_Click(); });
  cmdCancel->Click.Connect([this] { ui::Unload(*this); });
  cmdHelpFile->Click.Connect([this] { cmdHelpFile_Click(); });
}

// Late-bound callers get two ways in: the form name gives the shared default instance, the class
// name a new, separate dialog on each call.
void frmCodeLineTLI::Register() {
  LateBound::RegisterForm("frmCodeLineTLI", [] { return ui::Default<frmCodeLineTLI>(); });
  LateBound::RegisterFormClass("frmCodeLineTLI", [] { return std::make_shared<frmCodeLineTLI>(); });
}

void frmCodeLineTLI::Design() {
  SetCaption("Line of Code Builder");
  SetBorderStyle(ui::vbFixedDialog);
  SetHelpContextID(kHelpContextId);
  // Without key preview the focused control would get the keys first, and Form_KeyDown could not
  // take F1, Escape and Enter ahead of it.
  SetKeyPreview(true);
  Move(Left(), Top(), 7920, 5760);
  for (auto* list : {lstGroups.get(), lstProcs.get(), lstVars.get()}) list->SetSorted(true);
  lstGroups->Move(120, 120, 2400, 2760);
  lstProcs->Move(2640, 120, 2400, 2760);
  lblInfo->Move(5160, 120, 2520, 1215);
  txtInfoProc->SetMultiLine(true);
  txtInfoProc->SetLocked(true);
  txtInfoProc->Move(5160, 1440, 2520, 1440);
  txtProcLine->Move(120, 3000, 7560, 735);
  txtProcLine->Font().Name = "Courier New";
  // The variable list pops up over other controls, so it starts hidden. Its top at 3300 lies
  // inside the line editor, which spans 3000 to 3735, and its bottom at 4800 covers the rows of
  // check boxes at 3840 and 4200.
  lstVars->SetVisible(false);
  lstVars->Move(120, 3300, 3000, 1500);
  chkCallFunctionAsSub->SetCaption("Call Function as &Sub");
  chkCallFunctionAsSub->Move(120, 3840, 2400, 255);
  chkComment->SetCaption("&Add Comment");
  chkComment->Move(2640, 3840, 2400, 255);
  chkExplicit->SetCaption("&Explicit arguments");
  chkExplicit->Move(120, 4200, 2400, 255);
  chkEachArgumentNewLine->SetCaption("Each argument on a &new line");
  chkEachArgumentNewLine->Move(2640, 4200, 2880, 255);
  cmdOk->SetCaption("&Insert");
  cmdOk->Move(120, 4800, 1215, 375);
  cmdCancel->SetCaption("Cancel");
  cmdCancel->SetCancel(true);
  cmdCancel->Move(1440, 4800, 1215, 375);
  cmdHelp->SetCaption("Help");
  cmdHelp->Move(2760, 4800, 1215, 375);
  cmdHelpFile->SetCaption("&?");
  cmdHelpFile->Move(4080, 4800, 495, 375);
  // The focus events repaint a control only when the focus moves, so the resting colour has to be
  // set here for the first showing.
  for (auto* control : {static_cast<ui::Control*>(lstGroups.get()), static_cast<ui::Control*>(lstProcs.get()),
                        static_cast<ui::Control*>(txtProcLine.get())})
    control->SetBackColor(kUnfocused);
}

void frmCodeLineTLI::Form_Load() {
  vb::Handler h("frmCodeLineTLI.Form_Load");
  h.Trap([&] {
    mobjHelp = std::make_unique<clsHtmlHelpForForm>();
    mobjHelp->init(*this, *cmdHelp, "");
  });
  // The default, not a choice of the user's.
  mblnProcClickBusy = true;
  // This has a Trap of its own, apart from the help binding, so that a failure here still leads on
  // to the line that clears mblnProcClickBusy.
  h.Trap([&] {
    if (SettingIsOn(Setting::EachArgumentOnANewLine)) chkEachArgumentNewLine->SetValue(ui::vbChecked);
  });
  mblnProcClickBusy = false;
}

// The first form given wins: once a parent is held, later calls change nothing. A null passed
// earlier does not count, as the field is still empty.
void frmCodeLineTLI::SetParentForm(std::shared_ptr<ui::Form> form) {
  if (!parent_form_) parent_form_ = std::move(form);
}

// The first value that is not empty wins: after "Object", a later "String" is ignored.
void frmCodeLineTLI::SetReturnTypes(const std::string& value) {
  if (return_types_.empty()) return_types_ = value;
}

// Unlike Form_Load, this is no event handler: init or a late-bound caller runs it to read the
// model afresh. Clearing mblnActivated makes the next activation go through the full first-time
// setup again.
void frmCodeLineTLI::FormLoad() {
  vb::Handler h("frmCodeLineTLI.FormLoad");
  h.Trap([&] {
    mblnActivated = false;
    mblnSkipWordPick = false;
    lblInfo->SetVisible(TestingMode);
    AddToGroups();
    ModuleProcs = basGlobal::ModuleDeclarationsGet("", ModuleVars, ModuleConsts, ModuleEnums, ModuleTypes);
    CurProjProcsAdd();
    GroupsList();
    // Cleared before the lookup, so a caret outside any procedure leaves both null and not filled
    // from an earlier procedure.
    ProcVars.reset();
    ProcConsts.reset();
    std::string name;
    int32_t bodyLine = 0;
    if (basGlobal::CurrentProcGet(true, name, bodyLine)) {
      clsScanProc proc;
      proc.init(false);
      ProcVars = proc.ProcVars;
      ProcConsts = proc.ProcConsts;
    }
  });
}

void frmCodeLineTLI::init(const std::string& varPredefinedProc, bool fPredefinedOnly) {
  vb::Handler h("frmCodeLineTLI.Init");
  h.Trap([&] { FormLoad(); });
  // The request is only stored here, even when FormLoad failed. Form_Activate acts on it through
  // PredefinedSelect, so init has to run before the dialog is first activated.
  mstrPredefined = varPredefinedProc;
  mblnPredefinedOnly = fPredefinedOnly;
}

// The name before an assignment's "=" in front of the caret becomes the return variable. What stands
// in front of the caret is one character less than its column: the character at the caret follows it.
void frmCodeLineTLI::ReturnVariableFromCaret() {
  mstrCurVar.clear();
  int32_t line = 0, column = 0;
  const std::string text = basGlobal::CurrentLineGet(line, column, false);
  // With "  total = " and the caret at column 11, the ten characters in front trim to "total =",
  // which ends in "=" and yields "total".
  std::string before = vb::Trim(vb::Left(text, column - 1));
  if (vb::Right(before, 1) != "=") return;
  before = vb::RTrim(vb::Left(before, vb::Len(before) - 1));
  // Walks back over name characters from the end. For "x >=" the text left is "x >", the walk
  // stops at once and the name stays empty, so Form_Activate falls back to "Ret".
  size_t start = before.size();
  while (start > 0 && IsNameChar(before[start - 1])) --start;
  mstrCurVar = before.substr(start);
}

void frmCodeLineTLI::Form_Activate() {
  vb::Handler h("frmCodeLineTLI.Form_Activate");
  // Trapped apart from the setup below, so that a failing tip window does not keep the dialog from
  // being filled.
  h.Trap([] { ui::Default<frmTip>()->init(kTipSet, false); });
  h.Trap([&] {
    if (!mblnActivated) {
      if (!parent_form_) {
        ReturnVariableFromCaret();
      } else {
        mvarNonObjectTypes.clear();
        // A caller that names return types wants a value back, and a function called as a Sub
        // gives none, so the choice is withdrawn.
        if (!return_types_.empty()) chkCallFunctionAsSub->SetVisible(false);
        if (vb::TextEquals(return_types_, "Object") || vb::TextEquals(return_types_, "NotObject")) {
          // The commas at both ends let a whole name be matched as ",Long,". Each enum added below
          // brings its own closing comma to keep that form; enums belong here because their values
          // are numbers, not objects.
          mvarNonObjectTypes = ",Byte,Boolean,Integer,Long,Single,Double,Currency,Date,String,Variant,";
          if (LibraryEnums)
            for (const auto& e : *LibraryEnums) mvarNonObjectTypes += e->Name() + ",";
        }
      }
      // With a parent form the caret is not read, so a name the caller set beforehand survives to
      // this point; "Ret" fills in just for an empty one.
      if (mstrCurVar.empty()) mstrCurVar = "Ret";
      if (lstGroups->ListCount() > 0) {
        // A predefined name overrides the setting, since PredefinedSelect makes its own choice
        // afterwards. Otherwise the setting picks index 1, or index 0 when the list holds a single
        // group.
        const bool currentProject = SettingIsOn(Setting::OpenOnCurrentProject) && mstrPredefined.empty();
        lstGroups->SetListIndex(currentProject && lstGroups->ListCount() > 1 ? 1 : 0);
      }
      if (!mstrPredefined.empty()) PredefinedSelect();
    } else {
      txtProcLine->SetFocus();
    }
    if (mblnSkipWordPick) txtProcLine->SetFocus();
  });
  // Set outside the Trap, so a setup that failed halfway is not repeated each time the window is
  // activated; later activations just return the focus to the line editor.
  mblnActivated = true;
}

// Groups are searched before procedures, so a name found in both selects the group. A name found
// in neither changes nothing, and the lists stay enabled even when mblnPredefinedOnly is set.
void frmCodeLineTLI::PredefinedSelect() {
  if (const int32_t group = basGlobal::ListFindExact(*lstGroups, mstrPredefined); group >= 0) {
    lstGroups->SetListIndex(group);
    // The group is fixed, but the user still has to pick one of its procedures, so lstProcs stays
    // enabled and takes the focus.
    if (mblnPredefinedOnly) lstGroups->SetEnabled(false);
    lstProcs->SetFocus();
    return;
  }
  const int32_t proc = basGlobal::ListFindExact(*lstProcs, mstrPredefined);
  if (proc < 0) return;
  lstProcs->SetListIndex(proc);
  if (mblnPredefinedOnly) {
    lstProcs->SetEnabled(false);
    lstGroups->SetEnabled(false);
  }
  // The focus moves first because SendKeys delivers the keystroke to whatever control has it.
  txtProcLine->SetFocus();
  if (!mblnPredefinedOnly) ui::SendKeys("{RIGHT}");
}

void frmCodeLineTLI::FocusColour(ui::Control& control, bool focused) {
  control.SetBackColor(focused ? kFocused : kUnfocused);
}

// Connected before the help binding, so F1 on a procedure asks for its own topic, not the dialog's.
void frmCodeLineTLI::Form_KeyDown(int16_t& keyCode, int16_t) {
  ui::Control* active = ActiveControl();
  // When the help button is disabled, the key is left unchanged and goes on to the dialog's own
  // help.
  if (keyCode == ui::vbKeyF1 && active == lstProcs.get() && cmdHelpFile->Enabled()) {
    keyCode = 0;
    cmdHelpFile_Click();
  } else if (keyCode == ui::vbKeyEscape) {
    keyCode = 0;
    // Escape works in two stages: with the variable list active it closes just that list, and the
    // next Escape closes the dialog. The focus moves away before the list is hidden, so it does
    // not rest on an invisible control.
    if (active == lstVars.get()) {
      txtProcLine->SetFocus();
      lstVars->SetVisible(false);
    } else {
      ui::Unload(*this);
    }
  } else if (keyCode == ui::vbKeyReturn && active != txtProcLine.get() && active != lstVars.get()) {
    // Setting the code to 0 consumes the key, so the focused control does not act on the same
    // Enter as well.
    keyCode = 0;
    cmdOk_Click();
  }
}

// The default instance can be shown again, so the request from this showing must not carry over.
// The help object is dropped too, and Form_Load makes a new one.
void frmCodeLineTLI::Form_Unload() {
  mstrPredefined.clear();
  mblnPredefinedOnly = false;
  opened_from_shortcut_window_ = false;
  mobjHelp.reset();
}

vb::Variant frmCodeLineTLI::CallByName(std::string_view member, ui::Args& args) {
  using F = frmCodeLineTLI;
  // Built once and shared by all instances: the entries capture nothing and receive the form as an
  // argument.
  static const ui::DispatchTable<F> table = [] {
    ui::DispatchTable<F> t;
    t.Add("ModuleProcs", 0, [](F& f, ui::Args&) { return vb::Variant(f.ModuleProcs); });
    t.Add("ModuleVars", 0, [](F& f, ui::Args&) { return vb::Variant(f.ModuleVars); });
    t.Add("ModuleConsts", 0, [](F& f, ui::Args&) { return vb::Variant(f.ModuleConsts); });
    t.Add("ModuleTypes", 0, [](F& f, ui::Args&) { return vb::Variant(f.ModuleTypes); });
    t.Add("ModuleEnums", 0, [](F& f, ui::Args&) { return vb::Variant(f.ModuleEnums); });
    t.Add("ProcVars", 0, [](F& f, ui::Args&) { return vb::Variant(f.ProcVars); });
    t.Add("ProcConsts", 0, [](F& f, ui::Args&) { return vb::Variant(f.ProcConsts); });
    t.Property("mstrCurVar", &F::mstrCurVar);
    t.Property("mstrSourceVar", &F::mstrSourceVar);
    t.Add("OpenedFromShortcutWindow", 1,
          [](F& f, ui::Args& a) { f.SetOpenedFromShortcutWindow(vb::CBool(ui::Arg(a, 0))); });
    // Writes go through the setters, so the rule that the first value wins holds for late-bound
    // callers too.
    t.Property("ParentForm", &F::ParentForm, &F::SetParentForm);
    t.Property("ReturnTypes", &F::ReturnTypes, &F::SetReturnTypes);
    t.Add("FormLoad", &F::FormLoad);
    t.Add("init", 2, [](F& f, ui::Args& a) {
      // An Empty second argument counts as False, which leaves the lists open to the user.
      f.init(ui::TextArg(a, 0), !vb::IsEmpty(ui::Arg(a, 1)) && vb::CBool(ui::Arg(a, 1)));
    });
    t.Add("AddNewVar", 2,
          [](F& f, ui::Args& a) { f.AddNewVar(ui::Arg(a, 0).As<clsVariable>(), vb::CBool(ui::Arg(a, 1))); });
    t.Add("AddNewConst", 2, [](F& f, ui::Args& a) {
      f.AddNewConst(ui::Arg(a, 0).As<clsConstant>(), vb::CBool(ui::Arg(a, 1)));
    });
    t.Add("ArgInsert", 4, [](F& f, ui::Args& a) {
      // Empty stands for an omitted argument here: the third becomes 0 and the fourth False.
      f.ArgInsert(ui::TextArg(a, 0), ui::TextArg(a, 1),
                  vb::IsEmpty(ui::Arg(a, 2)) ? 0 : vb::CLng(ui::Arg(a, 2)),
                  !vb::IsEmpty(ui::Arg(a, 3)) && vb::CBool(ui::Arg(a, 3)));
    });
    return t;
  }();
  return table.Call(*this, member, args);
}
