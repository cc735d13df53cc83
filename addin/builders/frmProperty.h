#pragma once
// The Property Builder: one class property (name, value type, module, accessibility, Static, which
// procedures, and the header, constants, hourglass and error handler). Alone, from the menu, the
// Shortcuts window or the Code Explorer, OK writes the member variable and the procedures into a
// module; hosted by the Class Builder, OK adds the property to, or updates it in, the class's model.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "addin/builders/builder_parent.h"
#include "addin/codegen/clsComboExpand.h"
#include "addin/codegen/clsProperty.h"
#include "addin/codegen/name_checks.h"
#include "addin/codegen/name_start.h"
#include "addin/services/clsHtmlHelpForForm.h"
#include "platform/ui/button.h"
#include "platform/ui/checkbox.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/listbox.h"
#include "platform/ui/textbox.h"

class frmProperty : public ui::Form {
 public:
  frmProperty();

  // The shared dialog, reached by name.
  static void Register();

  void SetAddProcedureToEndOfModule(bool value) { add_to_end_ = value; }
  // The hosting Class Builder; set only while none is set, dropped when the dialog unloads.
  const std::shared_ptr<ui::Form>& ParentForm() const noexcept { return parent_.Get(); }
  void SetParentForm(std::shared_ptr<ui::Form> form) { parent_.Set(std::move(form)); }
  void cboDataType_Change();
  void cboDataType_Click() { cboDataType_Change(); }
  void cboModule_Click();
  // Prepares the dialog for one property: hosted when a parent is given (a new property, or the
  // parent's SelectedProperty to edit), else for the module given or the active one.
  void init(std::shared_ptr<ui::Form> rfrmParent = nullptr, const std::string& vstrModuleName = {});
  bool HasErrorHandler() const noexcept { return has_error_handler_; }
  void SetHasErrorHandler(bool value);
  bool IsStatic() const noexcept { return is_static_; }
  void SetIsStatic(bool value);
  // 0 none, 1 Public, 2 Private, 3 Friend.
  int32_t Accessibility() const noexcept { return accessibility_; }
  void SetAccessibility(int32_t value);

  // OK: True when the dialog may close.
  bool PressOK();

  vb::Variant CallByName(std::string_view member, ui::Args& args) override;

  std::shared_ptr<ui::Label> lblName = Add<ui::Label>("lblName");
  std::shared_ptr<ui::TextBox> txtName = Add<ui::TextBox>("txtName");
  std::shared_ptr<ui::Label> lblDataType = Add<ui::Label>("lblDataType");
  std::shared_ptr<ui::ComboBox> cboDataType = Add<ui::ComboBox>("cboDataType");
  std::shared_ptr<ui::Label> lblModule = Add<ui::Label>("lblModule");
  std::shared_ptr<ui::ComboBox> cboModule = Add<ui::ComboBox>("cboModule");
  std::shared_ptr<ui::Label> lblAccess = Add<ui::Label>("lblAccess");
  std::shared_ptr<ui::ComboBox> cboAccessibility = Add<ui::ComboBox>("cboAccessibility");
  std::shared_ptr<ui::Label> lblStatic = Add<ui::Label>("lblStatic");
  std::shared_ptr<ui::ComboBox> cboStatic = Add<ui::ComboBox>("cboStatic");
  std::shared_ptr<ui::Label> lblDescription = Add<ui::Label>("lblDescription");
  std::shared_ptr<ui::TextBox> txtDescription = Add<ui::TextBox>("txtDescription");
  std::shared_ptr<ui::Frame> fraProp = Add<ui::Frame>("fraProp");
  std::shared_ptr<ui::CheckBox> chkGet = Add<ui::CheckBox>("chkGet", fraProp.get());
  std::shared_ptr<ui::CheckBox> chkSet = Add<ui::CheckBox>("chkSet", fraProp.get());
  std::shared_ptr<ui::Frame> fraFeatures = Add<ui::Frame>("fraFeatures");
  std::shared_ptr<ui::CheckBox> chkAddModuleConstant =
      Add<ui::CheckBox>("chkAddModuleConstant", fraFeatures.get());
  std::shared_ptr<ui::CheckBox> chkAddProcedureConstant =
      Add<ui::CheckBox>("chkAddProcedureConstant", fraFeatures.get());
  std::shared_ptr<ui::CheckBox> chkAddHourglass = Add<ui::CheckBox>("chkAddHourglass", fraFeatures.get());
  std::shared_ptr<ui::CheckBox> chkAddHeader = Add<ui::CheckBox>("chkAddHeader", fraFeatures.get());
  std::shared_ptr<ui::Label> lblAddErrorHandler = Add<ui::Label>("lblAddErrorHandler");
  std::shared_ptr<ui::ComboBox> cboAddErrorHandler = Add<ui::ComboBox>("cboAddErrorHandler");
  std::shared_ptr<ui::CommandButton> cmdOK = Add<ui::CommandButton>("cmdOK");
  std::shared_ptr<ui::CommandButton> cmdOKAndNew = Add<ui::CommandButton>("cmdOKAndNew");
  std::shared_ptr<ui::CommandButton> cmdCancel = Add<ui::CommandButton>("cmdCancel");
  std::shared_ptr<ui::CommandButton> cmdHelp = Add<ui::CommandButton>("cmdHelp");

 protected:
  void Design() override;

 private:
  // frmProperty.cpp: loading, the lists, the handlers of the name, the type and the module.
  void Form_Load();
  void Form_Activate();
  void Form_Unload();
  void FormLoad();
  void GetOptions();
  void LoadCombos();
  void SetControlsState();
  void AccessibilityComboBoxFill(bool hosted, bool standardModule, bool shownInPane);
  void ModuleProcsGet();
  // Sets the combo's index with its Click handler kept quiet.
  void ComboListIndexSet(ui::ComboBox& combo, int32_t index);
  void txtName_Change();
  static bool Ticked(const ui::CheckBox& box) { return box.Value() == ui::vbChecked; }

  // frmProperty_build.cpp: OK and OK & New.
  // VB refuses the type at the chosen accessibility: false when the developer keeps it.
  bool ScopeCompiles();
  bool ModuleGetOrCreate();
  bool ErrorHandlerGet();  // false after a reported failure
  // Hosted: the property into the Class Builder's model; False when the class refuses its name.
  bool HostedStore(const std::string& name);
  void cmdOKAndNew_Click();

  ParentLink parent_;
  std::shared_ptr<clsProperty> property_;  // the working property
  std::shared_ptr<clsProperty> edited_;    // hosted: the Class Builder's property being edited
  bool add_to_end_ = false;
  std::string module_name_;                          // as given to init, for OK & New
  std::vector<basGlobal::NameSource> module_names_;  // of the module the property goes to
  std::string initial_name_;
  NameStart name_start_;
  bool has_error_handler_ = false;
  bool is_static_ = false;
  int32_t accessibility_ = 0;
  std::string default_error_handler_;
  int32_t default_error_handler_index_ = 0;
  int32_t saved_access_ = -1, saved_static_ = -1, saved_error_handler_ = -1;  // for OK & New
  bool just_initialised_ = false;
  bool updating_ = false;
  bool name_setting_ = false;
  bool copying_ = false;
  bool auto_prefixed_ = false;
  bool type_chosen_ = false;
  std::unique_ptr<clsComboExpand> combo_expand_;
  std::unique_ptr<clsHtmlHelpForForm> help_;
};
