// Connect's command handlers and the filling of the error-handling drop-down.
#include "addin/codegen/error_handlers.h"
#include "addin/shell/Connect.h"
#include "addin/shell/modIniVarsQuillo.h"
#include "addin/shell/object_ref.h"
#include "platform/vb/text.h"

void Connect::ErrorHandlerList(const std::shared_ptr<ide::CommandBarControl>& cbo) {
  vb::Handler h("Connect.ErrorHandlerList");
  h.Trap([&] {
    std::string chosen = vb::CStr(SettingValues[29]);
    int32_t selected = 0;
    auto& list = ObjRef(cbo);
    auto names = basGlobal::ErrorHandlersList();
    for (const std::string& name : ObjRef(names)) {
      if (vb::TextEquals(name, chosen)) selected = list.ListCount() + 1;
      list.AddItem(name, list.ListCount() + 1);
    }
    list.SetListIndex(selected);
  });
}

// The commands' handlers; each command gets its work with the handlers' own change.
void Connect::mnuhQLOCodeLines_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhQLOAddProcedure_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhQLOAddClass_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhQLOInsertVariable_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhQLOExplicitArgument_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhQLOAddControl_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhQLOAddFragment_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhQLOImportFile_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhQLOExportFile_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhErrorGotoLabel_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhErrorResumeNext_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhErrorGoto0_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhErrorResume_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhErrorHandling_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhLineNumbersAdd_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhLineNumbersRemove_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhCommentLinesAdd_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhCommentLinesRemove_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhDebugPrint_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhExit_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhGoTo_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhIfThen_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhIfThenElse_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhIfThenElseIf_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhIfThenElseIfElse_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhAddProcedure_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhAddConstant_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhAddVariable_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhAddClass_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhAddProperty_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhCodeLines_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhSetting_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhAbout_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhFragmentAdd_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhControlAdd_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhSelectCaseElse_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhInsertVariable_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhSelectCase_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhSelectCaseUcase_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhSelectFromCustomEnum_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhDoLoopWhile_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhDoLoopUntil_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhForEachNext_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhForNext_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhWhile_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhDirectAccess_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhVerifyShortcuts_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhTabOrder_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhDimString_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhDimByte_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhDimBoolean_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhDimInteger_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhDimLong_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhDimSingle_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhDimDouble_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhDimCurrency_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhDimDate_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhDimVariant_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhDimObject_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhDimCollection_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhDimAdd_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhType_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhCodeExplorer_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhTypeItem_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhQLOCodeExplorer_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhShortcutsAndSearch_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhConstString_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhConstByte_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhConstBoolean_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhConstInteger_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhConstLong_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhConstSingle_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhConstDouble_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhConstCurrency_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhConstDate_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhConstAdd_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhEnum_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhEnumItem_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhFilename_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhFolder_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhPropString_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhPropByte_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhPropBoolean_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhPropInteger_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhPropLong_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhPropSingle_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhPropDouble_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhPropCurrency_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhPropDate_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhPropVariant_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhPropObject_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhPropCollection_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhPropAdd_Click(const ClickedControl&, bool&, bool&) {}
void Connect::mnuhWith_Click(const ClickedControl&, bool&, bool&) {}
