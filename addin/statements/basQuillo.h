#pragma once
// The statement commands: one dispatcher for every command text, the picture of the code around the
// caret it refreshes before each command, and the inserters that write the statements. The state
// lives between commands, so the dialogs a command opens read what the command saw.
#include <cstdint>
#include <memory>
#include <string>

#include "addin/codegen/enum_type_block.h"
#include "addin/codegen/statement_commands.h"
#include "addin/model/clsScanProc.h"
#include "addin/model/project_model.h"

namespace ui {
class ListControl;
}

namespace basQuillo {

// The command and its parameter as the last call gave them; a type look-up replays them.
inline std::string LastCommandText;
inline std::string LastParameter;
// The cleaned word at the caret (prefixed for Dim, Const and Property) and the raw selection.
inline std::string CurrentWord;
inline std::string SelectedText;
// The active module's declarations.
inline std::shared_ptr<VariableCollection> ModuleVars;
inline std::shared_ptr<ConstantCollection> ModuleConsts;
inline std::shared_ptr<EnumCollection> ModuleEnums;
inline std::shared_ptr<TypeCollection> ModuleTypes;
// Every procedure of the active module, keyed by name. Read when a command first asks after
// `initialize` (most never do); every command asks before it writes.
std::shared_ptr<ProcCollection> ModuleProcs();
// The procedure at the caret and what it declares; all nullptr outside a procedure.
inline std::shared_ptr<clsScanProc> CurProc;
inline std::shared_ptr<VariableCollection> ProcVars;
inline std::shared_ptr<ConstantCollection> ProcConsts;
inline std::shared_ptr<LabelCollection> ProcLabels;

// Registers the module for late-bound callers (the command handlers, the builders).
void Register();
// Drops the module's state above, as it is before the add-in first connects (tests).
void StateRelease();

// The entry of every statement command; the text is compared exactly. Reports its own errors.
void QuilloHandle(const std::string& command, std::string& parameter);
// Refreshes the state above; a failing step is reported and the next one runs.
void initialize(const std::string& command, const std::string& parameter);
// The error reporter's title part, then the hook.
void LastCommandSet(const std::string& text);
void LastCommandHook(const std::string& text);

// Blocks at the caret: the four If forms and the five loops.
void IfCodeInsert(const std::string& command);
void LoopCodeInsert(const std::string& command);
// Comment or uncomment the selected lines; errors end them silently.
void CommentLinesAdd();
void CommentLinesRemove();
// A quoted file or folder path at the caret.
void FilenameAdd();
void FoldernameAdd();

// A With block for the object; False when the text is empty or on a reported failure.
bool WithCodeInsert(const std::string& objectText);
// A one-line statement at the caret: on a blank line, inline where the command allows it, or on a
// new line below. False after a reported failure.
bool CodeInsert(const std::string& statement, const std::string& command, bool allowInline,
                bool leadingBlank);
// The label's line right above the End line of the procedure at the caret, unless the procedure
// has that label already. False after a reported failure.
bool LabelLineAdd(const std::string& label);
// Where AddCodeLine put its text: whether it took the caret's own line (the caret then stands in the
// new text), and the module it went to (a new module's name once made).
struct Placement {
  bool caretLineTaken = false;
  std::string module;
};
// A declaration line or block: into a member line, a procedure's declarations, the module's
// declarations or in place of the caret line; the name then on the clipboard unless noClipboard.
// Another module than the active pane's (or "<New Module>") gets it after its declarations, found or
// made as the declaration writer does. True when the text was placed.
bool AddCodeLine(const std::string& text, const std::string& name, bool noClipboard, int32_t memberLine,
                 const std::string& moduleName, Placement* placement = nullptr);

// The declaration commands' writers, called by the quick dialogs once the name passed its checks.
bool VarConstCodeInsert(const std::string& name, const std::string& typeName, int32_t kind,
                        const std::string& value);
bool TypeEnumCodeInsert(const std::string& name, bool isEnum, const std::string& members,
                        const std::string& moduleName, const std::string& startValue,
                        const std::string& prefix, const std::string& accessibility);
// The name with the prefix in front unless it already begins with it (case ignored, compared literally).
std::string PrefixAdd(const std::string& name, const std::string& prefix);

// The enums (10003) or types (10004) of the project and the module into the list, each name once.
void ItemsAdd(int32_t kind, ui::ListControl& list);
// The source's items into the target under their Names; a name already there is passed over.
template <class Source, class Target>
void AddToCollection(const Source& source, Target& target);
// A member at the end of the named Enum or Type block; False when nothing was written.
bool EnumItemAdd(const std::string& blockName, const std::string& memberText, bool isEnum);
// The quick dialogs' name check: 0 passed, 6 a failed check kept, 7 or 2 refused, errNameMissing.
int32_t NewNameIsOK(const std::string& name, int32_t kind);
// Types of names, looked up after the model and the state are refreshed; "" when unknown.
std::string VariableTypeGet(const std::string& name);
std::string FunctionReturnTypeGet(const std::string& name);

// Error handling from the named template (setting 4's when empty) in the procedure at the caret.
bool ErrorHandlingAdd(const std::string& templateName);

// What a test expression offered by the enum chooser is (its item data): a new variable, or a variable
// or function of that scope whose type is an enum.
enum ExpressionItem : int32_t {
  eiNewVariable = 1,
  eiProjectVariable = 1001,
  eiModuleVariable = 1002,
  eiProcedureVariable = 1003,
  eiLibraryFunction = 2001,
  eiProjectFunction = 2002,
  eiModuleFunction = 2003,
};
// Where the enum chooser found an enum (its item data).
enum EnumSource : int32_t {
  esModule = 1,
  esProject = 2,
  esLibrary = 3,
};
// A variable's item code, a function's: the expression names one.
inline bool IsVariableItem(int32_t itemCode) {
  return itemCode > 1000 && itemCode < 2000;
}
inline bool IsFunctionItem(int32_t itemCode) {
  return itemCode > 2000;
}

// The Select Case block for the chosen test expression, or for the chosen enum's members.
bool SelectCodeInsert(const std::string& command, const std::string& enumName, int32_t enumSource,
                      const std::string& expression, int32_t itemCode, bool caseElse, bool returnValues,
                      bool compact, bool singleCase, const std::string& caseElseText);

// The argument names of the call being typed, offered in the chooser.
void ExplicitArgumentAdd();

}  // namespace basQuillo

template <class Source, class Target>
void basQuillo::AddToCollection(const Source& source, Target& target) {
  for (const auto& item : source)
    if (item && !target.Contains(item->Name())) target.Add(item, item->Name());
}
