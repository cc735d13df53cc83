#pragma once
// The chooser behind ten statement commands: a variable, a label, a Debug.Print statement, a With
// block, a named argument, or the test expression of a Select Case block. The command given to init
// (its mode) decides the caption, which controls show and what OK does; the enum chooser
// (Statement::SelectFromEnum) adds the options of its Case block.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "addin/model/clsScanProc.h"
#include "addin/model/project_model.h"
#include "addin/services/clsHtmlHelpForForm.h"
#include "platform/ui/button.h"
#include "platform/ui/checkbox.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/listbox.h"
#include "platform/ui/textbox.h"

class frmSelectFromList : public ui::Form {
 public:
  frmSelectFromList();

  // The one shared instance.
  static const std::shared_ptr<frmSelectFromList>& Instance();

  std::shared_ptr<ui::Label> lblList = Add<ui::Label>("lblList");
  std::shared_ptr<ui::ListBox> lstList = Add<ui::ListBox>("lstList");
  std::shared_ptr<ui::Label> lblVarlist = Add<ui::Label>("lblVarlist");
  std::shared_ptr<ui::ComboBox> cboVarlist = Add<ui::ComboBox>("cboVarlist");
  std::shared_ptr<ui::CheckBox> chkAddCaseElse = Add<ui::CheckBox>("chkAddCaseElse");
  std::shared_ptr<ui::TextBox> txtCaseElse = Add<ui::TextBox>("txtCaseElse");
  std::shared_ptr<ui::CheckBox> chkReturnValues = Add<ui::CheckBox>("chkReturnValues");
  std::shared_ptr<ui::CheckBox> chkCompact = Add<ui::CheckBox>("chkCompact");
  std::shared_ptr<ui::CheckBox> chkSingleCase = Add<ui::CheckBox>("chkSingleCase");
  std::shared_ptr<ui::CommandButton> cmdOK = Add<ui::CommandButton>("cmdOK");
  std::shared_ptr<ui::CommandButton> cmdCancel = Add<ui::CommandButton>("cmdCancel");
  std::shared_ptr<ui::CommandButton> cmdHelp = Add<ui::CommandButton>("cmdHelp");

  // The scan of the current module and procedure; a variable builder opened from here reads them.
  std::shared_ptr<ProcCollection> ModuleProcs;
  std::shared_ptr<VariableCollection> ModuleVars;
  std::shared_ptr<ConstantCollection> ModuleConsts;
  std::shared_ptr<VariableCollection> ProcVars;
  std::shared_ptr<ConstantCollection> ProcConsts;
  // The type a new variable or expression should have.
  std::string VarTypeName;
  // The timer form for the Select Case modes, which hand the choice back instead of writing it.
  std::shared_ptr<ui::Form> Parent;

  void init(const std::string& strKind);
  void GetCollections(std::shared_ptr<ProcCollection> rModuleProcs,
                      std::shared_ptr<VariableCollection> rModuleVars,
                      std::shared_ptr<ConstantCollection> rModuleConsts,
                      std::shared_ptr<VariableCollection> rProcVars,
                      std::shared_ptr<ConstantCollection> rProcConsts, std::shared_ptr<clsScanProc> rCurProc);
  // The variable builder's report of the variable it made.
  void NewVariable(const std::string& strVarName, int32_t lngVarType);
  const std::string& VarName() const { return mstrVarName; }
  // A nested Line of Code Builder's expression.
  void ArgInsert(const std::string& vstrArg, const vb::Variant& vType, int32_t vlngArgumentIndent);

  vb::Variant CallByName(std::string_view member, ui::Args& args) override;

 protected:
  void Design() override;

 private:
  void Form_Load();
  // OK by the mode: the enum chooser's Select Case block, a named argument, a With block, a label
  // statement, or a variable or expression chosen.
  void cmdOK_Click();
  void EnumBlockInsert(const std::string& enumName);
  void NamedArgumentInsert(const std::string& argument);
  void WithBlockInsert(std::string object);
  void LabelStatementInsert(std::string label);
  void VariableChosen(std::string choice);
  // A label typed by the person, on the clipboard with its colon; none when the person cancelled or
  // typed nothing, or typed what no GoTo may name, which they are told.
  std::optional<std::string> NewLabelAsk();
  void UnloadWhen(bool done);
  void lstList_Click();
  void cboVarlist_Click();
  void chkAddCaseElse_Click();
  void chkReturnValues_Click();
  void chkSingleCase_Click();
  // The rows below the list hidden: buttons and form move up by the space they took.
  void OptionsHide();
  std::vector<ui::Control*> OptionControls() const;
  void OpenNewCodeLineInstance(const std::string& sourceName, const std::string& returnTypes);
  // The variable builder, modal with this form as its parent; its variable's name, "" when cancelled.
  std::string NewVariableAsk(const std::string& typeName, bool typeList, bool objectsOnly);

  std::string mstrKind;
  std::string mstrLastEnum;
  std::string mstrVarName;
  int32_t mlngVarType = 0;
  std::shared_ptr<clsScanProc> mobjCurProc;
  std::unique_ptr<clsHtmlHelpForForm> mobjHelp;
};
