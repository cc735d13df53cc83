// The Argument Builder's loading, the rules between Optional, Array and ParamArray, and the name with
// its prefixes.
#include "addin/builders/frmArgument.h"

#include "addin/builders/raised_flag.h"
#include "addin/codegen/clsProcedure.h"
#include "addin/codegen/list_helpers.h"
#include "addin/codegen/naming.h"
#include "addin/model/clsScanModule.h"
#include "addin/model/clsScanProc.h"
#include "addin/services/dialog_buttons.h"
#include "addin/services/object_ref.h"
#include "platform/vb/text.h"

frmArgument::frmArgument() : ui::Form("frmArgument") {
  // Both options have to exist before Design and SetChkByVal index them.
  optByVal.Add(0);
  optByVal.Add(1);
  Load.Connect([this] { Form_Load(); });
  Activate.Connect([this] { Form_Activate(); });
  Unload.Connect([this](int16_t& cancel) { Form_Unload(cancel); });
  txtName->Change.Connect([this] { txtName_Change(); });
  txtName->GotFocus.Connect([this] { txtName->SetSelStart(vb::Len(txtName->Text())); });
  cboDataType->Change.Connect([this] { cboDataType_Click(); });
  cboDataType->Click.Connect([this] { cboDataType_Click(); });
  cboDataType->GotFocus.Connect([this] { combo_expand_->init(cboDataType); });
  cboDefaultValue->DropDown.Connect([this] { cboDefaultValue_DropDown(); });
  cboDefaultValue->Click.Connect([this] { cboDefaultValue_Click(); });
  chkOptional->Click.Connect([this] { chkOptional_Click(); });
  chkArray->Click.Connect([this] { chkArray_Click(); });
  chkParamArray->Click.Connect([this] { chkParamArray_Click(); });
  optByVal.Wire([this](ui::OptionButton& option) {
    option.Click.Connect([this] {
      // While txtName_Change selects an option from a typed prefix, the guard keeps this click
      // from writing a prefix back into the name being typed.
      if (!option_guard_) NamePrefixUpdate();
    });
  });
  cmdOK->Click.Connect([this] {
    // When PressOK returns false the entries stay for correction, except after a Cancel answer,
    // where PressOK has already unloaded the form.
    if (!PressOK()) return;
    ClearFields();
    Hide();
  });
  cmdOKAndNew->Click.Connect([this] {
    if (PressOK()) ClearFields();
  });
  cmdCancel->Click.Connect([this] { ui::Unload(*this); });
}

void frmArgument::Design() {
  SetCaption("Argument Builder");
  SetBorderStyle(ui::vbFixedDialog);
  lblName->SetCaption("&Name");
  lblDataType->SetCaption("&Type");
  lblDefaultValue->SetCaption("&Default Value");
  // A default is for an Optional argument; ticking Optional opens it.
  lblDefaultValue->SetEnabled(false);
  cboDefaultValue->SetEnabled(false);
  chkOptional->SetCaption("&Optional");
  chkArray->SetCaption("&Array");
  chkParamArray->SetCaption("&ParamArray");
  optByVal(0).SetCaption("By&Val");
  optByVal(1).SetCaption("By&Ref");
  cmdOKAndNew->SetCaption("OK && Ne&w");
  basGlobal::DialogButtonsDesign(*cmdOK, *cmdCancel, *cmdHelp);
}

void frmArgument::Form_Load() {
  vb::Handler h("frmArgument.Form_Load");
  h.Trap([&] {
    help_ = std::make_unique<clsHtmlHelpForForm>();
    help_->init(*this, *cmdHelp);
    auto_prefix_ = true;
    first_activation_ = true;
    basGlobal::FormListsClear(*this);
    combo_expand_ = std::make_unique<clsComboExpand>();
    InitVariables();
    DefaultValuesFill("");
    // These steps build on the ones above: DefaultValuesFill reads the constants InitVariables
    // scanned, and NamePrefixUpdate does nothing until auto_prefix_ is on.
    ArgOrderRulesApply();
    NamePrefixUpdate();
    type_chosen_ = false;
  });
}

// Focus goes to the name once per loading; later activations leave it where the developer had it.
void frmArgument::Form_Activate() {
  if (!first_activation_) return;
  first_activation_ = false;
  vb::TryCall([&] { txtName->SetFocus(); });
}

// Visibility decides what an unload means: a shown form is emptied and hidden, a hidden one lets
// go of its lists and helpers. cancel is set before ClearFields and Hide, so a failure in either
// still keeps the form loaded.
void frmArgument::Form_Unload(int16_t& cancel) {
  if (cancel != 0) return;
  vb::TryCall([&] {
    if (Visible()) {
      // Closed by the developer: kept for the next argument, emptied.
      cancel = 1;
      ClearFields();
      Hide();
      return;
    }
    parent_.reset();
    ModuleVars.reset();
    ModuleConsts.reset();
    ModuleEnums.reset();
    ModuleProcs.reset();
    ProcVars.reset();
    ProcConsts.reset();
    combo_expand_.reset();
    help_.reset();
  });
}

// Runs at loading and again in PressOK, replacing the six lists with those of a fresh scan. The
// shared pointers keep the lists alive after the two local scanners are gone.
void frmArgument::InitVariables() {
  clsScanModule module;
  module.init("");
  ModuleVars = module.ModuleVars;
  ModuleConsts = module.ModuleConsts;
  ModuleEnums = module.ModuleEnums;
  ModuleProcs = module.ModuleProcs;
  clsScanProc procedure;
  procedure.init(true);
  ProcVars = procedure.ProcVars;
  ProcConsts = procedure.ProcConsts;
}

// Asks the parent for its Procedure on each call instead of keeping it, so the arguments are those
// the parent holds now.
std::shared_ptr<colArguments> frmArgument::ParentArguments() const {
  auto procedure = ui::CallByName(ObjRef(ParentForm()), "Procedure").As<clsProcedure>();
  return ObjRef(procedure)->Arguments();
}

// The first Optional or ParamArray argument already listed decides, and controls are only disabled
// here, not enabled. For that reason chkArray_Click and chkParamArray_Click set their own states
// first and call this last. With a plain argument followed by an Optional one, the loop passes the
// first, closes ParamArray at the second and stops.
void frmArgument::ArgOrderRulesApply() {
  for (const auto& argument : *ParentArguments()) {
    if (argument->IsOptional) {
      chkParamArray->SetEnabled(false);
      return;
    }
    if (argument->IsParamArray) {
      chkOptional->SetEnabled(false);
      cboDefaultValue->SetEnabled(false);
      lblDefaultValue->SetEnabled(false);
      chkParamArray->SetEnabled(false);
      return;
    }
  }
}

void frmArgument::chkOptional_Click() {
  const bool optional = Ticked(*chkOptional);
  chkArray->SetEnabled(!optional);
  chkParamArray->SetEnabled(!optional);
  cboDefaultValue->SetText("");
  cboDefaultValue->SetEnabled(optional);
  lblDefaultValue->SetEnabled(optional);
}

void frmArgument::chkArray_Click() {
  const bool array = Ticked(*chkArray);
  // VB passes an array argument by reference only, so ByRef is selected before both options are
  // locked.
  SetChkByVal(false);
  // Cleared first: Optional's own rule would enable what an array keeps disabled.
  Tick(*chkOptional, false);
  cboDefaultValue->SetText("");
  SetChkByVal_Enabled(!array);
  chkOptional->SetEnabled(!array);
  cboDefaultValue->SetEnabled(!array);
  lblDefaultValue->SetEnabled(!array);
  chkParamArray->SetEnabled(!array);
  // The lines above look at this argument alone. Unticking Array opens ParamArray, for example,
  // and an Optional argument already in the procedure has to close it again.
  ArgOrderRulesApply();
}

void frmArgument::chkParamArray_Click() {
  const bool paramArray = Ticked(*chkParamArray);
  // Unticked before the states below are set, because chkOptional_Click sets the same controls by
  // its own rule.
  Tick(*chkOptional, false);
  chkOptional->SetEnabled(!paramArray);
  cboDefaultValue->SetEnabled(!paramArray);
  lblDefaultValue->SetEnabled(!paramArray);
  chkArray->SetEnabled(!paramArray);
  cboDefaultValue->SetText("");
  // A ParamArray is an array as well, so Array follows it in both directions; the comparison
  // avoids setting a box that already agrees.
  if (Ticked(*chkArray) != paramArray) Tick(*chkArray, paramArray);
  SetChkByVal(false);
  SetChkByVal_Enabled(!paramArray);
  // Changing Array runs chkArray_Click, which disables this box while Array is ticked. It is
  // opened again so that ParamArray can be unticked, unless the arguments already listed close it.
  chkParamArray->SetEnabled(true);
  ArgOrderRulesApply();
}

bool frmArgument::chkByVal() const {
  return optByVal(0).Value();
}

// Selecting an option can run its Click handler and so renew the name's prefix; callers that must
// not touch the name raise option_guard_ first.
void frmArgument::SetChkByVal(bool value) {
  optByVal(value ? 0 : 1).SetValue(true);
}

void frmArgument::SetChkByVal_Enabled(bool value) {
  optByVal(0).SetEnabled(value);
  optByVal(1).SetEnabled(value);
}

void frmArgument::NamePrefixUpdate() {
  if (!auto_prefix_) return;
  // Raised before the text is written, so that txtName_Change does not take this change for typing
  // and switch the automatic prefix off.
  RaisedFlag writing(name_writing_);
  int32_t scope = chkByVal() ? basGlobal::scopeByVal : basGlobal::scopeByRef;
  std::string prefix;
  txtName->SetText(basGlobal::NameWithPrefix(vb::Trim(txtName->Text()), cboDataType->Text(), nullptr, scope,
                                             false, prefix));
}

void frmArgument::cboDataType_Click() {
  // Only a type changed while the combo box has the focus counts as the developer's choice. A type
  // selected from a typed prefix arrives with the focus in txtName and stays open to the next
  // prefix.
  if (ActiveControl() == cboDataType.get()) type_chosen_ = true;
  DefaultValuesFill("");
  if (!option_guard_) NamePrefixUpdate();
}

void frmArgument::txtName_Change() {
  if (name_writing_) {
    name_start_.Forget();
    return;
  }
  // The first typed character ends automatic prefixing until ClearFields turns it on again.
  if (ActiveControl() == txtName.get()) auto_prefix_ = false;
  const std::string name = vb::Trim(txtName->Text());
  if (name_start_.Changed(name)) {
    vb::Handler h("frmArgument.txtName_Change");
    h.Trap([&] {
      // The type and passing the prefixes name are chosen for the name; they do not prefix it again.
      RaisedFlag guard(option_guard_);
      int32_t scope = basGlobal::scopeNone;
      std::string prefix;
      // Given the combo box instead of a type's text, the call works in the other direction: the
      // prefix in the name selects the type, and scope comes back with the way of passing. The
      // returned name is not used, so the typing stays as it is.
      if (!type_chosen_) basGlobal::NameWithPrefix(name, "", cboDataType.get(), scope, false, prefix);
      SetChkByVal(scope == basGlobal::scopeByVal);
    });
  }
  name_start_.Remember(name);
}

void frmArgument::ArgInsert(const std::string& text) {
  cboDefaultValue->SetText(text);
  // The offered list does not hold the new constant yet; the next drop-down rebuilds it and keeps
  // this text.
  refill_ = true;
}

void frmArgument::ClearFields() {
  {
    RaisedFlag writing(name_writing_);
    txtName->SetText("");
  }
  if (cboDataType->ListCount() > 0) cboDataType->SetText("String");
  Tick(*chkArray, false);
  SetChkByVal(false);
  Tick(*chkParamArray, false);
  Tick(*chkOptional, false);
  cboDefaultValue->SetText("");
  vb::TryCall([&] { txtName->SetFocus(); });
  // Turned on only after the type, the boxes and ByRef are reset, so that the update below builds
  // the prefix from their final state.
  auto_prefix_ = true;
  NamePrefixUpdate();
}

vb::Variant frmArgument::CallByName(std::string_view member, ui::Args& args) {
  using ui::Arg;
  auto list = [](auto field) { return [field](frmArgument& f, ui::Args&) { return vb::Variant(f.*field); }; };
  // Built once and used by each instance, so the entries receive the form as a parameter instead
  // of capturing this. The list entries read their field at the time of the call and therefore
  // return what the latest InitVariables stored.
  static const auto table =
      ui::DispatchTable<frmArgument>()
          .Property("ParentForm", &frmArgument::ParentForm, &frmArgument::SetParentForm)
          .Add("ModuleVars", 0, list(&frmArgument::ModuleVars))
          .Add("ModuleConsts", 0, list(&frmArgument::ModuleConsts))
          .Add("ModuleProcs", 0, list(&frmArgument::ModuleProcs))
          .Add("ProcVars", 0, list(&frmArgument::ProcVars))
          .Add("ProcConsts", 0, list(&frmArgument::ProcConsts))
          .Add("cboDataType_Click", &frmArgument::cboDataType_Click)
          .Add("ArgInsert", 4, [](frmArgument& f, ui::Args& a) { f.ArgInsert(vb::CStr(Arg(a, 0))); })
          // A new constant of the module or procedure needs no record here.
          .Add("AddNewConst", 2, [](frmArgument&, ui::Args&) {})
          .Property("chkByVal", &frmArgument::chkByVal, &frmArgument::SetChkByVal)
          .Add("chkByVal_Enabled", 1,
               [](frmArgument& f, ui::Args& a) { f.SetChkByVal_Enabled(vb::CBool(Arg(a, 0))); });
  return table.Call(*this, member, args);
}
