#pragma once
// The Argument Builder: one argument of the procedure the Procedure Builder is composing (name, type,
// ByVal or ByRef, Optional with a default, Array, ParamArray), added to the parent's Procedure and
// listed there. It keeps the name's prefix in step with the type and ByVal/ByRef until the developer
// types in the name, and reads the type and ByVal/ByRef from a typed prefix. The Procedure Builder
// makes one on its first "&+" and keeps it, hidden between uses, until it unloads itself.
#include <cstdint>
#include <memory>
#include <string>

#include "addin/codegen/clsComboExpand.h"
#include "addin/codegen/colArguments.h"
#include "addin/codegen/name_start.h"
#include "addin/model/project_model.h"
#include "addin/services/clsHtmlHelpForForm.h"
#include "platform/ui/button.h"
#include "platform/ui/checkbox.h"
#include "platform/ui/controlarray.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/listbox.h"
#include "platform/ui/textbox.h"

class frmArgument : public ui::Form {
 public:
  frmArgument();

  // The Procedure Builder. The link does not keep it alive: the parent owns this dialog.
  std::shared_ptr<ui::Form> ParentForm() const { return parent_.lock(); }
  void SetParentForm(const std::shared_ptr<ui::Form>& form) { parent_ = form; }
  // The module at the caret and the procedure there, offered to a Constant Builder opened from here.
  std::shared_ptr<VariableCollection> ModuleVars;
  std::shared_ptr<ConstantCollection> ModuleConsts;
  std::shared_ptr<EnumCollection> ModuleEnums;
  std::shared_ptr<ProcCollection> ModuleProcs;
  std::shared_ptr<VariableCollection> ProcVars;
  std::shared_ptr<ConstantCollection> ProcConsts;

  void cboDataType_Click();
  // A Constant Builder's new constant becomes the default value.
  void ArgInsert(const std::string& text);
  bool chkByVal() const;
  void SetChkByVal(bool value);
  void SetChkByVal_Enabled(bool value);

  vb::Variant CallByName(std::string_view member, ui::Args& args) override;

  std::shared_ptr<ui::Label> lblName = Add<ui::Label>("lblName");
  std::shared_ptr<ui::TextBox> txtName = Add<ui::TextBox>("txtName");
  std::shared_ptr<ui::Label> lblDataType = Add<ui::Label>("lblDataType");
  std::shared_ptr<ui::ComboBox> cboDataType = Add<ui::ComboBox>("cboDataType");
  std::shared_ptr<ui::Label> lblDefaultValue = Add<ui::Label>("lblDefaultValue");
  std::shared_ptr<ui::ComboBox> cboDefaultValue = Add<ui::ComboBox>("cboDefaultValue");
  std::shared_ptr<ui::CheckBox> chkOptional = Add<ui::CheckBox>("chkOptional");
  std::shared_ptr<ui::CheckBox> chkArray = Add<ui::CheckBox>("chkArray");
  std::shared_ptr<ui::CheckBox> chkParamArray = Add<ui::CheckBox>("chkParamArray");
  // 0 ByVal, 1 ByRef.
  ui::ControlArray<ui::OptionButton> optByVal{*this, "optByVal"};
  std::shared_ptr<ui::CommandButton> cmdOK = Add<ui::CommandButton>("cmdOK");
  std::shared_ptr<ui::CommandButton> cmdOKAndNew = Add<ui::CommandButton>("cmdOKAndNew");
  std::shared_ptr<ui::CommandButton> cmdCancel = Add<ui::CommandButton>("cmdCancel");
  std::shared_ptr<ui::CommandButton> cmdHelp = Add<ui::CommandButton>("cmdHelp");

 protected:
  void Design() override;

 private:
  // frmArgument.cpp: loading, the check boxes' rules, the name and its prefixes.
  void Form_Load();
  void Form_Activate();
  void Form_Unload(int16_t& cancel);
  void InitVariables();
  std::shared_ptr<colArguments> ParentArguments() const;
  void ArgOrderRulesApply();
  void chkOptional_Click();
  void chkArray_Click();
  void chkParamArray_Click();
  void NamePrefixUpdate();
  void txtName_Change();
  void ClearFields();
  static void Tick(ui::CheckBox& box, bool on) { box.SetValue(on ? ui::vbChecked : ui::vbUnchecked); }
  static bool Ticked(const ui::CheckBox& box) { return box.Value() == ui::vbChecked; }

  // frmArgument_values.cpp: the default values offered, a new constant, and adding the argument.
  void DefaultValuesFill(const std::string& keep);
  void cboDefaultValue_DropDown();
  void cboDefaultValue_Click();
  bool PressOK();
  // What VB refuses in an argument (builder_target::ArgumentRefused): false, with a message and the
  // focus on what to change.
  bool ArgumentCompiles(const std::string& type);

  std::weak_ptr<ui::Form> parent_;
  bool refill_ = false;
  NameStart name_start_;
  bool first_activation_ = false;
  bool name_writing_ = false;
  bool option_guard_ = false;
  bool auto_prefix_ = false;
  bool type_chosen_ = false;
  std::unique_ptr<clsComboExpand> combo_expand_;
  std::unique_ptr<clsHtmlHelpForForm> help_;
};
