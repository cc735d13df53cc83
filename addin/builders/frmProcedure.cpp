// The Procedure Builder's loading, its lists and option defaults, which control each choice leaves
// available, and the reactions of its controls.
#include "addin/builders/frmProcedure.h"

#include "addin/builders/frmArgument.h"
#include "addin/builders/raised_flag.h"
#include "addin/codegen/declaration_insertion.h"
#include "addin/codegen/error_handlers.h"
#include "addin/codegen/list_helpers.h"
#include "addin/codegen/type_lists.h"
#include "addin/model/code_pane.h"
#include "addin/services/dialog_buttons.h"
#include "addin/services/frmTip.h"
#include "addin/services/globals.h"
#include "addin/services/late_bound.h"
#include "addin/services/modIniVarsQuillo.h"
#include "addin/services/object_ref.h"
#include "platform/ide/component.h"
#include "platform/ide/components.h"
#include "platform/ide/project.h"
#include "platform/ide/vbe.h"
#include "platform/ui/keys.h"
#include "platform/vb/text.h"

namespace {

// FriendAllowed compares the module box with these two texts before it looks up a component,
// because neither names a module that the project already holds.
constexpr const char* kNewModule = "<New Module>";
constexpr const char* kNewClassModule = "<New Class Module>";
// The position is the accessibility code: 0 empty, 1 Public, 2 Private, 3 Friend. Friend must stay
// last, so that a list filled without it keeps the indexes of the others.
constexpr const char* kAccessibilities[] = {"", "Public", "Private", "Friend"};

// Turns an on/off setting into a check box value, so that defaults, remembered values and boxes
// can be compared with vbChecked directly.
int16_t CheckValue(int32_t item) {
  return SettingIsOn(item) ? ui::vbChecked : ui::vbUnchecked;
}

}  // namespace

// The handlers connected here tell the developer's choices from the dialog's own settings by two
// flags: loading_ for the lists (raised by Select) and states_updating_ for the check boxes
// (raised by Tick). A list or box set without these helpers would be taken for a choice.
frmProcedure::frmProcedure() : ui::Form("frmProcedure") {
  Load.Connect([this] { Form_Load(); });
  Activate.Connect([this] { Form_Activate(); });
  // A close that has already been cancelled leaves the dialog open, so its helpers must not be
  // released then.
  Unload.Connect([this](int16_t& cancel) {
    if (cancel == 0) Form_Unload();
  });
  KeyDown.Connect([this](int16_t& keyCode, int16_t shift) { Form_KeyDown(keyCode, shift); });
  txtName->GotFocus.Connect([this] { txtName->SetSelStart(vb::Len(txtName->Text())); });
  // combo_expand_ exists only from init to Form_Unload, so init must have run before this box or
  // the return type box can get the focus.
  cboModule->GotFocus.Connect([this] { combo_expand_->init(cboModule); });
  // Typing raises Change and picking an entry raises Click; both can name another module, so both
  // lead to the same reaction.
  cboModule->Change.Connect([this] { cboModule_Click(); });
  cboModule->Click.Connect([this] { cboModule_Click(); });
  cboReturnValueType->GotFocus.Connect([this] { combo_expand_->init(cboReturnValueType); });
  // Procedure follows the list directly. The empty entry, or no entry, is stored as an empty
  // accessibility.
  cboAccessibility->Click.Connect([this] {
    if (loading_) return;
    const std::string text = cboAccessibility->Text();
    Procedure->AccessibleType =
        text == "Public" || text == "Private" || text == "Friend" ? text : std::string();
  });
  // Entry 0 is blank and -1 means no selection, so only an index from 1 up counts as Static. The
  // error handler list below is read the same way.
  cboStatic->Click.Connect([this] {
    if (!loading_) is_static_ = cboStatic->ListIndex() >= 1;
  });
  cboAddErrorHandler->Click.Connect([this] {
    if (!loading_) has_error_handler_ = cboAddErrorHandler->ListIndex() >= 1;
  });
  cboProcType->Click.Connect([this] {
    if (!loading_) SetControlsState();
  });
  // The number of arguments may have changed since the last refresh, and the separate-line option
  // depends on it.
  lstArguments->GotFocus.Connect([this] { SetControlsState(); });
  // A mouse press arms the record of the next Click, so that the dialog's own settings are not taken
  // for the developer's choice.
  chkArgumentsOnSeparateLine->MouseDown.Connect(
      [this](int16_t, int16_t, float, float) { user_click_ = true; });
  chkAddReturnStatement->MouseDown.Connect([this](int16_t, int16_t, float, float) { user_click_ = true; });
  chkArgumentsOnSeparateLine->Click.Connect(
      [this] { RememberedValueRecord(*chkArgumentsOnSeparateLine, remembered_separate_lines_); });
  chkAddReturnStatement->Click.Connect(
      [this] { RememberedValueRecord(*chkAddReturnStatement, remembered_return_); });
  cmdNewArg->Click.Connect([this] { cmdNewArg_Click(); });
  cmdDelArg->Click.Connect([this] { cmdDelArg_Click(); });
  cmdUpArg->Click.Connect([this] { ArgumentMove(-1); });
  cmdDownArg->Click.Connect([this] { ArgumentMove(1); });
  // The dialog closes only when PressOk reports success; otherwise it stays open with the entries
  // as they are.
  cmdOK->Click.Connect([this] {
    if (PressOk()) ui::Unload(*this);
  });
  cmdCancel->Click.Connect([this] { ui::Unload(*this); });
}

frmProcedure::~frmProcedure() = default;

// Callers that know the dialog only by name get the one default instance, so what one use leaves
// in its fields is still there for the next unless Form_Unload or init resets it.
void frmProcedure::Register() {
  LateBound::RegisterForm("frmProcedure", [] { return ui::Default<frmProcedure>(); });
}

void frmProcedure::Design() {
  SetCaption("Procedure Builder");
  SetBorderStyle(ui::vbFixedDialog);
  // The form has to see keys before the focused control does, or the Ctrl+Alt shortcuts in
  // Form_KeyDown would not work while a text box has the focus.
  SetKeyPreview(true);
  lblName->SetCaption("&Name");
  lblModule->SetCaption("&Module");
  lblAccessibility->SetCaption("&Accessibility");
  lblStatic->SetCaption("&Static");
  lblProcType->SetCaption("&Type");
  lblReturnValueType->SetCaption("&Return Value Type");
  lblDescription->SetCaption("&Description");
  lblArguments->SetCaption("&Procedure Arguments");
  cmdNewArg->SetCaption("&+");
  cmdNewArg->SetToolTipText("Add a new argument");
  cmdDelArg->SetCaption("&-");
  cmdDelArg->SetToolTipText("Delete selected argument");
  cmdUpArg->SetCaption("Up");
  cmdUpArg->SetToolTipText("Move selected argument up");
  cmdDownArg->SetCaption("Down");
  cmdDownArg->SetToolTipText("Move selected argument down");
  fraOptions->SetCaption("Options");
  lblAddErrorHandler->SetCaption("&Error Handler");
  chkAddHeader->SetCaption("&Header");
  chkAddHourglass->SetCaption("Hour&glass");
  chkAddProcedureConstant->SetCaption("Pro&cedure Constant");
  chkAddModuleConstant->SetCaption("M&odule Constant");
  chkArgumentsOnSeparateLine->SetCaption("Arguments on Separate &Line");
  chkAddReturnStatement->SetCaption("Add Ret&urn Statement");
  basGlobal::DialogButtonsDesign(*cmdOK, *cmdCancel, *cmdHelp);
  // These four lists accept no typed text, so the code can rely on their index and on exact texts
  // such as "Function". The module and return type boxes are not restricted here.
  cboAccessibility->SetStyle(ui::vbComboDropdownList);
  cboStatic->SetStyle(ui::vbComboDropdownList);
  cboProcType->SetStyle(ui::vbComboDropdownList);
  cboAddErrorHandler->SetStyle(ui::vbComboDropdownList);
}

void frmProcedure::Form_Load() {
  vb::Handler h("frmProcedure.Form_Load");
  h.Trap([&] {
    help_ = std::make_unique<clsHtmlHelpForForm>();
    help_->init(*this, *cmdHelp);
  });
  first_activation_ = true;
  is_static_ = false;
}

void frmProcedure::Form_Activate() {
  vb::Handler h("frmProcedure.Form_Activate");
  h.Trap([] { ui::Default<frmTip>()->init(4, false); });
  // Activate comes again whenever the dialog regains the focus, for example after another window
  // closes. Only the first one after loading moves the focus to the name.
  if (!first_activation_) return;
  first_activation_ = false;
  h.Trap([&] { txtName->SetFocus(); });
}

void frmProcedure::Form_Unload() {
  // The Code Explorer asks the shared dialog for the module's end; the menu's next opening must not.
  to_end_of_module_ = false;
  set_cursor_ = false;
  combo_expand_.reset();
  // The argument dialog belongs to this one and goes with it. A failure to unload it is swallowed,
  // so that the reference is still dropped and the help is released.
  if (argument_builder_) {
    vb::TryCall([&] { ui::Unload(*argument_builder_); });
    argument_builder_.reset();
  }
  help_.reset();
}

// Both Ctrl and Alt must be down, and Shift does not matter: with Ctrl as 2 and Alt as 4 the mask
// is 6, so a shift of 6 or 7 passes while 2 (Ctrl alone) returns.
void frmProcedure::Form_KeyDown(int16_t& keyCode, int16_t shift) {
  constexpr int16_t kCtrlAlt = ui::vbCtrlMask | ui::vbAltMask;
  if ((shift & kCtrlAlt) != kCtrlAlt) return;
  // A letter's key code is its capital.
  switch (keyCode) {
    case 'A': cmdNewArg_Click(); break;
    case 'D': cmdDelArg_Click(); break;
    case 'T': ArgumentMove(-1); break;
    case 'B': ArgumentMove(1); break;
    default: return;
  }
  // Zero swallows the key, so the focused control does not receive it too. Other keys have already
  // returned unchanged.
  keyCode = 0;
}

// Prepares the dialog for a new procedure or, with isMethod, for a method of the class builder.
// Each step has its own Trap, so that a failure in one does not skip the rest. The order matters:
// the options need mfIsMethod, the lists need the default error handler from the options, and
// MethodTake selects from the filled lists.
void frmProcedure::init(bool isMethod) {
  vb::Handler h("frmProcedure.init");
  h.Trap([&] {
    mfIsMethod = isMethod;
    Procedure = std::make_shared<clsProcedure>();
    combo_expand_ = std::make_unique<clsComboExpand>();
  });
  h.Trap([&] { GetOptions(); });
  // The instance can be initialised more than once, so the lists are emptied before LoadCombos
  // appends its entries; otherwise they would appear twice.
  h.Trap([&] { basGlobal::FormListsClear(*this); });
  h.Trap([&] { LoadCombos(); });
  h.Trap([&] { basGlobal::DataTypeList(*cboReturnValueType, true, "", false, false, true); });
  selected_method_.reset();
  if (mfIsMethod) {
    h.Trap([&] { MethodTake(); });
  } else {
    h.Trap([&] {
      // Filling the list must not run cboModule_Click for every change of its text.
      RaisedFlag loading(loading_);
      basGlobal::qloModulesList(cboModule.get(), basGlobal::mfAll, "", true, true);
    });
  }
  h.Trap([&] {
    // Reads the module box, so it has to follow the steps that fill it.
    ModuleConstantFlagRead();
    // An edited method keeps its own choice; only a constant already there overrules it.
    if (selected_method_ && !module_has_constant_)
      chkAddModuleConstant->SetEnabled(true);
    else
      ModuleConstantBoxSet();
  });
  h.Trap([&] { SetControlsState(); });
  // The box is available when no host is set or the host's name occurs in this list, whatever its
  // case. "excel" is found at position 14 and enables it; a name that is not found gives 0 and
  // disables it.
  h.Trap([&] {
    chkAddHourglass->SetEnabled(HostLibraryName.empty() || vb::InStr(1, "VBRUN,Access,Excel,Word",
                                                                     HostLibraryName, vb::vbTextCompare) > 0);
  });
  // Translates the method's accessibility text to its code: "Private" gives 2, and a text that
  // matches none of the three gives 0. A new procedure also starts with 0.
  h.Trap([&] {
    int32_t code = 0;
    if (selected_method_)
      for (int32_t i = 1; i <= 3; ++i)
        if (selected_method_->AccessibleType == kAccessibilities[i]) code = i;
    SetAccessibility(code);
  });
  h.Trap([&] { cboModule->SetEnabled(!mfIsMethod); });
  h.Trap([&] {
    if (selected_method_) return;
    Procedure->AccessibleType.clear();
    Select(*cboAccessibility, 0);
  });
  // Comes after the module and the accessibility are set, because it decides from both whether
  // Friend can stay. LoadCombos had offered Friend without looking at the module.
  h.Trap([&] { AccessibilitySet(); });
  // The word at the caret is proposed as the name of a new procedure or method, but never replaces
  // the name of a method being edited.
  h.Trap([&] {
    std::string selected;
    suggested_name_ = basGlobal::CurrentWordGet(selected);
    if (!suggested_name_.empty() && !selected_method_) txtName->SetText(suggested_name_);
  });
}

void frmProcedure::GetOptions() {
  using namespace Setting;
  // Methods and procedures have separate defaults for most options; argument layout and the return
  // statement share one setting.
  default_error_handler_ = SettingText(mfIsMethod ? AddErrorHandlingMethod : AddErrorHandlingProcedure);
  default_header_ = CheckValue(mfIsMethod ? AddHeaderMethod : AddHeaderProcedure);
  default_procedure_constant_ = CheckValue(mfIsMethod ? AddMethodConstant : AddProcedureConstant);
  default_module_constant_ = CheckValue(mfIsMethod ? AddModuleConstantMethod : AddModuleConstantProcedure);
  default_hourglass_ = CheckValue(mfIsMethod ? AddHourglassMethod : AddHourglassProcedure);
  default_separate_lines_ = CheckValue(ArgumentsOnSeparateLines);
  default_return_ = CheckValue(AddReturnStatement);
  // The remembered values start as the defaults and later follow the developer's clicks.
  // SetControlsState restores the boxes from them.
  remembered_separate_lines_ = default_separate_lines_;
  remembered_return_ = default_return_;
  // A default handler counts as wanted as soon as it has a name. LoadCombos later looks that name
  // up in the list.
  SetHasErrorHandler(!default_error_handler_.empty());
  Tick(*chkAddHeader, default_header_);
  Tick(*chkAddReturnStatement, default_return_);
  Tick(*chkAddHourglass, default_hourglass_);
  Tick(*chkAddProcedureConstant, default_procedure_constant_);
  // This uses the last known state of the module; init repeats it once the module box is filled,
  // except for an edited method whose module has no constant yet.
  ModuleConstantBoxSet();
  Tick(*chkArgumentsOnSeparateLine, default_separate_lines_);
}

void frmProcedure::LoadCombos() {
  AccessibilityComboBoxFill(true);
  Select(*cboAccessibility, 0);
  cboStatic->AddItem("");
  cboStatic->AddItem("Static");
  cboProcType->AddItem("Function");
  cboProcType->AddItem("Sub");
  Select(*cboProcType, 0);
  cboAddErrorHandler->AddItem("");
  // Index 0 is the blank entry and stays the default when the configured handler is not in the
  // list. With handlers A and B and "b" configured, the comparison ignores case and the index
  // becomes 2.
  default_error_handler_index_ = 0;
  if (auto names = basGlobal::ErrorHandlersList()) {
    for (const std::string& name : *names) {
      cboAddErrorHandler->AddItem(name);
      if (vb::TextEquals(name, default_error_handler_))
        default_error_handler_index_ = cboAddErrorHandler->NewIndex();
    }
  }
  Select(*cboAddErrorHandler, has_error_handler_ ? default_error_handler_index_ : 0);
}

// Takes the method selected in the class builder, if any, and copies it to Procedure;
// selected_method_ itself is only read here. Without a selection the defaults stay, so the dialog
// describes a new method. In both cases the module list is reduced to the class name.
void frmProcedure::MethodTake() {
  SetCaption("Method Builder");
  auto classBuilder = LateBound::FormNamed("frmClass");
  const vb::Variant selected = ui::CallByName(classBuilder, "SelectedMethod");
  selected_method_ = vb::IsObject(selected) ? selected.As<clsProcedure>() : nullptr;
  vb::Handler h("frmProcedure.init");
  if (const auto& method = selected_method_) {
    auto& model = *Procedure;
    model.Name = method->Name;
    model.ProcType = method->ProcType;
    model.PropertyType = method->PropertyType;
    model.ReturnValueType = method->ReturnValueType;
    model.AccessibleType = method->AccessibleType;
    // An argument that cannot be added is passed over, and the others are still copied.
    for (const auto& argument : method->Arguments()->Items())
      vb::TryCall([&] {
        model.Arguments()->Add(argument->Name, argument->ValueType, argument->IsOptional,
                               argument->DefaultValue, argument->IsArray, argument->IsParamArray,
                               argument->Number, argument->IsByVal);
      });
    // ArgumentsList takes the index by reference and can change it, so it needs a variable rather
    // than a constant.
    int32_t first = 0;
    h.Trap([&] { ArgumentsList(first); });
    model.Description = method->Description;
    model.IncludeComment = method->IncludeComment;
    model.IncludeErrorHandler = method->IncludeErrorHandler;
    if (method->IncludeErrorHandler) model.ErrorHandlerFile = method->ErrorHandlerFile;
    model.IncludeHourglass = method->IncludeHourglass;
    model.ProcedureNameConstant = method->ProcedureNameConstant;
    model.IsStatic = method->IsStatic;
    model.ModuleNameConstant = method->ModuleNameConstant;
    model.ArgumentsOnSeparateLine = method->ArgumentsOnSeparateLine;
    model.AddReturnStatement = method->AddReturnStatement;

    txtName->SetText(model.Name);
    Select(*cboProcType, basGlobal::ListFindExact(*cboProcType, model.ProcType));
    // Select keeps the type list's Click from acting, so the refresh is called here. It must come
    // before the return type, which is shown only if the box is enabled, that is, for a Function.
    SetControlsState();
    if (cboReturnValueType->Enabled())
      cboReturnValueType->SetText(model.ReturnValueType.empty() ? "(none)" : model.ReturnValueType);
    txtDescription->SetText(model.Description);
    Tick(*chkAddHeader, model.IncludeComment);
    // This first selects the default handler; the next step replaces it with the method's own. If
    // that handler is no longer listed, the error ends the step and the default stays selected.
    SetHasErrorHandler(model.IncludeErrorHandler);
    h.Trap([&] {
      if (!model.IncludeErrorHandler) return Select(*cboAddErrorHandler, 0);
      const int32_t index = basGlobal::ListFindExact(*cboAddErrorHandler, model.ErrorHandlerFile);
      if (index < 0)
        vb::Raise(vb::errFileNotFound, "frmProcedure",
                  "The error handler \"" + model.ErrorHandlerFile + "\" is not in the list");
      Select(*cboAddErrorHandler, index);
    });
    Tick(*chkAddHourglass, model.IncludeHourglass);
    Tick(*chkAddProcedureConstant, model.ProcedureNameConstant);
    Tick(*chkAddModuleConstant, model.ModuleNameConstant);
    SetIsStatic(model.IsStatic);
    // The remembered values must be set as well as the boxes, because init calls SetControlsState
    // afterwards and would otherwise bring back the defaults.
    remembered_separate_lines_ = model.ArgumentsOnSeparateLine ? ui::vbChecked : ui::vbUnchecked;
    remembered_return_ = model.AddReturnStatement ? ui::vbChecked : ui::vbUnchecked;
    Tick(*chkArgumentsOnSeparateLine, model.ArgumentsOnSeparateLine);
    Tick(*chkAddReturnStatement, model.AddReturnStatement);
  }
  auto& className = classBuilder->Controls().Item("txtClassName");
  cboModule->Clear();
  cboModule->AddItem(className.ValueText());
  Select(*cboModule, 0);
}

// Return options are available only for a Function, and the separate-line option only with at
// least one argument. An unavailable box is cleared but its remembered value stays: with the
// return statement ticked, switching to Sub clears it and switching back to Function ticks it
// again.
void frmProcedure::SetControlsState() {
  RaisedFlag updating(states_updating_);
  const bool isFunction = cboProcType->Text() == "Function";
  cboReturnValueType->SetEnabled(isFunction);
  lblReturnValueType->SetEnabled(isFunction);
  chkAddReturnStatement->SetEnabled(isFunction);
  Tick(*chkAddReturnStatement, isFunction && remembered_return_ == ui::vbChecked);
  const bool hasArguments = lstArguments->ListCount() >= 1;
  chkArgumentsOnSeparateLine->SetEnabled(hasArguments);
  Tick(*chkArgumentsOnSeparateLine, hasArguments && remembered_separate_lines_ == ui::vbChecked);
}

// Records a value only for a Click that a mouse press announced, and uses up that announcement. A
// change made through Tick returns before the flag is cleared, so it cannot consume a press that
// still awaits its Click.
void frmProcedure::RememberedValueRecord(ui::CheckBox& box, int16_t& remembered) {
  if (!user_click_ || states_updating_) return;
  remembered = box.Value();
  user_click_ = false;
}

// Friend is not valid in a standard module. Methods belong to a class and always allow it; a new
// standard module, or a text that is not in the list, does not.
bool frmProcedure::FriendAllowed() const {
  if (mfIsMethod) return true;
  const std::string text = cboModule->Text();
  if (vb::TextEquals(text, kNewClassModule)) return true;
  if (vb::TextEquals(text, kNewModule) || basGlobal::ListFindExact(*cboModule, text) < 0) return false;
  bool notStandard = false;
  // If the component cannot be read, notStandard stays false and Friend is not offered.
  vb::TryCall([&] {
    auto component = ObjRef(ObjRef(ObjRef(VBInstance)->ActiveVBProject())->VBComponents())->Item(text);
    notStandard = ObjRef(component)->Type() != ide::vbext_ct_StdModule;
  });
  return notStandard;
}

// Refits the list to the module. With Friend selected (index 3), moving to a standard module
// leaves three entries, so 3 no longer fits and the empty entry is selected. Select silences the
// Click handler, so Procedure has to be cleared here or it would keep "Friend".
void frmProcedure::AccessibilitySet() {
  const bool friendAllowed = FriendAllowed();
  bool fellBack = !AccessibilityComboBoxFill(friendAllowed);
  if (accessibility_ == 3 && !friendAllowed) {
    SetAccessibility(0);
    fellBack = true;
  }
  if (fellBack && Procedure) Procedure->AccessibleType.clear();
}

bool frmProcedure::AccessibilityComboBoxFill(bool friendAllowed) {
  // Clear loses the selection, so the index is read first. False is returned when it no longer
  // fits, and also when nothing was selected before.
  const int32_t remembered = cboAccessibility->ListIndex();
  cboAccessibility->Clear();
  for (int32_t i = 0; i <= (friendAllowed ? 3 : 2); ++i) cboAccessibility->AddItem(kAccessibilities[i]);
  const bool kept = remembered >= 0 && remembered < cboAccessibility->ListCount();
  Select(*cboAccessibility, kept ? remembered : 0);
  return kept;
}

// Selects without setting off the reactions that test loading_. An index the list refuses is
// ignored, so callers that need a field changed as well must set it themselves.
void frmProcedure::Select(ui::ListControl& list, int32_t index) {
  RaisedFlag loading(loading_);
  vb::TryCall([&] { list.SetListIndex(index); });
}

// Sets a box without its Click being recorded as the developer's choice.
void frmProcedure::Tick(ui::CheckBox& box, bool on) {
  RaisedFlag updating(states_updating_);
  box.SetValue(on ? ui::vbChecked : ui::vbUnchecked);
}

void frmProcedure::ModuleConstantFlagRead() {
  module_has_constant_ = basGlobal::ModuleNameConstAdd(vb::Trim(cboModule->Text()), true);
}

void frmProcedure::ModuleConstantBoxSet() {
  // A constant that the module already has is shown as ticked and locked; otherwise the box is
  // free and takes the default.
  if (module_has_constant_) {
    Tick(*chkAddModuleConstant, true);
    chkAddModuleConstant->SetEnabled(false);
  } else {
    chkAddModuleConstant->SetEnabled(true);
    Tick(*chkAddModuleConstant, default_module_constant_ == ui::vbChecked);
  }
}

// Reacts to another module: the accessibilities are refitted and the constant box is locked if
// that module already has the constant. The tick itself is left as it is.
void frmProcedure::cboModule_Click() {
  if (loading_) return;
  vb::Handler h("frmProcedure.cboModule_Click");
  h.Trap([&] {
    AccessibilitySet();
    chkAddModuleConstant->SetEnabled(!basGlobal::ModuleNameConstAdd(vb::Trim(cboModule->Text()), true));
  });
}

void frmProcedure::SetHasErrorHandler(bool value) {
  has_error_handler_ = value;
  // More than one entry means there is a handler besides the blank one. While the list is still
  // empty nothing is selected, and LoadCombos makes the selection later. False does not touch the
  // list.
  if (value && cboAddErrorHandler->ListCount() > 1) Select(*cboAddErrorHandler, default_error_handler_index_);
}

void frmProcedure::SetIsStatic(bool value) {
  // The field is set directly because the Click handler, which would set it, is silent during
  // Select.
  is_static_ = value;
  Select(*cboStatic, value ? 1 : 0);
}

void frmProcedure::SetAccessibility(int32_t value) {
  // The field keeps the value as given while the list gets a valid code: 7 is stored as 7 but
  // selects the empty entry.
  accessibility_ = value;
  Select(*cboAccessibility, value >= 1 && value <= 3 ? value : 0);
}

vb::Variant frmProcedure::CallByName(std::string_view member, ui::Args& args) {
  using ui::Arg;
  // The table is built at the first call and shared by all instances, so its entries receive the
  // form as a parameter instead of capturing one.
  static const auto table =
      ui::DispatchTable<frmProcedure>()
          .Property("Procedure", &frmProcedure::Procedure)
          .Property("mfIsMethod", &frmProcedure::mfIsMethod)
          .Add("AddProcedureToEndOfModule", 1,
               [](frmProcedure& f, ui::Args& a) { f.SetAddProcedureToEndOfModule(vb::CBool(Arg(a, 0))); })
          .Add("SetCursorToProcedure", 1,
               [](frmProcedure& f, ui::Args& a) { f.SetSetCursorToProcedure(vb::CBool(Arg(a, 0))); })
          .Add("init", 1,
               [](frmProcedure& f, ui::Args& a) { f.init(!vb::IsEmpty(Arg(a, 0)) && vb::CBool(Arg(a, 0))); })
          .Add("cboModule_Click", &frmProcedure::cboModule_Click)
          .Add("cboReturnValueType_Click", &frmProcedure::cboReturnValueType_Click)
          .Add("ArgumentsList", 1,
               [](frmProcedure& f, ui::Args& a) {
                 int32_t index = vb::CLng(Arg(a, 0));
                 f.ArgumentsList(index);
                 // Hands the index that ArgumentsList may have changed back to the caller, as a
                 // by-reference argument would; a call without arguments has nowhere to put it.
                 if (!a.empty()) a[0] = index;
               })
          .Add("GetOptions", &frmProcedure::GetOptions)
          .Property("HasErrorHandler", &frmProcedure::HasErrorHandler, &frmProcedure::SetHasErrorHandler)
          .Property("IsStatic", &frmProcedure::IsStatic, &frmProcedure::SetIsStatic)
          .Property("Accessibility", &frmProcedure::Accessibility, &frmProcedure::SetAccessibility);
  return table.Call(*this, member, args);
}
