#pragma once
// The Variable Builder: declares a variable at module level (Dim, Public, Private) or in the procedure
// at the caret (Dim, Static), or adds an argument to that procedure's header ("Interface"). It
// suggests the selected word as the name and keeps the name's prefixes in step with the chosen type
// and level until the developer types in the name. One shared dialog serves the menu, the Shortcuts
// window, the Select Case command's deferred opening and the selection list; the Line of Code Builder
// and the fragment dialog create their own and act as its parent (builder_parent.h).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "addin/builders/builder_parent.h"
#include "addin/codegen/clsComboExpand.h"
#include "addin/codegen/name_start.h"
#include "addin/codegen/type_lists.h"
#include "addin/model/Ky_ProcDef.h"
#include "addin/model/clsScanProc.h"
#include "addin/services/clsHtmlHelpForForm.h"
#include "platform/ide/enums.h"
#include "platform/ui/button.h"
#include "platform/ui/checkbox.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/listbox.h"
#include "platform/ui/textbox.h"
#include "platform/vb/code_expression.h"

class frmVar : public ui::Form {
 public:
  frmVar();

  // The shared dialog, reached by name.
  static void Register();

  // The level list's item numbers (each entry's ItemData).
  enum Item : int32_t {
    itemDimModule = 1,
    itemDimProcedure = 2,
    itemInterface = 3,
    itemPublic = 4,
    itemPrivate = 5,
    itemStatic = 6
  };
  // The texts of items 1 to 6; [0] is unused.
  static const std::array<std::string, 7>& AccessibilityItem();

  const std::shared_ptr<ui::Form>& ParentForm() const noexcept { return parent_.Get(); }
  void SetParentForm(std::shared_ptr<ui::Form> form) { parent_.Set(std::move(form)); }
  void cboDataType_Click();
  void cboModule_Click();
  // types: a type name or "(Long, String)"; onlyTypes locks the type box to them; forWith offers the
  // object types alone; insertInstance pastes the new name and a blank at the caret after OK.
  void init(const std::string& vstrPredeterminedTypes = {}, bool vfOnlyPredeterminedTypes = false,
            bool vfForWith = false, bool vfInsertInstance = false);
  // 0 module, 1 procedure, 2 argument.
  int32_t VarLevel() const;
  // 1 Public, 2 Private, 4 Static, 0 the others. The setter takes an item number (0: the first entry).
  int32_t Accessibility() const;
  void SetAccessibility(int32_t item);
  bool IsStatic() const;
  // The text becomes the name, prefixed again.
  void ArgInsert(const std::string& vstrArg);

  // OK (paste: OK & Paste): True when the declaration was made.
  bool PressOK(bool paste);
  // The declaration line; name receives its tail (the line without its keyword).
  std::string BuildCodeLine(std::string& name);

  vb::Variant CallByName(std::string_view member, ui::Args& args) override;

  std::shared_ptr<ui::Label> lblName = Add<ui::Label>("lblName");
  std::shared_ptr<ui::TextBox> txtName = Add<ui::TextBox>("txtName");
  std::shared_ptr<ui::Label> lblDataType = Add<ui::Label>("lblDataType");
  std::shared_ptr<ui::ComboBox> cboDataType = Add<ui::ComboBox>("cboDataType");
  std::shared_ptr<ui::Label> lblAccessibility = Add<ui::Label>("lblAccessibility");
  std::shared_ptr<ui::ComboBox> cboAccessibility = Add<ui::ComboBox>("cboAccessibility");
  std::shared_ptr<ui::Label> lblModule = Add<ui::Label>("lblModule");
  std::shared_ptr<ui::ComboBox> cboModule = Add<ui::ComboBox>("cboModule");
  std::shared_ptr<ui::Label> lblDescription = Add<ui::Label>("lblDescription");
  std::shared_ptr<ui::TextBox> txtDescription = Add<ui::TextBox>("txtDescription");
  std::shared_ptr<ui::CheckBox> chkArray = Add<ui::CheckBox>("chkArray");
  std::shared_ptr<ui::Label> lblDimensions = Add<ui::Label>("lblDimensions");
  std::shared_ptr<ui::TextBox> txtDimensions = Add<ui::TextBox>("txtDimensions");
  std::shared_ptr<ui::Label> lblLength = Add<ui::Label>("lblLength");
  std::shared_ptr<ui::TextBox> txtLength = Add<ui::TextBox>("txtLength");
  std::shared_ptr<ui::Frame> fraInterface = Add<ui::Frame>("fraInterface");
  std::shared_ptr<ui::Label> lblArgument = Add<ui::Label>("lblArgument", fraInterface.get());
  std::shared_ptr<ui::ComboBox> cboArgument = Add<ui::ComboBox>("cboArgument", fraInterface.get());
  std::shared_ptr<ui::CheckBox> chkByVal = Add<ui::CheckBox>("chkByVal", fraInterface.get());
  std::shared_ptr<ui::CheckBox> chkOptional = Add<ui::CheckBox>("chkOptional", fraInterface.get());
  std::shared_ptr<ui::TextBox> txtDefault = Add<ui::TextBox>("txtDefault", fraInterface.get());
  std::shared_ptr<ui::CheckBox> chkParamArray = Add<ui::CheckBox>("chkParamArray", fraInterface.get());
  std::shared_ptr<ui::Frame> fraObject = Add<ui::Frame>("fraObject");
  std::shared_ptr<ui::CheckBox> chkNew = Add<ui::CheckBox>("chkNew", fraObject.get());
  std::shared_ptr<ui::CheckBox> chkNothing = Add<ui::CheckBox>("chkNothing", fraObject.get());
  std::shared_ptr<ui::CheckBox> chkWith = Add<ui::CheckBox>("chkWith", fraObject.get());
  std::shared_ptr<ui::CommandButton> cmdOK = Add<ui::CommandButton>("cmdOK");
  std::shared_ptr<ui::CommandButton> cmdOKAndPaste = Add<ui::CommandButton>("cmdOKAndPaste");
  std::shared_ptr<ui::CommandButton> cmdCancel = Add<ui::CommandButton>("cmdCancel");
  std::shared_ptr<ui::CommandButton> cmdHelp = Add<ui::CommandButton>("cmdHelp");

 protected:
  void Design() override;

 private:
  // frmVar.cpp: loading, the context, the level list, the name and its prefixes.
  void Form_Load();
  void Form_Activate();
  void Form_Unload();
  void ContextRead();
  void AccessibilityComboBoxFill();
  // Selects the entry of the item; 380 when the list does not hold it.
  void LevelSelect(int32_t item);
  // The level the scope a prefix names: 1 Public, 2 Dim - Module, 4 and 5 Interface (ByVal for 5) where
  // the list offers it.
  void LevelFromScope(int32_t scope, bool firstOtherwise);
  void NamePrefixRefresh();
  void NameSet(const std::string& name);
  void txtName_Change();
  void cboDataType_Change();
  void cboArgument_Click();
  void chkOptional_Click();
  void txtLength_KeyPress(int16_t& keyAscii);

  // frmVar_states.cpp: which control is available for which choice.
  void SetControlsState();

  // frmVar_build.cpp: what OK does.
  void CurrentProcArgGet();
  void OptionalSet();
  // False after a reported failure; the code is then as it was. `typeKind`: the kind of the type as
  // the type box was read.
  bool ArgumentAdd(int32_t typeKind);
  void ObjectLinesAdd(const std::string& name, bool addNew, bool addNothing, bool addWith);
  // A Public member VB refuses (of a type its module keeps to itself; in an object module an array, a
  // fixed-length string or a user-defined type) is made Private when the developer says so: false when
  // the developer keeps it, and nothing is written.
  bool PublicMemberCompiles(const std::string& name, const std::string& moduleName,
                            const basGlobal::TypeReading& type);
  // An array's bounds VB takes (vb::ArrayBoundsRefusal): false, said why, with the focus on them.
  bool BoundsAccepted(const vb::ConstantLookup& constants);
  std::string ActiveModuleName() const;
  // What the new name is checked against: the scanned lists, and at module level every name of the
  // target module; a new member of the Type block at the caret (memberLine) only the Type's members.
  std::vector<basGlobal::NameSource> NameSources(const std::string& moduleName, int32_t memberLine,
                                                 const std::string& blockName) const;
  // Before writing: 438 for a member of the parent that the report will call and that it lacks.
  void ParentMembersCheck(bool projectWide) const;
  // A public variable of a standard module goes to ProjectVariables, another to the parent; then the
  // parent gets the name.
  void ParentReport(const std::shared_ptr<clsVariable>& variable, bool projectWide, bool moduleLevel);
  std::string TypeText() const;
  static bool Ticked(const ui::CheckBox& box) { return box.Value() == ui::vbChecked; }

  ParentLink parent_;
  DeclarationLists lists_;
  std::shared_ptr<clsScanProc> proc_scan_;
  std::shared_ptr<Ky_ProcDef> proc_def_;
  bool proc_def_from_project_ = false;
  bool in_proc_ = false;
  ide::vbext_ProcKind proc_kind_ = ide::vbext_pk_Proc;  // of the procedure at the caret
  std::string proc_name_;
  bool on_header_ = false;
  std::string suggested_name_;
  NameStart name_start_;
  bool next_argument_required_ = false;
  bool insert_instance_ = false;
  bool first_activation_ = false;
  bool loading_ = false;
  bool name_setting_ = false;
  bool states_updating_ = false;
  bool auto_prefix_ = false;
  bool type_chosen_ = false;
  std::unique_ptr<clsComboExpand> combo_expand_;
  std::unique_ptr<clsHtmlHelpForForm> help_;
};
