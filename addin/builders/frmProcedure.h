#pragma once
// The Procedure Builder: the developer describes a new Sub or Function (name, module, accessibility,
// kind, return type, arguments and the generation options) and OK writes it into its module. The
// menu and the Code Explorer open the shared dialog; the Class Builder opens it in Method mode
// ("Method Builder"), where OK hands the method back to it instead of writing code.
#include <cstdint>
#include <memory>
#include <string>

#include "addin/codegen/clsClass.h"
#include "addin/codegen/clsComboExpand.h"
#include "addin/codegen/clsProcedure.h"
#include "addin/services/clsHtmlHelpForForm.h"
#include "platform/ui/button.h"
#include "platform/ui/checkbox.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/listbox.h"
#include "platform/ui/textbox.h"

class frmArgument;

class frmProcedure : public ui::Form {
 public:
  frmProcedure();
  ~frmProcedure() override;

  // The shared dialog, reached by name.
  static void Register();

  // The model being edited; a new one at every init. The Argument Builder adds to its Arguments.
  std::shared_ptr<clsProcedure> Procedure;
  bool mfIsMethod = false;
  // Handed to Create on OK: the procedure after the module's last line; the caret into it.
  void SetAddProcedureToEndOfModule(bool value) { to_end_of_module_ = value; }
  void SetSetCursorToProcedure(bool value) { set_cursor_ = value; }
  void init(bool isMethod = false);
  void cboModule_Click();
  // Answers the type-ahead object's call for the return-type box.
  void cboReturnValueType_Click() {}
  // Refills lstArguments in argument order and selects the entry at index when there is one.
  void ArgumentsList(int32_t& index);
  void GetOptions();
  bool HasErrorHandler() const noexcept { return has_error_handler_; }
  void SetHasErrorHandler(bool value);
  bool IsStatic() const noexcept { return is_static_; }
  void SetIsStatic(bool value);
  // 0 none, 1 Public, 2 Private, 3 Friend: the code last given, and the entry of that index selected.
  int32_t Accessibility() const noexcept { return accessibility_; }
  void SetAccessibility(int32_t value);

  vb::Variant CallByName(std::string_view member, ui::Args& args) override;

  std::shared_ptr<ui::Label> lblName = Add<ui::Label>("lblName");
  std::shared_ptr<ui::TextBox> txtName = Add<ui::TextBox>("txtName");
  std::shared_ptr<ui::Label> lblModule = Add<ui::Label>("lblModule");
  std::shared_ptr<ui::ComboBox> cboModule = Add<ui::ComboBox>("cboModule");
  std::shared_ptr<ui::Label> lblAccessibility = Add<ui::Label>("lblAccessibility");
  std::shared_ptr<ui::ComboBox> cboAccessibility = Add<ui::ComboBox>("cboAccessibility");
  std::shared_ptr<ui::Label> lblStatic = Add<ui::Label>("lblStatic");
  std::shared_ptr<ui::ComboBox> cboStatic = Add<ui::ComboBox>("cboStatic");
  std::shared_ptr<ui::Label> lblProcType = Add<ui::Label>("lblProcType");
  std::shared_ptr<ui::ComboBox> cboProcType = Add<ui::ComboBox>("cboProcType");
  std::shared_ptr<ui::Label> lblReturnValueType = Add<ui::Label>("lblReturnValueType");
  std::shared_ptr<ui::ComboBox> cboReturnValueType = Add<ui::ComboBox>("cboReturnValueType");
  std::shared_ptr<ui::Label> lblDescription = Add<ui::Label>("lblDescription");
  std::shared_ptr<ui::TextBox> txtDescription = Add<ui::TextBox>("txtDescription");
  std::shared_ptr<ui::Label> lblArguments = Add<ui::Label>("lblArguments");
  std::shared_ptr<ui::ListBox> lstArguments = Add<ui::ListBox>("lstArguments");
  std::shared_ptr<ui::CommandButton> cmdNewArg = Add<ui::CommandButton>("cmdNewArg");
  std::shared_ptr<ui::CommandButton> cmdDelArg = Add<ui::CommandButton>("cmdDelArg");
  std::shared_ptr<ui::CommandButton> cmdUpArg = Add<ui::CommandButton>("cmdUpArg");
  std::shared_ptr<ui::CommandButton> cmdDownArg = Add<ui::CommandButton>("cmdDownArg");
  std::shared_ptr<ui::Frame> fraOptions = Add<ui::Frame>("fraOptions");
  std::shared_ptr<ui::Label> lblAddErrorHandler = Add<ui::Label>("lblAddErrorHandler", fraOptions.get());
  std::shared_ptr<ui::ComboBox> cboAddErrorHandler =
      Add<ui::ComboBox>("cboAddErrorHandler", fraOptions.get());
  std::shared_ptr<ui::CheckBox> chkAddHeader = Add<ui::CheckBox>("chkAddHeader", fraOptions.get());
  std::shared_ptr<ui::CheckBox> chkAddHourglass = Add<ui::CheckBox>("chkAddHourglass", fraOptions.get());
  std::shared_ptr<ui::CheckBox> chkAddProcedureConstant =
      Add<ui::CheckBox>("chkAddProcedureConstant", fraOptions.get());
  std::shared_ptr<ui::CheckBox> chkAddModuleConstant =
      Add<ui::CheckBox>("chkAddModuleConstant", fraOptions.get());
  std::shared_ptr<ui::CheckBox> chkArgumentsOnSeparateLine =
      Add<ui::CheckBox>("chkArgumentsOnSeparateLine", fraOptions.get());
  std::shared_ptr<ui::CheckBox> chkAddReturnStatement =
      Add<ui::CheckBox>("chkAddReturnStatement", fraOptions.get());
  std::shared_ptr<ui::CommandButton> cmdOK = Add<ui::CommandButton>("cmdOK");
  std::shared_ptr<ui::CommandButton> cmdCancel = Add<ui::CommandButton>("cmdCancel");
  std::shared_ptr<ui::CommandButton> cmdHelp = Add<ui::CommandButton>("cmdHelp");

 protected:
  void Design() override;

 private:
  // frmProcedure.cpp: loading, the lists, the control states and the reactions.
  void Form_Load();
  void Form_Activate();
  void Form_Unload();
  void Form_KeyDown(int16_t& keyCode, int16_t shift);
  void LoadCombos();
  // The Class Builder's part of init: the method being edited put into the model and the controls.
  void MethodTake();
  void SetControlsState();
  void AccessibilitySet();
  // False when the entry selected before is gone and the empty one is shown.
  bool AccessibilityComboBoxFill(bool friendAllowed);
  bool FriendAllowed() const;
  // A selection the dialog makes itself: no reaction runs, and a failure is passed over.
  void Select(ui::ListControl& list, int32_t index);
  void Tick(ui::CheckBox& box, bool on);
  void ModuleConstantFlagRead();
  void ModuleConstantBoxSet();
  void RememberedValueRecord(ui::CheckBox& box, int16_t& remembered);

  // frmProcedure_arguments.cpp: the argument list's buttons.
  void cmdNewArg_Click();
  void cmdDelArg_Click();
  // Swaps the selected argument with its neighbour (-1 above, +1 below).
  void ArgumentMove(int32_t step);

  // frmProcedure_build.cpp: what OK does.
  bool PressOk();
  void ModelFromControls();
  bool ProcBuild();
  // VB refuses some types at the chosen accessibility: false when the developer keeps it.
  bool ScopeCompiles();
  void ErrorHandlerGet();
  // The module the text of cboModule names, created when asked; "" when the developer gave none.
  std::string ModuleResolve(const std::string& text);
  // The class the Class Builder is building, that a method goes to.
  static std::shared_ptr<clsClass> HostClass();
  void MethodHandBack();

  std::shared_ptr<clsProcedure> selected_method_;
  bool to_end_of_module_ = false;
  bool set_cursor_ = false;
  // The defaults GetOptions read.
  std::string default_error_handler_;
  int16_t default_header_ = 0, default_hourglass_ = 0, default_procedure_constant_ = 0,
          default_module_constant_ = 0, default_return_ = 0, default_separate_lines_ = 0;
  // What the developer last clicked in the two boxes that come and go with the kind and the arguments.
  int16_t remembered_separate_lines_ = 0, remembered_return_ = 0;
  bool user_click_ = false;
  bool has_error_handler_ = false;
  bool is_static_ = false;
  int32_t accessibility_ = 0;
  int32_t default_error_handler_index_ = 0;
  bool module_has_constant_ = false;
  bool loading_ = false;
  bool states_updating_ = false;
  bool first_activation_ = false;
  std::string suggested_name_;
  std::string code_;
  std::shared_ptr<frmArgument> argument_builder_;
  std::unique_ptr<clsComboExpand> combo_expand_;
  std::unique_ptr<clsHtmlHelpForForm> help_;
};
