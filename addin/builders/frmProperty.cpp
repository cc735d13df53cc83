// The Property Builder's loading, its lists and the handlers of the name, the type and the module.
#include "addin/builders/frmProperty.h"

#include "addin/builders/raised_flag.h"
#include "addin/builders/target_module.h"
#include "addin/codegen/declaration_insertion.h"
#include "addin/codegen/error_handlers.h"
#include "addin/codegen/list_helpers.h"
#include "addin/codegen/naming.h"
#include "addin/codegen/type_lists.h"
#include "addin/model/code_pane.h"
#include "addin/services/dialog_buttons.h"
#include "addin/services/globals.h"
#include "addin/services/late_bound.h"
#include "addin/services/modIniVarsQuillo.h"
#include "addin/services/object_ref.h"
#include "addin/services/text_utilities.h"
#include "platform/ide/code_module.h"
#include "platform/ide/code_pane.h"
#include "platform/ide/component.h"
#include "platform/ide/components.h"
#include "platform/ide/project.h"
#include "platform/ide/vbe.h"
#include "platform/vb/like.h"
#include "platform/vb/text.h"

// Lets the developer describe a property and keeps a working clsProperty in step with the
// controls. init makes that object, empties and refills the lists, then either suggests a name
// from the current word or, when a parent form is given, takes over the property selected there.
// After that the handlers connected here carry changes from the controls into property_, so they
// count on init having run. The flags updating_, copying_, name_setting_ and just_initialised_
// tell them that the dialog itself is changing a control, which keeps the name and the type from
// rewriting each other.
frmProperty::frmProperty() : ui::Form("frmProperty") {
  Load.Connect([this] { Form_Load(); });
  Activate.Connect([this] { Form_Activate(); });
  Unload.Connect([this](int16_t& cancel) {
    // A non-zero cancel means the form stays open, so it still needs its help and type-ahead
    // objects.
    if (cancel == 0) Form_Unload();
  });
  txtName->Change.Connect([this] { txtName_Change(); });
  cboDataType->Change.Connect([this] { cboDataType_Change(); });
  cboDataType->Click.Connect([this] { cboDataType_Click(); });
  cboDataType->GotFocus.Connect([this] {
    // The type-ahead object exists from FormLoad until Form_Unload, hence the test before it is
    // attached to the box.
    if (combo_expand_) combo_expand_->init(cboDataType);
  });
  // Typing a module name and picking one from the list arrive as different events but need the
  // same refresh.
  cboModule->Change.Connect([this] { cboModule_Click(); });
  cboModule->Click.Connect([this] { cboModule_Click(); });
  cboAccessibility->Click.Connect([this] {
    if (updating_) return;
    vb::Handler h("frmProperty.cboAccessibility_Click");
    h.Trap([&] {
      const std::string text = cboAccessibility->Text();
      ObjRef(property_)->AccessibleType =
          text == "Public" || text == "Private" || text == "Friend" ? text : "";
    });
  });
  cboStatic->Click.Connect([this] {
    if (updating_) return;
    vb::Handler h("frmProperty.cboStatic_Click");
    h.Trap([&] {
      is_static_ = cboStatic->ListIndex() >= 1;
      ObjRef(property_)->IsStatic = is_static_;
    });
  });
  cboAddErrorHandler->Click.Connect([this] {
    vb::Handler h("frmProperty.cboAddErrorHandler_Click");
    h.Trap([&] {
      // Row 0 is the blank entry, so a row from 1 up means a handler was chosen. Unlike the two
      // boxes above, this one does not look at updating_, so selections made through
      // ComboListIndexSet reach the working property as well.
      has_error_handler_ = cboAddErrorHandler->ListIndex() >= 1;
      ObjRef(property_)->IncludeErrorHandler = has_error_handler_;
    });
  });
  // Each check box sets its flag of the working property.
  auto flag = [this](ui::CheckBox& box, bool clsProperty::*field, const char* source) {
    // One lambda serves all six boxes through the pointer to member. field and source are captured
    // by value because they are parameters that end with this call, while box refers to a control
    // of the form.
    box.Click.Connect([this, &box, field, source] {
      vb::Handler h(source);
      h.Trap([&] { (*ObjRef(property_)).*field = Ticked(box); });
    });
  };
  flag(*chkGet, &clsProperty::GetPart, "chkGet_Click");
  flag(*chkSet, &clsProperty::SetPart, "chkSet_Click");
  flag(*chkAddHeader, &clsProperty::IncludeHeader, "chkAddHeader_Click");
  flag(*chkAddHourglass, &clsProperty::IncludeHourglass, "chkAddHourglass_Click");
  flag(*chkAddProcedureConstant, &clsProperty::ProcedureNameConstant, "chkAddProcedureConstant_Click");
  flag(*chkAddModuleConstant, &clsProperty::ModuleNameConstant, "chkAddModuleConstant_Click");
  txtDescription->Change.Connect([this] {
    // The description can change before init has made a working property; such a change is
    // ignored.
    if (property_) property_->Description = txtDescription->Text();
  });
  cmdOK->Click.Connect([this] {
    // The dialog closes only when PressOK reports success, so after a refusal the entries are
    // still there to correct.
    if (PressOK()) ui::Unload(*this);
  });
  cmdOKAndNew->Click.Connect([this] { cmdOKAndNew_Click(); });
  cmdCancel->Click.Connect([this] { ui::Unload(*this); });
}

void frmProperty::Register() {
  LateBound::RegisterForm("frmProperty", [] { return ui::Default<frmProperty>(); });
}

void frmProperty::Design() {
  SetCaption("Property Builder");
  SetBorderStyle(ui::vbFixedDialog);
  lblName->SetCaption("&Name");
  lblDataType->SetCaption("&Value Type");
  lblModule->SetCaption("&Module");
  lblAccess->SetCaption("&Accessibility");
  lblStatic->SetCaption("&Static");
  lblDescription->SetCaption("&Description");
  fraProp->SetCaption("Property");
  chkGet->SetCaption("Ge&t");
  // Both parts start ticked. No option overrides them later, and init copies the boxes into the
  // new property, so an untouched dialog describes a property with Get and Let/Set.
  chkGet->SetValue(ui::vbChecked);
  chkSet->SetCaption("&Let/Set");
  chkSet->SetValue(ui::vbChecked);
  fraFeatures->SetCaption("Options");
  chkAddModuleConstant->SetCaption("Mod&ule Constant");
  chkAddProcedureConstant->SetCaption("Pro&cedure Constant");
  chkAddHourglass->SetCaption("Hour&glass");
  chkAddHeader->SetCaption("&Header");
  lblAddErrorHandler->SetCaption("&Error Handler");
  cboAccessibility->SetStyle(ui::vbComboDropdownList);
  cboStatic->SetStyle(ui::vbComboDropdownList);
  cboAddErrorHandler->SetStyle(ui::vbComboDropdownList);
  cmdOKAndNew->SetCaption("OK && Ne&w");
  basGlobal::DialogButtonsDesign(*cmdOK, *cmdCancel, *cmdHelp);
}

void frmProperty::Form_Load() {
  vb::Handler h("frmProperty.Form_Load");
  h.Trap([&] {
    help_ = std::make_unique<clsHtmlHelpForForm>();
    help_->init(*this, *cmdHelp);
  });
  // Reset outside the trap, so a failure to set up help cannot leave the naming state of an
  // earlier use in place.
  auto_prefixed_ = false;
  type_chosen_ = false;
}

void frmProperty::Form_Activate() {
  // Moves the focus once after each init; later activations, such as a return from another window,
  // leave it where the developer had it.
  if (!just_initialised_) return;
  just_initialised_ = false;
  vb::TryCall([&] { txtName->SetFocus(); });
}

void frmProperty::Form_Unload() {
  combo_expand_.reset();
  help_.reset();
  parent_.Drop();
}

void frmProperty::init(std::shared_ptr<ui::Form> rfrmParent, const std::string& vstrModuleName) {
  vb::Handler h("frmProperty.init");
  h.Trap([&] {
    module_name_ = vstrModuleName;
    property_ = std::make_shared<clsProperty>();
    // The working property takes the boxes' state as it stands; the handlers follow them from here.
    property_->GetPart = Ticked(*chkGet);
    property_->SetPart = Ticked(*chkSet);
    property_->IncludeHeader = Ticked(*chkAddHeader);
    property_->IncludeHourglass = Ticked(*chkAddHourglass);
    parent_.Set(std::move(rfrmParent));
    edited_.reset();
    initial_name_.clear();
  });
  // LoadCombos only adds to cboStatic and cboAddErrorHandler, so without this clearing a second
  // init would show their entries twice.
  h.Trap([&] { basGlobal::FormListsClear(*this); });
  // Raised before the type list is filled and lowered at the first activation. In between,
  // cboDataType_Change records the type but does not put a prefix on the name.
  just_initialised_ = true;
  h.Trap([&] { FormLoad(); });
  // Has to come before LoadCombos, which selects the error handler from the default read here.
  h.Trap([&] { GetOptions(); });
  h.Trap([&] { LoadCombos(); });
  if (!parent_) {
    h.Trap([&] {
      std::string selected;
      initial_name_ = basGlobal::CurrentWordGet(selected);
      if (cboDataType->Text().empty() || initial_name_.empty()) return;
      std::string name = initial_name_, prefix;
      int32_t scope = basGlobal::scopeNone;
      // Called with no type, to learn whether the word already carries a prefix. If it does, the
      // name is kept as it is; if not, the next call adds the one for the current type, and
      // auto_prefixed_ lets later type changes replace it.
      basGlobal::NameWithPrefix(name, "", cboDataType.get(), scope, false, prefix);
      if (prefix.empty()) {
        name = basGlobal::NameWithPrefix(name, cboDataType->Text(), nullptr, scope, false, prefix);
        auto_prefixed_ = true;
      }
      // Remembered before the text is set, because SetText runs txtName_Change, which should not
      // take the suggestion for a name the developer typed.
      name_start_.Remember(name);
      txtName->SetText(name);
    });
    h.Trap([&] { SetAccessibility(0); });
  } else {
    h.Trap([&] {
      edited_ = ui::CallByName(parent_.Get(), "SelectedProperty").As<clsProperty>();
      // Nothing selected in the parent means a new property: the boxes keep their defaults and the
      // accessibility starts at row 0.
      if (!edited_) {
        SetAccessibility(0);
        return;
      }
      {
        // While this is up, txtName_Change neither writes the name nor derives a type from it. The
        // inner block ends before the accessibility is set, which lowers the flag again.
        RaisedFlag copying(copying_);
        property_->TakeEdit(*edited_);
        const clsProperty& e = *edited_;
        auto box = [](ui::CheckBox& check, bool on) { check.SetValue(on ? ui::vbChecked : ui::vbUnchecked); };
        box(*chkAddHeader, e.IncludeHeader);
        box(*chkAddHourglass, e.IncludeHourglass);
        box(*chkGet, e.GetPart);
        box(*chkSet, e.SetPart);
        box(*chkAddProcedureConstant, e.ProcedureNameConstant);
        box(*chkAddModuleConstant, e.ModuleNameConstant);
        txtDescription->SetText(e.Description);
        SetHasErrorHandler(e.IncludeErrorHandler);
        // The list shows the property's own handler, or none when it has none.
        const int32_t handler =
            e.IncludeErrorHandler ? basGlobal::ListFindExact(*cboAddErrorHandler, e.ErrorHandlerFile) : 0;
        // A handler that is no longer in the list gives a negative index, and the entry
        // SetHasErrorHandler selected just before then stays.
        if (handler >= 0) cboAddErrorHandler->SetListIndex(handler);
        SetIsStatic(e.IsStatic);
        txtName->SetText(e.Name);
        // just_initialised_ is still up, so the type and its kind are recorded while the name
        // stays exactly as it was stored.
        cboDataType->SetText(e.datatype);
      }
      const std::string& access = edited_->AccessibleType;
      // With a parent the list holds the blank entry, Public, Private and Friend, so the codes 0
      // to 3 are also its rows.
      SetAccessibility(access == "Public" ? 1 : access == "Private" ? 2 : access == "Friend" ? 3 : 0);
    });
  }
  h.Trap([&] {
    // A property with a parent belongs to the class named there, so that name is entered and the
    // box is locked.
    cboModule->SetEnabled(!parent_);
    if (!parent_) {
      basGlobal::qloModulesList(cboModule.get(), basGlobal::mfAll, module_name_, false, true);
    } else {
      const std::string className =
          vb::Trim(ui::CallByName(parent_.Get(), "txtClassName").As<ui::TextBox>()->Text());
      cboModule->AddItem(className);
      cboModule->SetText(className);
    }
  });
  h.Trap([&] {
    bool declared = false;
    // Needs the module box filled and GetOptions finished, since GetOptions enables and sets this
    // same check box. If the call fails, declared stays false and the box remains free to change.
    vb::TryCall([&] { declared = basGlobal::ModuleNameConstAdd(vb::Trim(cboModule->Text()), true); });
    if (!declared) return;
    chkAddModuleConstant->SetValue(ui::vbChecked);
    chkAddModuleConstant->SetEnabled(false);
  });
}

void frmProperty::FormLoad() {
  vb::Handler h("FormLoad");
  h.Trap([&] {
    combo_expand_ = std::make_unique<clsComboExpand>();
    basGlobal::DataTypeList(*cboDataType, false, "String", false, false, false);
  });
}

void frmProperty::GetOptions() {
  default_error_handler_ = SettingText(Setting::AddErrorHandlingProperty);
  // Assigned directly rather than through SetHasErrorHandler because the list has no entries yet;
  // LoadCombos makes the matching selection.
  has_error_handler_ = !default_error_handler_.empty();
  auto checkValue = [](int32_t item) {
    return basGlobal::IsTrueString(SettingText(item), true) != 0 ? ui::vbChecked : ui::vbUnchecked;
  };
  chkAddProcedureConstant->SetValue(checkValue(Setting::AddPropertyConstant));
  // An earlier init may have locked the box for a module that already had the constant, and the
  // shared dialog would otherwise keep it locked.
  chkAddModuleConstant->SetEnabled(true);
  chkAddModuleConstant->SetValue(checkValue(Setting::AddModuleConstantProperty));
}

void frmProperty::LoadCombos() {
  vb::Handler h("LoadCombos");
  h.Trap([&] {
    SetControlsState();
    if (cboAccessibility->ListCount() > 0) cboAccessibility->SetListIndex(0);
    cboStatic->AddItem("");
    cboStatic->AddItem("Static");
    ComboListIndexSet(*cboStatic, 0);
    cboAddErrorHandler->AddItem("");
    // Row 0, the blank entry, stands when the default name is not among the handlers. The names
    // follow it, so the first one gets index 1.
    default_error_handler_index_ = 0;
    if (auto names = basGlobal::ErrorHandlersList()) {
      for (const auto& name : *names) {
        cboAddErrorHandler->AddItem(name);
        if (vb::TextEquals(name, default_error_handler_))
          default_error_handler_index_ = cboAddErrorHandler->NewIndex();
      }
    }
    // The error handler's Click is not kept quiet: the working property follows the choice.
    cboAddErrorHandler->SetListIndex(has_error_handler_ ? default_error_handler_index_ : 0);
  });
}

void frmProperty::SetControlsState() {
  vb::Handler h("frmProperty.SetControlsState");
  const bool hosted = static_cast<bool>(parent_);
  const std::string module = vb::Trim(cboModule->Text());
  bool standardModule = false;
  h.Trap([&] {
    // Only a module from the list is looked up in the project. An entry such as "<New Module>" or
    // a half-typed name counts as no standard module, without asking for a component that does not
    // exist.
    if (hosted || module.empty() || vb::Like(module, "<New*") || basGlobal::NotInList(module, *cboModule))
      return;
    auto component = ObjRef(ObjRef(ObjRef(VBInstance)->ActiveVBProject())->VBComponents())->Item(module);
    standardModule = ObjRef(component)->Type() == ide::vbext_ct_StdModule;
  });
  bool shown = false;
  // With no code pane open there is no module to compare; the failure is passed over and shown
  // stays false.
  vb::TryCall([&] {
    shown =
        vb::TextEquals(ObjRef(ObjRef(ObjRef(VBInstance)->ActiveCodePane())->CodeModule())->Name(), module);
  });
  h.Trap([&] { AccessibilityComboBoxFill(hosted, standardModule, shown); });
}

void frmProperty::AccessibilityComboBoxFill(bool hosted, bool standardModule, bool shownInPane) {
  vb::Handler h("frmProperty.AccessibilityComboBoxFill");
  h.Trap([&] {
    const int32_t kept = cboAccessibility->ListIndex();
    cboAccessibility->Clear();
    static const std::vector<std::string> all = {"", "Public", "Private", "Friend"},
                                          publicOrFriend = {"Public", "Friend"},
                                          standardShown = {"", "Public", "Private"},
                                          standardOther = {"Public"};
    // VB allows Friend only in object modules, so neither standard-module list offers it. Private
    // is offered for a hosted property or for the module in the active pane; a standard module
    // elsewhere is left with Public alone.
    const std::vector<std::string>& items = hosted           ? all
                                            : standardModule ? (shownInPane ? standardShown : standardOther)
                                            : shownInPane    ? all
                                                             : publicOrFriend;
    for (const std::string& item : items) cboAccessibility->AddItem(item);
    // A row past the end of the new list falls back to 0: row 3 of four entries has no place in a
    // list of two. With nothing selected before, nothing is selected here.
    if (kept >= 0) ComboListIndexSet(*cboAccessibility, kept < cboAccessibility->ListCount() ? kept : 0);
    // The property follows the entry shown, so that what is written is what the dialog says.
    if (property_) {
      // The Click handler that normally does this is silenced by ComboListIndexSet, so the text is
      // copied by hand.
      const std::string text = cboAccessibility->Text();
      property_->AccessibleType = text == "Public" || text == "Private" || text == "Friend" ? text : "";
    }
  });
}

void frmProperty::ComboListIndexSet(ui::ComboBox& combo, int32_t index) {
  // Keeps the accessibility and static handlers quiet until the function returns, also when the
  // selection fails.
  RaisedFlag updating(updating_);
  vb::TryCall([&] { combo.SetListIndex(index); });
}

void frmProperty::SetHasErrorHandler(bool value) {
  vb::Handler h("frmProperty.HasErrorHandler");
  h.Trap([&] {
    has_error_handler_ = value;
    // More than one entry means there is a handler besides the blank one to select. A false value
    // leaves the list alone, and init then picks row 0 itself.
    if (value && cboAddErrorHandler->ListCount() > 1)
      ComboListIndexSet(*cboAddErrorHandler, default_error_handler_index_);
  });
}

void frmProperty::SetIsStatic(bool value) {
  vb::Handler h("frmProperty.IsStatic");
  h.Trap([&] {
    is_static_ = value;
    ComboListIndexSet(*cboStatic, value ? 1 : 0);
  });
}

void frmProperty::SetAccessibility(int32_t value) {
  vb::Handler h("frmProperty.Accessibility");
  h.Trap([&] {
    accessibility_ = value;
    // The code is stored as given, even out of range: 7 is kept in accessibility_ while row 0 is
    // selected.
    ComboListIndexSet(*cboAccessibility, value >= 1 && value <= 3 ? value : 0);
  });
}

void frmProperty::txtName_Change() {
  if (name_setting_ || copying_) {
    // A name set by the dialog is no typing to compare with, so the remembered start is dropped.
    name_start_.Forget();
    return;
  }
  vb::Handler h("txtName_Change");
  const std::string name = vb::Trim(txtName->Text());
  h.Trap([&] {
    // The prefix lookup below may change the type box; with updating_ up, cboDataType_Change does
    // not answer by rewriting the name being typed.
    RaisedFlag updating(updating_);
    if (property_) property_->Name = name;
    // Once the developer has picked a type, the name no longer decides it.
    if (!name_start_.Changed(name) || type_chosen_) return;
    int32_t scope = basGlobal::scopeNone;
    std::string prefix;
    basGlobal::NameWithPrefix(name, "", cboDataType.get(), scope, false, prefix);
  });
  name_start_.Remember(name);
}

void frmProperty::cboDataType_Change() {
  vb::Handler h("cboDataType_Change");
  h.Trap([&] {
    // The focus tells a choice by the developer from a change the dialog made: when the name sets
    // the type, the focus is elsewhere.
    if (ActiveControl() == cboDataType.get()) type_chosen_ = true;
    const std::string type = cboDataType->Text();
    ObjRef(property_)->datatype = type;
    property_->DataType2 = basGlobal::TypeKindGet(type, cboDataType.get(), "");
    if (updating_ || just_initialised_ || !auto_prefixed_) return;
    // Stops txtName_Change from reading the new prefix back and changing the type again.
    RaisedFlag setting(name_setting_);
    int32_t scope = basGlobal::scopeNone;
    std::string prefix;
    txtName->SetText(basGlobal::NameWithPrefix(txtName->Text(), type, nullptr, scope, false, prefix));
  });
}

void frmProperty::cboModule_Click() {
  if (updating_) return;
  // The member names belong to the chosen module, so they are fetched again at each change; with a
  // parent the class is fixed and they are not.
  if (!parent_) ModuleProcsGet();
  SetControlsState();
}

void frmProperty::ModuleProcsGet() {
  vb::Handler h("frmProperty.ModuleProcsGet");
  h.Trap([&] { module_names_ = builder_target::MemberNameSources(vb::Trim(cboModule->Text())); });
}

vb::Variant frmProperty::CallByName(std::string_view member, ui::Args& args) {
  using ui::Arg;
  // Built at the first call and shared by all instances, which is why the entries receive the form
  // as a parameter instead of capturing this.
  static const auto table =
      ui::DispatchTable<frmProperty>()
          .Add("AddProcedureToEndOfModule", 1,
               [](frmProperty& f, ui::Args& a) { f.SetAddProcedureToEndOfModule(vb::CBool(Arg(a, 0))); })
          .Property("ParentForm", &frmProperty::ParentForm, &frmProperty::SetParentForm)
          .Add("cboDataType_Change", &frmProperty::cboDataType_Change)
          .Add("cboDataType_Click", &frmProperty::cboDataType_Click)
          .Add("cboModule_Click", &frmProperty::cboModule_Click)
          .Add("init", 2,
               [](frmProperty& f, ui::Args& a) {
                 const vb::Variant& parent = Arg(a, 0);
                 // A first argument that is no object means no parent, so init works on a module;
                 // an empty second one becomes an empty module name.
                 f.init(vb::IsObject(parent) ? parent.As<ui::Form>() : nullptr,
                        vb::IsEmpty(Arg(a, 1)) ? std::string() : vb::CStr(Arg(a, 1)));
               })
          .Property("HasErrorHandler", &frmProperty::HasErrorHandler, &frmProperty::SetHasErrorHandler)
          .Property("IsStatic", &frmProperty::IsStatic, &frmProperty::SetIsStatic)
          .Property("Accessibility", &frmProperty::Accessibility, &frmProperty::SetAccessibility);
  return table.Call(*this, member, args);
}
