// Error handling from a template added to the procedure at the caret: the On Error line at its top,
// the handler at its bottom, and what the template needs around them. A procedure that had On Error
// Resume Next gets the handler all the same, and the developer is told.
#include <string>

#include "addin/codegen/declaration_insertion.h"
#include "addin/codegen/error_handle_module.h"
#include "addin/codegen/error_handlers.h"
#include "addin/codegen/fragment_merge.h"
#include "addin/codegen/templates.h"
#include "addin/model/source_lines.h"
#include "addin/services/globals.h"
#include "addin/services/modIniVarsQuillo.h"
#include "addin/services/object_ref.h"
#include "addin/statements/basQuillo.h"
#include "platform/ide/code_module.h"
#include "platform/ide/code_pane.h"
#include "platform/ide/component.h"
#include "platform/ide/vbe.h"
#include "platform/ui/user.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace basQuillo {

bool ErrorHandlingAdd(const std::string& templateName) {
  if (!CurProc) return false;
  bool added = false;
  vb::Handler h("basQuillo.ErrorHandlingAdd");
  h.Trap([&] {
    auto code = ObjRef(ObjRef(ObjRef(VBInstance)->ActiveCodePane())->CodeModule());
    const std::string moduleName = ObjRef(code->Parent())->Name();
    const std::string procName = CurProc->ProcName;
    const std::string procText =
        code->Lines(CurProc->ProcRealStartLine, CurProc->ProcRealEndLine - CurProc->ProcRealStartLine + 1);
    // A plain search: the label in a comment or a string counts as a handler already there.
    if (vb::InStr(procText, SettingText(Setting::ErrorHandler) + ":", vb::vbTextCompare) > 0) return;
    // The handler goes above the End line: without one nothing is written, the constants neither.
    if (!basGlobal::ProcEndLinePresent(*CurProc)) return;
    const bool moduleConst = SettingIsOn(Setting::MakeModuleConstantTrue);
    const bool procConst = SettingIsOn(Setting::MakeProcedureConstantTrue);
    std::string text = basGlobal::ErrorHandlerTextGet(
        templateName.empty() ? SettingText(Setting::DefaultErrorHandle) : templateName);
    auto uses = [&](const char* placeholder) { return vb::InStr(text, placeholder, vb::vbTextCompare) > 0; };
    if (uses("{ERRORHANDLEPROCEDURE}")) basGlobal::ErrorHandleModuleEnsure();
    if (uses("{MODULENAME}") && moduleConst) basGlobal::ModuleNameConstAdd(moduleName, false);
    if (uses("{PROCEDURENAME}") && procConst) {
      std::string line = "Const " + SettingText(Setting::ProcedureNameConstant) + " = \"" + procName + "\"";
      if (!basGlobal::ContainsInCode(procText, line)) {
        std::string module = moduleName;
        basGlobal::VarConstCodeAdd(line, module, false, false, "", 0, false);
      }
    }
    basGlobal::NormalizeErrorHandlerCode(text, moduleName, procName, CurProc->ProcTypeStr, moduleConst,
                                         procConst);
    basGlobal::FragmentToProcedureAdd(text, CurProc.get());
    added = true;
    // Errors the procedure let pass now go to the handler: the developer is told, the steps kept.
    if (basGlobal::ContainsInCode(procText, "On Error Resume Next"))
      ui::MsgBox(procName + " already has On Error Resume Next", ui::vbOKOnly | ui::vbExclamation);
  });
  return added;
}

}  // namespace basQuillo
