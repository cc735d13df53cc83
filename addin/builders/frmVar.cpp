// The Variable Builder's loading, its level list and the name with its prefixes.
#include "addin/builders/frmVar.h"

#include "addin/builders/raised_flag.h"
#include "addin/codegen/list_helpers.h"
#include "addin/codegen/naming.h"
#include "addin/codegen/type_lists.h"
#include "addin/model/clsScanModule.h"
#include "addin/model/code_pane.h"
#include "addin/services/dialog_buttons.h"
#include "addin/services/frmTip.h"
#include "addin/services/late_bound.h"
#include "platform/ui/beep.h"
#include "platform/vb/text.h"

namespace {

// The level list in the order it shows, with and without the caret in a procedure.
constexpr int32_t kInProcedureOrder[] = {frmVar::itemDimProcedure, frmVar::itemDimModule,
                                         frmVar::itemInterface,    frmVar::itemPublic,
                                         frmVar::itemPrivate,      frmVar::itemStatic};
// No procedure level, argument level or Static here: outside a procedure these have no meaning,
// and LevelSelect raises an error when asked for one of them.
constexpr int32_t kModuleOrder[] = {frmVar::itemDimModule, frmVar::itemPublic, frmVar::itemPrivate};

}  // namespace

// Setting a control from code fires the same events as the developer's own action. The handlers
// therefore test states_updating_ and loading_ before they recompute the controls or rewrite the
// name's prefix.
frmVar::frmVar() : ui::Form("frmVar") {
  Load.Connect([this] { Form_Load(); });
  Activate.Connect([this] { Form_Activate(); });
  Unload.Connect([this](int16_t& cancel) {
    // A nonzero cancel means the unload was refused: the dialog stays open and still needs its
    // lists, scans and parent.
    if (cancel == 0) Form_Unload();
  });
  txtName->Change.Connect([this] { txtName_Change(); });
  txtName->GotFocus.Connect([this] { txtName->SetSelStart(vb::Len(txtName->Text())); });
  cboDataType->Change.Connect([this] { cboDataType_Change(); });
  cboDataType->Click.Connect([this] { cboDataType_Click(); });
  cboDataType->Validate.Connect([this](bool&) { SetControlsState(); });
  // One helper serves both combos and is bound to whichever has the focus. It exists from
  // Form_Load to Form_Unload.
  cboDataType->GotFocus.Connect([this] { combo_expand_->init(cboDataType); });
  cboModule->GotFocus.Connect([this] { combo_expand_->init(cboModule); });
  cboModule->Change.Connect([this] {
    if (!states_updating_) SetControlsState();
  });
  cboModule->Click.Connect([this] { cboModule_Click(); });
  cboAccessibility->Click.Connect([this] {
    // An argument appended after an optional one is optional from the moment the level is chosen.
    if (VarLevel() == 2) OptionalSet();
    SetControlsState();
    // While loading, the level is being set from the name or by init, so the name must not be
    // prefixed again from the level.
    if (!loading_) NamePrefixRefresh();
  });
  chkArray->Click.Connect([this] { SetControlsState(); });
  chkByVal->Click.Connect([this] {
    if (states_updating_) return;
    SetControlsState();
    if (!loading_) NamePrefixRefresh();
  });
  chkOptional->Click.Connect([this] { chkOptional_Click(); });
  chkParamArray->Click.Connect([this] {
    if (!states_updating_) SetControlsState();
  });
  cboArgument->Click.Connect([this] { cboArgument_Click(); });
  txtLength->KeyPress.Connect([this](int16_t& keyAscii) { txtLength_KeyPress(keyAscii); });
  cmdOK->Click.Connect([this] {
    if (PressOK(false)) ui::Unload(*this);
  });
  cmdOKAndPaste->Click.Connect([this] {
    if (PressOK(true)) ui::Unload(*this);
  });
  cmdCancel->Click.Connect([this] { ui::Unload(*this); });
}

void frmVar::Register() {
  // By this name callers share the one default instance, with whatever parent and state it holds.
  LateBound::RegisterForm("frmVar", [] { return ui::Default<frmVar>(); });
  // The Fragment Builder makes one of its own for each field.
  LateBound::RegisterFormClass("frmVar", [] { return std::make_shared<frmVar>(); });
}

void frmVar::Design() {
  SetCaption("Variable Builder");
  SetBorderStyle(ui::vbFixedDialog);
  lblName->SetCaption("&Name");
  lblDataType->SetCaption("&Type");
  lblAccessibility->SetCaption("&Accessibility");
  lblModule->SetCaption("&Module");
  lblDescription->SetCaption("&Description");
  chkArray->SetCaption("&Is Array");
  lblDimensions->SetCaption("Arra&y Dimensions");
  lblLength->SetCaption("Lengt&h");
  fraInterface->SetCaption("Interface");
  lblArgument->SetCaption("Be&fore");
  chkByVal->SetCaption("B&yVal");
  chkOptional->SetCaption("&Optional");
  chkParamArray->SetCaption("Pa&ramArray");
  fraObject->SetCaption("Object");
  chkNew->SetCaption("Set = N&ew");
  chkNothing->SetCaption("Set = Nothin&g");
  chkWith->SetCaption("With &...");
  // A doubled ampersand shows as one; a single one marks the access key, here P.
  cmdOKAndPaste->SetCaption("OK && &Paste");
  basGlobal::DialogButtonsDesign(*cmdOK, *cmdCancel, *cmdHelp);
  cboAccessibility->SetStyle(ui::vbComboDropdownList);
  cboArgument->SetStyle(ui::vbComboDropdownList);
}

// The level texts, indexed by item code; slot 0 is empty because code 0 stands for no level.
// LevelSelect finds a level in the combo by this text, so the list must be filled from the same
// table.
const std::array<std::string, 7>& frmVar::AccessibilityItem() {
  static const std::array<std::string, 7> items = {"",
                                                   std::string("Dim") + " - " + "Module",
                                                   std::string("Dim") + " - " + "Procedure",
                                                   "Interface",
                                                   "Public",
                                                   "Private",
                                                   "Static"};
  return items;
}

// The shared instance can be loaded more than once, so what the developer did last time is
// forgotten here. Each trapped step stands alone: without help the dialog still opens.
void frmVar::Form_Load() {
  vb::Handler h("frmVar.Form_Load");
  h.Trap([&] {
    help_ = std::make_unique<clsHtmlHelpForForm>();
    help_->init(*this, *cmdHelp);
  });
  type_chosen_ = false;
  auto_prefix_ = false;
  first_activation_ = true;
  combo_expand_ = std::make_unique<clsComboExpand>();
}

void frmVar::Form_Activate() {
  vb::Handler h("frmVar.Form_Activate");
  h.Trap([] { ui::Default<frmTip>()->init(1, false); });
  // The tip is offered at each activation, but the focus moves to the name only at the first, so
  // coming back from another window leaves the developer in the control last used.
  if (!first_activation_) return;
  first_activation_ = false;
  h.Trap([&] { txtName->SetFocus(); });
}

// Lets go of all that belongs to one showing. A parent left behind would make the next opening
// look hosted, since ContextRead and init test parent_.
void frmVar::Form_Unload() {
  combo_expand_.reset();
  lists_.Clear();
  proc_scan_.reset();
  proc_def_.reset();
  suggested_name_.clear();
  help_.reset();
  parent_.Drop();
}

// The steps depend on their order: ContextRead finds whether the caret is in a procedure, which
// decides the level list, and the type and level lists must be filled before the name's prefixes
// can select in them. Each step is trapped by itself, so one failure does not stop the rest.
void frmVar::init(const std::string& vstrPredeterminedTypes, bool vfOnlyPredeterminedTypes, bool vfForWith,
                  bool vfInsertInstance) {
  vb::Handler h("frmVar.init");
  loading_ = true;
  insert_instance_ = vfInsertInstance;
  h.Trap([&] { basGlobal::FormListsClear(*this); });
  h.Trap([&] { ContextRead(); });
  h.Trap([&] { AccessibilityComboBoxFill(); });
  h.Trap([&] { cmdOKAndPaste->SetEnabled(!parent_ && !vfInsertInstance); });
  h.Trap([&] {
    // The With case comes first and ignores the predetermined types. Without those the full list
    // opens on String; with them it is either cut down to them or filled in full around them.
    if (vfForWith)
      basGlobal::DataTypeList(*cboDataType, false, "Object", false, true, true);
    else if (vstrPredeterminedTypes.empty())
      basGlobal::DataTypeList(*cboDataType, false, "String", false, false, true);
    else if (vfOnlyPredeterminedTypes)
      basGlobal::AddTypeItem(*cboDataType, vstrPredeterminedTypes);
    else
      basGlobal::DataTypeList(*cboDataType, false, vstrPredeterminedTypes, false, false, true);
  });
  h.Trap(
      [&] { basGlobal::qloModulesList(cboModule.get(), basGlobal::mfStandardAndActive, "", true, false); });
  h.Trap([&] { SetControlsState(); });
  h.Trap([&] {
    // On a procedure's header the new variable is an argument, and the word at the caret belongs
    // to the declaration, so it is not offered as a name.
    if (!on_header_) return;
    suggested_name_.clear();
    LevelSelect(itemInterface);
  });
  std::string name = suggested_name_;
  int32_t scope = 0;
  std::string prefix;
  // Given no type text but the combo, the call reads the name: it reports the prefix and scope
  // found and chooses the type they stand for. The later call, with a type text and no combo,
  // builds a prefixed name instead.
  h.Trap([&] { basGlobal::NameWithPrefix(name, "", cboDataType.get(), scope, false, prefix); });
  h.Trap([&] {
    if (!prefix.empty()) return;  // a name with prefixes of its own keeps them
    // Reached only for a name without prefixes: the scope comes from the level shown. With nothing
    // selected the code is 0, which counts as procedure scope.
    switch (cboAccessibility->ListIndex() < 0 ? 0
                                              : cboAccessibility->ItemData(cboAccessibility->ListIndex())) {
      case itemDimModule:
      case itemPrivate: scope = basGlobal::scopeModule; break;
      case itemInterface: scope = chkByVal->Value() ? basGlobal::scopeByVal : basGlobal::scopeByRef; break;
      case itemPublic: scope = basGlobal::scopePublic; break;
      default: scope = basGlobal::scopeProcedure;
    }
    std::string ignored;
    name = basGlobal::NameWithPrefix(name, TypeText(), nullptr, scope, false, ignored);
    // From now on a change of type, level or ByVal rewrites the prefix, until the developer types
    // in the name box.
    auto_prefix_ = true;
  });
  // A scope without a level of its own, such as procedure scope, selects the first entry, which
  // inside a procedure is "Dim - Procedure".
  h.Trap([&] { LevelFromScope(scope, true); });
  h.Trap([&] { NameSet(name); });
  h.Trap([&] { cboDataType->SetEnabled(!vfOnlyPredeterminedTypes); });
  // Nothing above returns early, and the flag must come down on every path: left up, it would stop
  // the prefix from following the developer's choices.
  loading_ = false;
}

// Reads where the caret is and which names are already taken. Hosted, the names come from the
// parent instead of the module, and the word at the caret is not suggested.
void frmVar::ContextRead() {
  int32_t bodyLine = 0;
  on_header_ = false;
  proc_name_.clear();
  proc_kind_ = ide::vbext_pk_Proc;
  in_proc_ = basGlobal::CurrentProcGet(true, proc_name_, bodyLine, &on_header_, &proc_kind_);
  if (parent_) {
    suggested_name_.clear();
    parent_.ListsTake(lists_, true, "frmVar.init");
    return;
  }
  lists_.ModuleProcs = basGlobal::ModuleDeclarationsGet("", lists_.ModuleVars, lists_.ModuleConsts,
                                                        lists_.ModuleEnums, lists_.ModuleTypes);
  // Cleared first, because outside a procedure nothing refills them and the names of an earlier
  // procedure would still count as taken.
  lists_.ProcVars.reset();
  lists_.ProcConsts.reset();
  if (in_proc_) {
    proc_scan_ = std::make_shared<clsScanProc>();
    proc_scan_->init(true);
    lists_.ProcVars = proc_scan_->ProcVars;
    lists_.ProcConsts = proc_scan_->ProcConsts;
    CurrentProcArgGet();
  }
  std::string selected;
  suggested_name_ = basGlobal::CurrentWordGet(selected);
}

void frmVar::AccessibilityComboBoxFill() {
  // The position is kept, not the level. Position 4 of the procedure list does not exist among the
  // three module levels, so the first is selected instead.
  const int32_t position = cboAccessibility->ListIndex();
  cboAccessibility->Clear();
  auto add = [&](int32_t item) {
    cboAccessibility->AddItem(AccessibilityItem()[static_cast<size_t>(item)]);
    cboAccessibility->SetItemData(cboAccessibility->NewIndex(), item);
  };
  if (in_proc_)
    for (int32_t item : kInProcedureOrder) add(item);
  else
    for (int32_t item : kModuleOrder) add(item);
  // Selecting an entry fires Click, which would otherwise rewrite the name's prefix.
  RaisedFlag loading(loading_);
  cboAccessibility->SetListIndex(position >= 0 && position < cboAccessibility->ListCount() ? position : 0);
}

// 0 is module level, 1 procedure level, 2 an argument. No selection counts as module level.
int32_t frmVar::VarLevel() const {
  const int32_t index = cboAccessibility->ListIndex();
  switch (index < 0 ? 0 : cboAccessibility->ItemData(index)) {
    case itemDimProcedure:
    case itemStatic: return 1;
    case itemInterface: return 2;
    default: return 0;
  }
}

// 1 Public, 2 Private, 4 Static, and 0 for both Dim levels, an argument or no selection.
int32_t frmVar::Accessibility() const {
  const int32_t index = cboAccessibility->ListIndex();
  switch (index < 0 ? 0 : cboAccessibility->ItemData(index)) {
    case itemPublic: return 1;
    case itemPrivate: return 2;
    case itemStatic: return 4;
    default: return 0;
  }
}

// Takes an item code, not the number Accessibility() returns: Public reads as 1 but is set with
// itemPublic. A level the list lacks raises an error to the caller.
void frmVar::SetAccessibility(int32_t item) {
  LevelSelect(item);
}

bool frmVar::IsStatic() const {
  const int32_t index = cboAccessibility->ListIndex();
  return index >= 0 && cboAccessibility->ItemData(index) == itemStatic;
}

void frmVar::LevelSelect(int32_t item) {
  RaisedFlag loading(loading_);
  // Code 0, or one out of range, asks for the first entry, or for no selection when the list is
  // empty.
  if (item < itemDimModule || item > itemStatic) {
    cboAccessibility->SetListIndex(cboAccessibility->ListCount() > 0 ? 0 : -1);
    return;
  }
  const std::string& text = AccessibilityItem()[static_cast<size_t>(item)];
  // Found by text because positions differ between the lists: Public is at index 3 inside a
  // procedure and at index 1 outside.
  const int32_t index = basGlobal::ListFindExact(*cboAccessibility, text);
  if (index < 0)
    vb::Raise(vb::errInvalidPropertyValue, "frmVar", "The level \"" + text + "\" is not in the list");
  cboAccessibility->SetListIndex(index);
}

// Turns the scope read from a name into a level. With firstOtherwise false, a scope that matches
// no level leaves the developer's choice alone, as needed while a name is being typed.
void frmVar::LevelFromScope(int32_t scope, bool firstOtherwise) {
  switch (scope) {
    case basGlobal::scopePublic: LevelSelect(itemPublic); break;
    case basGlobal::scopeModule: LevelSelect(itemDimModule); break;
    case basGlobal::scopeByRef:
    case basGlobal::scopeByVal:
      // The module list has no Interface entry; the test keeps LevelSelect from raising and treats
      // the scope as one without a level.
      if (basGlobal::ListFindExact(*cboAccessibility, AccessibilityItem()[itemInterface]) >= 0) {
        LevelSelect(itemInterface);
        RaisedFlag loading(loading_);
        chkByVal->SetValue(scope == basGlobal::scopeByVal ? ui::vbChecked : ui::vbUnchecked);
        break;
      }
      [[fallthrough]];
    default:
      if (firstOtherwise) LevelSelect(0);
  }
}

std::string frmVar::TypeText() const {
  return cboDataType->Text();
}

void frmVar::NameSet(const std::string& name) {
  {
    // The flag covers only SetText, whose Change event makes txtName_Change forget the remembered
    // start. Remember must therefore follow it, or its work would be undone.
    RaisedFlag setting(name_setting_);
    txtName->SetText(name);
  }
  name_start_.Remember(name);
}

void frmVar::NamePrefixRefresh() {
  if (!auto_prefix_) return;
  // Stands for level 1, which the switch leaves out. At level 0 only Public gives public scope;
  // Private and "Dim - Module" both give module scope.
  int32_t scope = basGlobal::scopeProcedure;
  switch (VarLevel()) {
    case 0: scope = Accessibility() == 1 ? basGlobal::scopePublic : basGlobal::scopeModule; break;
    case 2: scope = chkByVal->Value() ? basGlobal::scopeByVal : basGlobal::scopeByRef; break;
  }
  std::string prefix;
  const std::string name =
      basGlobal::NameWithPrefix(vb::Trim(txtName->Text()), TypeText(), nullptr, scope, false, prefix);
  RaisedFlag setting(name_setting_);
  txtName->SetText(name);
}

void frmVar::txtName_Change() {
  if (name_setting_) {
    name_start_.Forget();
    return;
  }
  // Only a change made while the box has the focus is the developer's typing; text set from code
  // elsewhere leaves the automatic prefix on.
  if (ActiveControl() == txtName.get()) auto_prefix_ = false;
  const std::string name = vb::Trim(txtName->Text());
  // A type picked by hand outranks the name: once type_chosen_ is set, prefixes no longer change
  // the type or level.
  if (name_start_.Changed(name) && !type_chosen_) {
    // The type and level the prefixes name are chosen for the name; they do not prefix it again.
    RaisedFlag loading(loading_);
    vb::Handler h("frmVar.txtName_Change");
    h.Trap([&] {
      int32_t scope = 0;
      std::string prefix;
      // The returned name is not wanted; the call is made for the type it selects and the scope it
      // reports.
      basGlobal::NameWithPrefix(name, "", cboDataType.get(), scope, false, prefix);
      LevelFromScope(scope, false);
    });
  }
  name_start_.Remember(name);
}

void frmVar::ArgInsert(const std::string& vstrArg) {
  // Set without name_setting_, so the Change handler treats it as a new name and may take type and
  // level from its prefixes before the prefix is refreshed.
  txtName->SetText(vstrArg);
  NamePrefixRefresh();
}

void frmVar::cboDataType_Change() {
  // Filling the list from code also fires this event, so only a change made with the focus here
  // counts as the developer's choice.
  if (ActiveControl() == cboDataType.get()) type_chosen_ = true;
  SetControlsState();
  if (!loading_) NamePrefixRefresh();
}

void frmVar::cboDataType_Click() {
  cboDataType_Change();
}

void frmVar::cboModule_Click() {
  if (!loading_) SetControlsState();
}

void frmVar::cboArgument_Click() {
  vb::TryCall([&] {
    const int32_t k = cboArgument->ListIndex();
    // Entry 0 names no argument to go before, so no required argument can follow. Any other index
    // is used directly as the argument's number, so the list must keep the procedure's order.
    if (k <= 0 || cboArgument->Text().empty())
      next_argument_required_ = false;
    else if (proc_def_)
      next_argument_required_ = !proc_def_->ProcArguments()->Items().Item(k)->IsOptional();
    // Tested only now, so that next_argument_required_ is current even when the list is being set
    // from code.
    if (states_updating_) return;
    OptionalSet();
    SetControlsState();
  });
}

void frmVar::chkOptional_Click() {
  if (states_updating_) return;
  if (VarLevel() == 2) OptionalSet();
  SetControlsState();
}

void frmVar::txtLength_KeyPress(int16_t& keyAscii) {
  // Digits and Backspace (Delete never reaches KeyPress); anything else is refused with a beep.
  if ((keyAscii >= '0' && keyAscii <= '9') || keyAscii == 8) return;
  // A zero code cancels the keystroke.
  keyAscii = 0;
  ui::Beep();
}

vb::Variant frmVar::CallByName(std::string_view member, ui::Args& args) {
  using ui::Arg;
  // Built once, at the first call, and shared by all instances; each entry is therefore handed the
  // form it acts on.
  static const auto table =
      ui::DispatchTable<frmVar>()
          .Add("AccessibilityItem", 1,
               [](frmVar&, ui::Args& a) {
                 return vb::Variant(AccessibilityItem()[static_cast<size_t>(vb::CLng(Arg(a, 0)))]);
               })
          .Property("ParentForm", &frmVar::ParentForm, &frmVar::SetParentForm)
          .Add("cboDataType_Click", &frmVar::cboDataType_Click)
          .Add("cboModule_Click", &frmVar::cboModule_Click)
          .Add("init", 4,
               [](frmVar& f, ui::Args& a) {
                 // The arguments are taken by position, in the order init declares them, and
                 // converted by VB's rules.
                 f.init(vb::CStr(Arg(a, 0)), vb::CBool(Arg(a, 1)), vb::CBool(Arg(a, 2)),
                        vb::CBool(Arg(a, 3)));
               })
          .Add("VarLevel", 0, [](frmVar& f, ui::Args&) { return vb::Variant(f.VarLevel()); })
          .Property("Accessibility", &frmVar::Accessibility, &frmVar::SetAccessibility)
          .Add("IsStatic", 0, [](frmVar& f, ui::Args&) { return vb::Variant(f.IsStatic()); })
          .Add("ArgInsert", 4, [](frmVar& f, ui::Args& a) { f.ArgInsert(vb::CStr(Arg(a, 0))); });
  return table.Call(*this, member, args);
}
