// The Constant Builder's loading, its accessibility entries and the name with its prefixes.
#include "addin/builders/frmConst.h"

#include <vector>

#include "addin/builders/raised_flag.h"
#include "addin/builders/target_module.h"
#include "addin/codegen/declaration_insertion.h"
#include "addin/codegen/enum_type_block.h"
#include "addin/codegen/list_helpers.h"
#include "addin/codegen/naming.h"
#include "addin/codegen/type_lists.h"
#include "addin/model/clsScanModule.h"
#include "addin/model/code_literal.h"
#include "addin/model/code_pane.h"
#include "addin/services/dialog_buttons.h"
#include "addin/services/late_bound.h"
#include "platform/vb/text.h"

// Handlers share a few flags: loading_ keeps the list handlers quiet while code fills the
// controls, and name_setting_ does the same for the name box.
frmConst::frmConst() : ui::Form("frmConst") {
  Load.Connect([this] { Form_Load(); });
  Activate.Connect([this] { Form_Activate(); });
  // Teardown runs only when the unload goes ahead. A cancelled one leaves the form open, and its
  // GotFocus handlers still need combo_expand_.
  Unload.Connect([this](int16_t& cancel) {
    if (cancel == 0) Form_Unload();
  });
  txtName->Change.Connect([this] { txtName_Change(); });
  txtName->GotFocus.Connect([this] { txtName->SetSelStart(vb::Len(txtName->Text())); });
  cboDataType->Change.Connect([this] { cboDataType_Change(); });
  cboDataType->Click.Connect([this] { cboDataType_Click(); });
  cboDataType->GotFocus.Connect([this] { combo_expand_->init(cboDataType); });
  cboModule->GotFocus.Connect([this] { combo_expand_->init(cboModule); });
  cboModule->Change.Connect([this] { cboModule_Click(); });
  cboModule->Click.Connect([this] { cboModule_Click(); });
  cboAccessibility->Click.Connect([this] {
    if (!loading_) NamePrefixRefresh();
  });
  // The form stays open when PressOK returns false, so the entries are still there to correct.
  cmdOK->Click.Connect([this] {
    if (PressOK(false)) ui::Unload(*this);
  });
  cmdOKAndPaste->Click.Connect([this] {
    if (PressOK(true)) ui::Unload(*this);
  });
  cmdCancel->Click.Connect([this] { ui::Unload(*this); });
}

// One name gets two registrations: the first hands out the default instance, the second makes a
// new form at each call.
void frmConst::Register() {
  LateBound::RegisterForm("frmConst", [] { return ui::Default<frmConst>(); });
  // The Fragment Builder makes one of its own for each field.
  LateBound::RegisterFormClass("frmConst", [] { return std::make_shared<frmConst>(); });
}

void frmConst::Design() {
  SetCaption("Constant Builder");
  SetBorderStyle(ui::vbFixedDialog);
  lblName->SetCaption("&Name");
  lblDataType->SetCaption("&Type");
  lblValue->SetCaption("&Value");
  lblModule->SetCaption("&Module");
  lblAccessibility->SetCaption("&Accessibility");
  lblDescription->SetCaption("&Description");
  // "&&" shows as a single ampersand, while the lone "&" makes P the access key.
  cmdOKAndPaste->SetCaption("OK && &Paste");
  basGlobal::DialogButtonsDesign(*cmdOK, *cmdCancel, *cmdHelp);
  // A list without free typing keeps the text to the entries added, which Accessibility() compares
  // exactly, case included.
  cboAccessibility->SetStyle(ui::vbComboDropdownList);
}

// Has to run before init reaches its naming step: it clears auto_prefix_, which init may raise
// there.
void frmConst::Form_Load() {
  vb::Handler h("frmConst.Form_Load");
  h.Trap([&] {
    help_ = std::make_unique<clsHtmlHelpForForm>();
    help_->init(*this, *cmdHelp);
  });
  type_chosen_ = false;
  auto_prefix_ = false;
  combo_expand_ = std::make_unique<clsComboExpand>();
}

// Moves the focus to the name once after each init, which raises first_activation_ again; later
// activations leave the focus where it is.
void frmConst::Form_Activate() {
  if (!first_activation_) return;
  first_activation_ = false;
  vb::Handler h("frmConst.Form_Activate");
  h.Trap([&] { txtName->SetFocus(); });
}

void frmConst::Form_Unload() {
  combo_expand_.reset();
  lists_.Clear();
  proc_scan_.reset();
  suggested_name_.clear();
  suggested_value_.clear();
  help_.reset();
  parent_.Drop();
}

// Prepares the builder for one constant. The order matters: the module list decides the
// accessibility entries, and these, with the type and the procedure scan, decide the scope prefix
// of the name.
void frmConst::init(const std::string& vstrPredeterminedTypes, bool vfOnlyPredeterminedTypes,
                    const std::string& vstrPredefinedName, const std::string& vstrPredefinedValue) {
  vb::Handler h("frmConst.init");
  h.Trap([&] {
    first_activation_ = true;
    txtValue->SetText("");
    basGlobal::FormListsClear(*this);
  });
  {
    // Filling the module list would otherwise run AccessibilityFill through cboModule's events; it
    // is called once below, when the list is complete.
    RaisedFlag loading(loading_);
    h.Trap(
        [&] { basGlobal::qloModulesList(cboModule.get(), basGlobal::mfStandardAndActive, "", true, false); });
    h.Trap([&] { AccessibilityFill(); });
  }
  h.Trap([&] {
    if (vstrPredeterminedTypes.empty()) {
      std::string block;
      // Inside an Enum or Type block the type offered first is "Long", elsewhere "String". A type
      // given by the caller takes the place of both.
      const bool inEnum = basQuillo::EnumOrTypeLineGet(true, block) > 0;
      basGlobal::DataTypeList(*cboDataType, false, inEnum ? "Long" : "String", true, false, true);
    } else if (vfOnlyPredeterminedTypes) {
      basGlobal::AddTypeItem(*cboDataType, vstrPredeterminedTypes);
    } else {
      basGlobal::DataTypeList(*cboDataType, false, vstrPredeterminedTypes, true, false, true);
    }
  });
  // Dropped before the branch below, because VarLevel() takes the mere presence of a scan to mean
  // that the constant may be local to a procedure.
  proc_scan_.reset();
  suggested_name_.clear();
  suggested_value_.clear();
  // With a parent the lists come from it and no procedure is scanned, so VarLevel() stays 0.
  if (parent_) {
    parent_.ListsTake(lists_, false, "frmConst.init");
  } else {
    h.Trap([&] {
      clsScanModule scan;
      scan.PublicRefresh("");
      lists_.ModuleProcs = basGlobal::ModuleDeclarationsGet("", lists_.ModuleVars, lists_.ModuleConsts,
                                                            lists_.ModuleEnums, lists_.ModuleTypes);
      lists_.ProcVars.reset();
      lists_.ProcConsts.reset();
      std::string procName;
      int32_t bodyLine = 0;
      if (basGlobal::CurrentProcGet(true, procName, bodyLine)) {
        proc_scan_ = std::make_shared<clsScanProc>();
        proc_scan_->init(true);
        lists_.ProcVars = proc_scan_->ProcVars;
        lists_.ProcConsts = proc_scan_->ProcConsts;
      }
    });
    h.Trap([&] {
      // Without a name from the caller, the current word supplies the name, and the same call
      // fills in suggested_value_.
      if (vstrPredefinedName.empty()) {
        suggested_name_ = basGlobal::CurrentWordGet(suggested_value_);
      } else {
        suggested_name_ = vstrPredefinedName;
        suggested_value_ = vstrPredefinedValue;
      }
    });
  }
  std::string name = suggested_name_;
  int32_t scope = 0;
  std::string prefix;
  // Only the scope and prefix found in the name are wanted from this first call; the name it
  // returns is dropped.
  h.Trap([&] { basGlobal::NameWithPrefix(name, "", cboDataType.get(), scope, true, prefix); });
  h.Trap([&] {
    if (!prefix.empty()) return;  // a name with prefixes of its own keeps them
    switch (Accessibility()) {
      case 1: scope = basGlobal::scopePublic; break;
      case 2: scope = basGlobal::scopeModule; break;
      // A blank accessibility within a scanned procedure gives VarLevel() 1 and so the procedure
      // scope; without a scan the same blank means module scope.
      default: scope = VarLevel() == 1 ? basGlobal::scopeProcedure : basGlobal::scopeModule;
    }
    std::string ignored;
    name = basGlobal::NameWithPrefix(name, TypeText(), nullptr, scope, true, ignored);
    // From here on the prefixes are the builder's own, so NamePrefixRefresh may replace them when
    // the type or accessibility changes.
    auto_prefix_ = true;
  });
  h.Trap([&] {
    if (scope != basGlobal::scopePublic) return;
    RaisedFlag loading(loading_);
    SetAccessibility(1);
  });
  h.Trap([&] {
    // Remembered before the text is set, so that txtName_Change compares with this name and not
    // with the previous one.
    name_start_.Remember(name);
    RaisedFlag loading(loading_);
    txtName->SetText(name);
  });
  h.Trap([&] {
    if (suggested_value_.empty()) return;
    if (TypeText().empty() || basGlobal::VarTypeFromName(suggested_value_, TypeText()))
      txtValue->SetText(suggested_value_);
  });
}

// Offers what the chosen module allows. A selected standard module gets blank, "Private" and
// "Public"; another standard module, a new one or a name not in the list gets "Public" alone; a
// selected module of another kind gets blank and "Private". Otherwise the list stays empty and
// Accessibility() gives 0.
void frmConst::AccessibilityFill() {
  cboAccessibility->Clear();
  const std::string module = vb::Trim(cboModule->Text());
  std::vector<std::string> entries;
  if (module.empty()) {
  } else if (vb::TextEquals(module, basGlobal::kNewModule) || basGlobal::NotInList(module, *cboModule)) {
    entries = {"Public"};
  } else {
    const bool standard = builder_target::IsStandardModule(module);
    const bool selected = builder_target::IsSelectedComponent(module);
    if (standard)
      entries =
          selected ? std::vector<std::string>{"", "Private", "Public"} : std::vector<std::string>{"Public"};
    else if (selected)
      entries = {"", "Private"};
  }
  for (const auto& entry : entries) cboAccessibility->AddItem(entry);
  if (cboAccessibility->ListCount() > 0) cboAccessibility->SetListIndex(0);
}

int32_t frmConst::Accessibility() const {
  const std::string& text = cboAccessibility->Text();
  if (text == "Public") return 1;
  if (text == "Private") return 2;
  return 0;
}

// Any value but 1 or 2 picks the first entry, which need not be the blank one: where "Public" is
// the sole entry, setting 0 reads back as 1.
void frmConst::SetAccessibility(int32_t value) {
  if (value == 1 || value == 2) {
    cboAccessibility->SetListIndex(
        basGlobal::ListFindExact(*cboAccessibility, value == 1 ? "Public" : "Private"));
  } else if (cboAccessibility->ListCount() > 0) {
    cboAccessibility->SetListIndex(0);
  }
}

// Gives 1 only with a scanned procedure and a blank accessibility; picking "Private" or "Public"
// takes the constant out of the procedure.
int32_t frmConst::VarLevel() const {
  return proc_scan_ && Accessibility() == 0 ? 1 : 0;
}

void frmConst::NamePrefixRefresh() {
  if (!auto_prefix_) return;
  int32_t scope = VarLevel() == 1 ? basGlobal::scopeProcedure
                                  : (Accessibility() == 1 ? basGlobal::scopePublic : basGlobal::scopeModule);
  std::string prefix;
  const std::string name =
      basGlobal::NameWithPrefix(vb::Trim(txtName->Text()), TypeText(), nullptr, scope, true, prefix);
  // Stops txtName_Change from treating the rewritten name as typed by the user.
  RaisedFlag setting(name_setting_);
  txtName->SetText(name);
}

void frmConst::txtName_Change() {
  if (name_setting_) return;
  const std::string name = vb::Trim(txtName->Text());
  if (name_start_.Changed(name)) {
    // Selecting an entry to match the typed prefix must not set off NamePrefixRefresh, which would
    // rewrite the name under the user's hands.
    RaisedFlag loading(loading_);
    if (!type_chosen_) {
      vb::Handler h("frmConst.txtName_Change");
      h.Trap([&] {
        int32_t scope = 0;
        std::string prefix;
        basGlobal::NameWithPrefix(name, "", cboDataType.get(), scope, true, prefix);
        // The scope is passed on as an accessibility code, so this relies on scopePublic being 1
        // and scopeModule 2.
        if (scope == basGlobal::scopePublic || scope == basGlobal::scopeModule) SetAccessibility(scope);
      });
    }
  }
  name_start_.Remember(name);
}

void frmConst::ArgInsert(const std::string& vstrArg) {
  txtValue->SetText(vstrArg);
  std::string type, prefix, base;
  int32_t scope = 0;
  basGlobal::PrefixesCheck(vb::Trim(txtName->Text()), type, scope, prefix, true, base);
  // The argument completes the name only when the box holds nothing but prefixes; a name with a
  // base of its own is kept.
  if (!prefix.empty() && base.empty()) txtName->SetText(prefix + vstrArg);
}

void frmConst::cboDataType_Change() {
  // Only a change made while the combo has the focus counts as the user's choice. After it, typing
  // a name no longer alters the type or accessibility.
  if (ActiveControl() == cboDataType.get()) type_chosen_ = true;
  if (!loading_) NamePrefixRefresh();
}

void frmConst::cboDataType_Click() {
  cboDataType_Change();
}

void frmConst::cboModule_Click() {
  if (loading_) return;
  vb::Handler h("frmConst.cboModule_Click");
  h.Trap([&] { AccessibilityFill(); });
}

vb::Variant frmConst::CallByName(std::string_view member, ui::Args& args) {
  using ui::Arg;
  // Built once, at the first call, and shared by all instances; the form to act on is passed with
  // each call.
  static const auto table =
      ui::DispatchTable<frmConst>()
          .Property("mfInsertConstInstance", &frmConst::mfInsertConstInstance)
          .Property("ParentForm", &frmConst::ParentForm, &frmConst::SetParentForm)
          .Add("cboDataType_Click", &frmConst::cboDataType_Click)
          .Add("cboModule_Click", &frmConst::cboModule_Click)
          .Add("init", 4,
               [](frmConst& f, ui::Args& a) {
                 f.init(vb::CStr(Arg(a, 0)), vb::CBool(Arg(a, 1)), vb::CStr(Arg(a, 2)), vb::CStr(Arg(a, 3)));
               })
          .Add("VarLevel", 0, [](frmConst& f, ui::Args&) { return vb::Variant(f.VarLevel()); })
          .Property("Accessibility", &frmConst::Accessibility, &frmConst::SetAccessibility)
          .Add("ArgInsert", 4, [](frmConst& f, ui::Args& a) { f.ArgInsert(vb::CStr(Arg(a, 0))); });
  return table.Call(*this, member, args);
}
