// Error handling from a template added to the procedure at the caret: the On Error line at its top,
// the handler at its bottom, and what the template needs around them. A procedure that had On Error
// Resume Next gets the handler all the same, and the developer is told; one with a handler of its own,
// or with a label or constant of the handler's, is left as it is, and the developer is told.
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "addin/codegen/declaration_insertion.h"
#include "addin/codegen/error_handle_module.h"
#include "addin/codegen/error_handlers.h"
#include "addin/codegen/fragment_merge.h"
#include "addin/codegen/templates.h"
#include "addin/model/module_lines.h"
#include "addin/services/globals.h"
#include "addin/services/modIniVarsQuillo.h"
#include "addin/services/object_ref.h"
#include "addin/statements/basQuillo.h"
#include "platform/ide/code_module.h"
#include "platform/ide/code_pane.h"
#include "platform/ide/component.h"
#include "platform/ide/vbe.h"
#include "platform/ui/user.h"
#include "platform/vb/code_statements.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace basQuillo {

namespace {

// Whether the selection reaches up into another procedure than the one at the caret (its end).
bool SelectionReachesAbove(ide::CodeModule& code) {
  int32_t startLine = 0, startColumn = 0, endLine = 0, endColumn = 0;
  ObjRef(code.CodePane())->GetSelection(startLine, startColumn, endLine, endColumn);
  const int32_t above = CurProc->ProcStartLine - 1;
  ide::vbext_ProcKind kind = ide::vbext_pk_Proc;
  return startLine <= above && above >= 1 && !code.ProcOfLine(above, kind).empty();
}

}  // namespace

bool ErrorHandlingAdd(const std::string& templateName) {
  if (!CurProc) return false;
  bool added = false;
  vb::Handler h("basQuillo.ErrorHandlingAdd");
  h.Trap([&] {
    auto code = ObjRef(ObjRef(ObjRef(VBInstance)->ActiveCodePane())->CodeModule());
    const std::string moduleName = ObjRef(code->Parent())->Name();
    const std::string procName = CurProc->ProcName;
    const bool several = SelectionReachesAbove(*code);
    // The procedure's statements as VB reads them.
    const std::optional<module_lines::Framed> framed =
        module_lines::FramedAt(*code, CurProc->ProcRealStartLine);
    if (!framed) return;
    auto holds = [&](std::string_view statement, const std::function<bool(std::string_view)>& found = {}) {
      return module_lines::BodyHolds(framed->lines, framed->procedure, statement, found);
    };
    // A handler of its own, which a new On Error line would leave dead: the procedure stays as it is.
    std::string label;
    auto handler = [&](std::string_view rest) {
      label = rest.substr(0, std::min(rest.find_first_of(" \t"), rest.size()));
      return !label.empty() && label != "-1" && label.find_first_not_of('0') != std::string::npos;
    };
    if (holds("On Error GoTo", handler)) {
      ui::MsgBox(
          procName + " already has an error handler (On Error GoTo " + label + "): nothing was written.",
          ui::vbExclamation);
      return;
    }
    // A plain search: the label in a comment or a string counts as a handler already there.
    const std::string procText =
        code->Lines(CurProc->ProcRealStartLine, CurProc->ProcRealEndLine - CurProc->ProcRealStartLine + 1);
    if (vb::InStr(procText, SettingText(Setting::ErrorHandler) + ":", vb::vbTextCompare) > 0) return;
    // The handler goes into the body and above the exit line: without them (or with an Exit or End
    // statement that cannot be split from the statements before it) nothing is written, the constants
    // neither.
    if (!basGlobal::ProcBodyPresent(procName, CurProc->ProcOneLine) ||
        !basGlobal::ProcEndLinePresent(*CurProc) || !basGlobal::ProcExitLineSplittable(*CurProc))
      return;
    const bool moduleConst = SettingIsOn(Setting::MakeModuleConstantTrue);
    const bool procConst = SettingIsOn(Setting::MakeProcedureConstantTrue);
    std::string text = basGlobal::ErrorHandlerTextGet(
        templateName.empty() ? SettingText(Setting::DefaultErrorHandle) : templateName);
    auto uses = [&](const char* placeholder) { return vb::InStr(text, placeholder, vb::vbTextCompare) > 0; };
    const bool moduleNamed = uses("{MODULENAME}") && moduleConst;
    const std::string procConstName = SettingText(Setting::ProcedureNameConstant);
    std::string procConstLine;
    if (uses("{PROCEDURENAME}") && procConst) {
      procConstLine = "Const " + procConstName + " = \"" + procName + "\"";
      if (holds(procConstLine)) procConstLine.clear();
    }
    // The error-handling module the handler calls is added only once nothing stops the command.
    bool handleModule = false;
    basGlobal::NormalizeErrorHandlerCode(text, moduleName, procName, CurProc->ProcTypeStr, moduleConst,
                                         procConst, &handleModule);
    // A label the handler writes, or the constant it declares, that the procedure has already would be
    // a second one VB refuses: nothing is written, and the developer is told which.
    auto hasLabel = [&](std::string_view name) {
      const module_lines::Lines& lines = framed->lines;
      for (int32_t n = framed->procedure.header; n <= framed->procedure.last && n <= lines.LastLine();
           n = lines.Last(n) + 1)
        if (lines.HasLabel(n) && vb::TextEquals(vb::LabelAt(lines.Text(n)), name)) return true;
      return false;
    };
    for (const std::string& line : vb::Split(text, vb::vbCrLf)) {
      const std::string written(vb::LabelAt(line));
      if (!written.empty() && hasLabel(written)) {
        ui::MsgBox(procName + " already has the label " + written +
                       ", which the error handler writes: nothing was written.",
                   ui::vbExclamation);
        return;
      }
    }
    if (!procConstLine.empty() && ((ProcVars && ProcVars->Contains(procConstName)) ||
                                   (ProcConsts && ProcConsts->Contains(procConstName)))) {
      ui::MsgBox(procName + " already declares " + procConstName +
                     ", which the error handler declares: nothing was written.",
                 ui::vbExclamation);
      return;
    }
    if (handleModule) basGlobal::ErrorHandleModuleEnsure();
    if (moduleNamed) basGlobal::ModuleNameConstAdd(moduleName, false);
    if (!procConstLine.empty()) {
      std::string module = moduleName;
      basGlobal::VarConstCodeAdd(procConstLine, module, false, false, "", 0, false);
    }
    basGlobal::FragmentToProcedureAdd(text, CurProc.get());
    added = true;
    // Errors the procedure let pass now go to the handler: the developer is told, the steps kept.
    if (holds("On Error Resume Next"))
      ui::MsgBox(procName + " already has On Error Resume Next: the error handler was added all the same.",
                 ui::vbOKOnly | ui::vbExclamation);
    // The procedure at the caret alone is handled, whatever the selection: the developer is told.
    if (several)
      ui::MsgBox("Error handling was added to " + procName +
                     " only: Add Error Handling handles the procedure at the caret, not each one the "
                     "selection reaches.",
                 ui::vbOKOnly | ui::vbInformation);
  });
  return added;
}

}  // namespace basQuillo
