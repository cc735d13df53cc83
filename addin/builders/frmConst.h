#pragma once
// The Constant Builder: declares a constant at module level (Public, Private or plain Const) or in the
// procedure at the caret, or adds a member to the Enum block that holds the caret. It suggests the
// selected text as name and value, keeps the name's prefixes in step with the type and accessibility,
// and writes the typed value as a literal of the chosen type. The menu and the Shortcuts window open
// the shared dialog; the Code Explorer and the dialogs that act as its parent (builder_parent.h)
// create their own.
#include <memory>
#include <string>

#include "addin/builders/builder_parent.h"
#include "addin/codegen/clsComboExpand.h"
#include "addin/codegen/name_start.h"
#include "addin/model/clsScanProc.h"
#include "addin/services/clsHtmlHelpForForm.h"
#include "platform/ui/button.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/listbox.h"
#include "platform/ui/textbox.h"

class frmConst : public ui::Form {
 public:
  frmConst();

  // The shared dialog by name, and a new one for each request by "frmConst.New".
  static void Register();

  // Set by a caller that wants OK to paste the name at the caret even without a selection.
  bool mfInsertConstInstance = false;

  const std::shared_ptr<ui::Form>& ParentForm() const noexcept { return parent_.Get(); }
  void SetParentForm(std::shared_ptr<ui::Form> form) { parent_.Set(std::move(form)); }
  void cboDataType_Click();
  void cboModule_Click();
  // types: a type name or "(Long, String)"; onlyTypes locks the list to them. A predefined name (and
  // value) replace what the selection at the caret would suggest.
  void init(const std::string& vstrPredeterminedTypes = {}, bool vfOnlyPredeterminedTypes = false,
            const std::string& vstrPredefinedName = {}, const std::string& vstrPredefinedValue = {});
  // 1 procedure (no parent, a procedure at the caret and the empty entry), else 0 module.
  int32_t VarLevel() const;
  // 1 Public, 2 Private, 0 the empty entry or none. The setter selects them; any other value the first.
  int32_t Accessibility() const;
  void SetAccessibility(int32_t value);
  // The text becomes the value; a name that is only a prefix gets the text as its base name.
  void ArgInsert(const std::string& vstrArg);

  // OK (paste: OK & Paste): True when the constant was written.
  bool PressOK(bool paste);
  // The line for the name (cut and trimmed); name receives its tail, or the Enum member line.
  std::string BuildCodeLine(std::string& name, int32_t memberLine, const std::string& literal);

  vb::Variant CallByName(std::string_view member, ui::Args& args) override;

  std::shared_ptr<ui::Label> lblName = Add<ui::Label>("lblName");
  std::shared_ptr<ui::TextBox> txtName = Add<ui::TextBox>("txtName");
  std::shared_ptr<ui::Label> lblDataType = Add<ui::Label>("lblDataType");
  std::shared_ptr<ui::ComboBox> cboDataType = Add<ui::ComboBox>("cboDataType");
  std::shared_ptr<ui::Label> lblValue = Add<ui::Label>("lblValue");
  std::shared_ptr<ui::TextBox> txtValue = Add<ui::TextBox>("txtValue");
  std::shared_ptr<ui::Label> lblModule = Add<ui::Label>("lblModule");
  std::shared_ptr<ui::ComboBox> cboModule = Add<ui::ComboBox>("cboModule");
  std::shared_ptr<ui::Label> lblAccessibility = Add<ui::Label>("lblAccessibility");
  std::shared_ptr<ui::ComboBox> cboAccessibility = Add<ui::ComboBox>("cboAccessibility");
  std::shared_ptr<ui::Label> lblDescription = Add<ui::Label>("lblDescription");
  std::shared_ptr<ui::TextBox> txtDescription = Add<ui::TextBox>("txtDescription");
  std::shared_ptr<ui::CommandButton> cmdOK = Add<ui::CommandButton>("cmdOK");
  std::shared_ptr<ui::CommandButton> cmdOKAndPaste = Add<ui::CommandButton>("cmdOKAndPaste");
  std::shared_ptr<ui::CommandButton> cmdCancel = Add<ui::CommandButton>("cmdCancel");
  std::shared_ptr<ui::CommandButton> cmdHelp = Add<ui::CommandButton>("cmdHelp");

 protected:
  void Design() override;

 private:
  void Form_Load();
  void Form_Activate();
  void Form_Unload();
  // The entries the target module allows, the first selected.
  void AccessibilityFill();
  void NamePrefixRefresh();
  void txtName_Change();
  void cboDataType_Change();
  std::string TypeText() const { return cboDataType->Text(); }

  ParentLink parent_;
  DeclarationLists lists_;
  std::shared_ptr<clsScanProc> proc_scan_;
  std::string suggested_name_;
  std::string suggested_value_;
  NameStart name_start_;
  bool first_activation_ = false;
  bool loading_ = false;
  bool name_setting_ = false;
  bool auto_prefix_ = false;
  bool type_chosen_ = false;
  std::unique_ptr<clsComboExpand> combo_expand_;
  std::unique_ptr<clsHtmlHelpForForm> help_;
};
