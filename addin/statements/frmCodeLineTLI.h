#pragma once
// The Line of Code Builder: a group (a type of a referenced library, a module of the code-library
// folder, the current project or all of them), a procedure of it, and its call line in an editor whose
// return variable and arguments are placeholders filled from candidate lists. Insert writes the line at
// the caret, or hands it to the dialog that opened this one as a nested expression builder.
//
// One shared dialog serves the menu, Timer2 and the Shortcuts window; each nested instance is a new
// object (LateBound::NewForm), made by this dialog for a placeholder or by the selection list.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "addin/model/Ky_ProcDef.h"
#include "addin/model/project_model.h"
#include "addin/services/clsHtmlHelpForForm.h"
#include "platform/ui/button.h"
#include "platform/ui/checkbox.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/listbox.h"
#include "platform/ui/richtextbox.h"
#include "platform/ui/textbox.h"

class frmCodeLineTLI : public ui::Form {
 public:
  frmCodeLineTLI();
  // The shared dialog, and a new one for each nested instance, reached by name.
  static void Register();

  std::shared_ptr<ui::ListBox> lstGroups = Add<ui::ListBox>("lstGroups");
  std::shared_ptr<ui::ListBox> lstProcs = Add<ui::ListBox>("lstProcs");
  std::shared_ptr<ui::RichTextBox> txtProcLine = Add<ui::RichTextBox>("txtProcLine");
  std::shared_ptr<ui::ListBox> lstVars = Add<ui::ListBox>("lstVars");
  std::shared_ptr<ui::Label> lblInfo = Add<ui::Label>("lblInfo");
  std::shared_ptr<ui::TextBox> txtInfoProc = Add<ui::TextBox>("txtInfoProc");
  std::shared_ptr<ui::CheckBox> chkCallFunctionAsSub = Add<ui::CheckBox>("chkCallFunctionAsSub");
  std::shared_ptr<ui::CheckBox> chkComment = Add<ui::CheckBox>("chkComment");
  std::shared_ptr<ui::CheckBox> chkExplicit = Add<ui::CheckBox>("chkExplicit");
  std::shared_ptr<ui::CheckBox> chkEachArgumentNewLine = Add<ui::CheckBox>("chkEachArgumentNewLine");
  std::shared_ptr<ui::CommandButton> cmdOk = Add<ui::CommandButton>("cmdOk");
  std::shared_ptr<ui::CommandButton> cmdCancel = Add<ui::CommandButton>("cmdCancel");
  std::shared_ptr<ui::CommandButton> cmdHelp = Add<ui::CommandButton>("cmdHelp");
  std::shared_ptr<ui::CommandButton> cmdHelpFile = Add<ui::CommandButton>("cmdHelpFile");

  // Public variables, in their order: what child builders read through ParentForm.
  std::shared_ptr<ProcCollection> ModuleProcs;
  std::shared_ptr<VariableCollection> ModuleVars;
  std::shared_ptr<ConstantCollection> ModuleConsts;
  std::shared_ptr<TypeCollection> ModuleTypes;
  std::shared_ptr<EnumCollection> ModuleEnums;
  std::shared_ptr<VariableCollection> ProcVars;  // Nothing outside a procedure
  std::shared_ptr<ConstantCollection> ProcConsts;
  std::string mstrCurVar;     // the return variable in front of a function call
  std::string mstrSourceVar;  // the placeholder a nested instance builds; "" for a top-level one

  // Public members, in their order.
  void SetOpenedFromShortcutWindow(bool value) { opened_from_shortcut_window_ = value; }
  const std::shared_ptr<ui::Form>& ParentForm() const noexcept { return parent_form_; }
  // Kept only while no parent is set.
  void SetParentForm(std::shared_ptr<ui::Form> form);
  const std::string& ReturnTypes() const noexcept { return return_types_; }
  // Kept only while the filter is empty: "NotObject", "Object", "Variant" or a list of type names.
  void SetReturnTypes(const std::string& value);
  void FormLoad();
  // The name of a group or procedure to preselect, and whether the lists are then locked.
  void init(const std::string& varPredefinedProc = {}, bool fPredefinedOnly = false);
  // Callbacks of the Variable and Constant Builders opened for a placeholder.
  void AddNewVar(const std::shared_ptr<clsVariable>& robjVar, bool vblnModuleLevel);
  void AddNewConst(const std::shared_ptr<clsConstant>& robjConst, bool vblnModuleLevel);
  // A value in place of the selected placeholder (from a candidate, a child builder or a nested one).
  void ArgInsert(const std::string& vstrArg, const std::string& vType = {}, int32_t vlngArgumentIndent = 0,
                 bool vfUseQuotes = false);

  void lstGroups_Click();
  void lstProcs_Click();
  void cmdOk_Click();
  void cmdHelpFile_Click();

  vb::Variant CallByName(std::string_view member, ui::Args& args) override;

  // The text steps of Insert, kept apart from the dialog so each can be checked on its own.
  // Unfilled optional arguments go: bracketed segments dropped, then the commas they leave at the end.
  static std::string RemoveOptional(const std::string& text);
  // Explicit arguments leave no empty positions: " ," removed, "(, " made "(".
  static std::string ExplicitPositionsRemove(const std::string& text);
  // The first whole-word occurrence of the argument after position 1 replaced by the variable.
  static std::string ArgumentToVariable(const std::string& text, const std::string& argument,
                                        const std::string& variable);
  // Every ", " continued on a new line of `width` blanks.
  static std::string ArgumentsOnNewLines(const std::string& text, int32_t width);
  // "Ret = F(a, b)" as a Sub call, "F a, b"; the name end moves left with it. Unchanged without " = ".
  static std::string CallAsSub(const std::string& text, int32_t& nameEnd);
  // What a nested instance hands its parent: the expression right of the return variable.
  static std::string NestedValue(const std::string& text, const std::string& sourceVar, int32_t& nameEnd);
  // The caret line with the call put in at the caret column: on a blank line indented (one unit at
  // column 1), else after the text before the caret, the return variable left out after "=" or "&".
  static std::string LineWithCall(const std::string& line, int32_t caretColumn, std::string call,
                                  int32_t nameEnd, const std::string& indentUnit, bool eachArgumentNewLine,
                                  bool callOnly);

 protected:
  void Design() override;

 private:
  struct Bounds {
    int32_t start = 0, end = 0;  // from 0, end = start + length
    bool found = false;
  };

  // frmCodeLineTLI.cpp: loading, activation, keys, focus colours, unload.
  void Form_Load();
  void Form_Activate();
  void Form_KeyDown(int16_t& keyCode, int16_t shift);
  void Form_Unload();
  void ReturnVariableFromCaret();
  void PredefinedSelect();
  void FocusColour(ui::Control& control, bool focused);

  // frmCodeLineTLI_lists.cpp: groups, procedures, help and nested instances.
  void AddToGroups();
  void CurProjProcsAdd();
  void GroupsList();
  void ProcsList(std::string group);
  bool ReturnTypePasses(const Ky_ProcDef& proc) const;
  // The procedure of the chosen lstProcs entry; nullptr when none is chosen.
  std::shared_ptr<Ky_ProcDef> ChosenProc() const;
  void OpenNewCodeLineInstance();

  // frmCodeLineTLI_editor.cpp: placeholders and the candidate list.
  Bounds ReturnVarBounds(const std::string& text) const;
  Bounds ArgumentBounds(const std::string& text, size_t index) const;
  Bounds CurrentWordBounds() const;
  Bounds NextWordBounds() const;
  Bounds PreviousWordBounds() const;
  void CurrentWord(int16_t keyCode);
  void ListVars(bool returnVariable, const std::string& word);
  // The names of the source's items (Nothing adds none) whose type fits the placeholder's.
  template <class Items>
  void additem(std::string typeName, const Items* source, vb::Collection<std::string>& target);
  void ListShowAtCaret();
  void lstVars_Choose();
  void lstVars_KeyDown(int16_t& keyCode, int16_t shift);
  void lstVars_GotFocus();
  void lstVars_LostFocus();
  void txtProcLine_KeyDown(int16_t& keyCode, int16_t shift);
  void txtProcLine_LostFocus();
  void RemoveSquareBrackets();
  void ChildBuilderOpen(const char* form, const std::string& typeName);

  // frmCodeLineTLI_insert.cpp: Insert and the options.
  std::array<ui::CheckBox*, 4> Options() const;
  void OptionsStateRestore();
  void OptionClicked(size_t option);
  std::string GenerateVarName(const std::string& argumentName, const std::string& typeName, bool isArray);
  // Declares "Dim " & tail in the procedure at the caret, at module level outside one.
  void ProcedureLevelDeclare(const std::string& tail);
  void ValidateVariableForReturnValue();
  void LibraryProcedureCopy(const Ky_ProcDef& proc);
  std::string InsertAtCaret(std::string call, int32_t nameEnd);

  std::shared_ptr<Ky_ProcDefs> mcolAllProcs;
  std::shared_ptr<Ky_ProcDefs> mcolShownProcs;
  std::vector<std::string> mvarArgNames;  // empty: not allocated
  std::vector<std::string> mvarArgTypes;
  // Which placeholders took a value: one filled with its own argument's name is not left unfilled.
  std::vector<bool> arg_filled_;
  std::string mstrArgType;
  bool mblnArgIsEnum = false;
  std::string mvarNonObjectTypes;
  std::string mstrPredefined;
  bool mblnPredefinedOnly = false;
  bool mblnActivated = false;
  std::unique_ptr<clsHtmlHelpForForm> mobjHelp;
  std::shared_ptr<ui::Form> parent_form_;
  std::string return_types_;
  bool opened_from_shortcut_window_ = false;

  bool mblnSkipWordPick = false;
  bool mblnReturnVarPicked = false;
  bool mblnHadSelection = false;
  bool mblnListShown = false;
  bool mblnMouseDown = false;
  bool mblnTyping = false;

  // The options, in the order OptionsStateRestore walks them: explicit, each on a new line, call as
  // Sub, comment. A choice the user made outlives a procedure change and an unload.
  bool mblnProcClickBusy = false;
  bool option_set_by_user_[4] = {};
  int16_t option_value_[4] = {};
};
