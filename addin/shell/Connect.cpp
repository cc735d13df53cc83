#include "addin/shell/Connect.h"

#include <string>
#include <unordered_map>

#include "addin/shell/command_tree.h"
#include "addin/shell/frmTimer.h"
#include "addin/shell/frmTip.h"
#include "addin/shell/globals.h"
#include "addin/shell/immediate_window.h"
#include "addin/shell/modClipboard.h"
#include "addin/shell/modCodeFolders.h"
#include "addin/shell/modIniVarsQuillo.h"
#include "addin/shell/object_ref.h"
#include "addin/shell/product.h"
#include "addin/shell/startup.h"
#include "addin/shell/text_utilities.h"
#include "addin/shell/tool_windows.h"
#include "addin/shell/toolbar.h"
#include "platform/ide/command_bars.h"
#include "platform/ide/vbe.h"
#include "platform/ui/form.h"
#include "platform/vb/text.h"
#include "platform/win/files.h"

namespace {

struct Command {
  const char* name;
  CommandBarEventsMember Connect::*member;
  void (Connect::*handler)(const Connect::ClickedControl&, bool&, bool&);
};

// Every command member with its handler, in the order the class publishes them.
const Command kCommands[] = {
    {"mnuhQLOCodeLines", &Connect::mnuhQLOCodeLines, &Connect::mnuhQLOCodeLines_Click},
    {"mnuhQLOAddProcedure", &Connect::mnuhQLOAddProcedure, &Connect::mnuhQLOAddProcedure_Click},
    {"mnuhQLOAddClass", &Connect::mnuhQLOAddClass, &Connect::mnuhQLOAddClass_Click},
    {"mnuhQLOInsertVariable", &Connect::mnuhQLOInsertVariable, &Connect::mnuhQLOInsertVariable_Click},
    {"mnuhQLOExplicitArgument", &Connect::mnuhQLOExplicitArgument, &Connect::mnuhQLOExplicitArgument_Click},
    {"mnuhQLOAddControl", &Connect::mnuhQLOAddControl, &Connect::mnuhQLOAddControl_Click},
    {"mnuhQLOAddFragment", &Connect::mnuhQLOAddFragment, &Connect::mnuhQLOAddFragment_Click},
    {"mnuhQLOImportFile", &Connect::mnuhQLOImportFile, &Connect::mnuhQLOImportFile_Click},
    {"mnuhQLOExportFile", &Connect::mnuhQLOExportFile, &Connect::mnuhQLOExportFile_Click},
    {"mnuhErrorGotoLabel", &Connect::mnuhErrorGotoLabel, &Connect::mnuhErrorGotoLabel_Click},
    {"mnuhErrorResumeNext", &Connect::mnuhErrorResumeNext, &Connect::mnuhErrorResumeNext_Click},
    {"mnuhErrorGoto0", &Connect::mnuhErrorGoto0, &Connect::mnuhErrorGoto0_Click},
    {"mnuhErrorResume", &Connect::mnuhErrorResume, &Connect::mnuhErrorResume_Click},
    {"mnuhErrorHandling", &Connect::mnuhErrorHandling, &Connect::mnuhErrorHandling_Click},
    {"mnuhLineNumbersAdd", &Connect::mnuhLineNumbersAdd, &Connect::mnuhLineNumbersAdd_Click},
    {"mnuhLineNumbersRemove", &Connect::mnuhLineNumbersRemove, &Connect::mnuhLineNumbersRemove_Click},
    {"mnuhCommentLinesAdd", &Connect::mnuhCommentLinesAdd, &Connect::mnuhCommentLinesAdd_Click},
    {"mnuhCommentLinesRemove", &Connect::mnuhCommentLinesRemove, &Connect::mnuhCommentLinesRemove_Click},
    {"mnuhDebugPrint", &Connect::mnuhDebugPrint, &Connect::mnuhDebugPrint_Click},
    {"mnuhExit", &Connect::mnuhExit, &Connect::mnuhExit_Click},
    {"mnuhGoTo", &Connect::mnuhGoTo, &Connect::mnuhGoTo_Click},
    {"mnuhIfThen", &Connect::mnuhIfThen, &Connect::mnuhIfThen_Click},
    {"mnuhIfThenElse", &Connect::mnuhIfThenElse, &Connect::mnuhIfThenElse_Click},
    {"mnuhIfThenElseIf", &Connect::mnuhIfThenElseIf, &Connect::mnuhIfThenElseIf_Click},
    {"mnuhIfThenElseIfElse", &Connect::mnuhIfThenElseIfElse, &Connect::mnuhIfThenElseIfElse_Click},
    {"mnuhAddProcedure", &Connect::mnuhAddProcedure, &Connect::mnuhAddProcedure_Click},
    {"mnuhAddConstant", &Connect::mnuhAddConstant, &Connect::mnuhAddConstant_Click},
    {"mnuhAddVariable", &Connect::mnuhAddVariable, &Connect::mnuhAddVariable_Click},
    {"mnuhAddClass", &Connect::mnuhAddClass, &Connect::mnuhAddClass_Click},
    {"mnuhAddProperty", &Connect::mnuhAddProperty, &Connect::mnuhAddProperty_Click},
    {"mnuhCodeLines", &Connect::mnuhCodeLines, &Connect::mnuhCodeLines_Click},
    {"mnuhSetting", &Connect::mnuhSetting, &Connect::mnuhSetting_Click},
    {"mnuhHelpContents", &Connect::mnuhHelpContents, &Connect::mnuhHelpContents_Click},
    {"mnuhAbout", &Connect::mnuhAbout, &Connect::mnuhAbout_Click},
    {"mnuhWebSiteNewVersion", &Connect::mnuhWebSiteNewVersion, &Connect::mnuhWebSiteNewVersion_Click},
    {"mnuhWebSiteSupport", &Connect::mnuhWebSiteSupport, &Connect::mnuhWebSiteSupport_Click},
    {"mnuhWebSiteDownloads", &Connect::mnuhWebSiteDownloads, &Connect::mnuhWebSiteDownloads_Click},
    {"mnuhWebSiteVBDir", &Connect::mnuhWebSiteVBDir, &Connect::mnuhWebSiteVBDir_Click},
    {"mnuhFragmentAdd", &Connect::mnuhFragmentAdd, &Connect::mnuhFragmentAdd_Click},
    {"mnuhControlAdd", &Connect::mnuhControlAdd, &Connect::mnuhControlAdd_Click},
    {"mnuhSelectCaseElse", &Connect::mnuhSelectCaseElse, &Connect::mnuhSelectCaseElse_Click},
    {"mnuhInsertVariable", &Connect::mnuhInsertVariable, &Connect::mnuhInsertVariable_Click},
    {"mnuhSelectCase", &Connect::mnuhSelectCase, &Connect::mnuhSelectCase_Click},
    {"mnuhSelectCaseUcase", &Connect::mnuhSelectCaseUcase, &Connect::mnuhSelectCaseUcase_Click},
    {"mnuhSelectFromCustomEnum", &Connect::mnuhSelectFromCustomEnum, &Connect::mnuhSelectFromCustomEnum_Click},
    {"mnuhDoLoopWhile", &Connect::mnuhDoLoopWhile, &Connect::mnuhDoLoopWhile_Click},
    {"mnuhDoLoopUntil", &Connect::mnuhDoLoopUntil, &Connect::mnuhDoLoopUntil_Click},
    {"mnuhForEachNext", &Connect::mnuhForEachNext, &Connect::mnuhForEachNext_Click},
    {"mnuhForNext", &Connect::mnuhForNext, &Connect::mnuhForNext_Click},
    {"mnuhWhile", &Connect::mnuhWhile, &Connect::mnuhWhile_Click},
    {"mnuhDirectAccess", &Connect::mnuhDirectAccess, &Connect::mnuhDirectAccess_Click},
    {"mnuhVerifyShortcuts", &Connect::mnuhVerifyShortcuts, &Connect::mnuhVerifyShortcuts_Click},
    {"mnuhTabOrder", &Connect::mnuhTabOrder, &Connect::mnuhTabOrder_Click},
    {"mnuhDimString", &Connect::mnuhDimString, &Connect::mnuhDimString_Click},
    {"mnuhDimByte", &Connect::mnuhDimByte, &Connect::mnuhDimByte_Click},
    {"mnuhDimBoolean", &Connect::mnuhDimBoolean, &Connect::mnuhDimBoolean_Click},
    {"mnuhDimInteger", &Connect::mnuhDimInteger, &Connect::mnuhDimInteger_Click},
    {"mnuhDimLong", &Connect::mnuhDimLong, &Connect::mnuhDimLong_Click},
    {"mnuhDimSingle", &Connect::mnuhDimSingle, &Connect::mnuhDimSingle_Click},
    {"mnuhDimDouble", &Connect::mnuhDimDouble, &Connect::mnuhDimDouble_Click},
    {"mnuhDimCurrency", &Connect::mnuhDimCurrency, &Connect::mnuhDimCurrency_Click},
    {"mnuhDimDate", &Connect::mnuhDimDate, &Connect::mnuhDimDate_Click},
    {"mnuhDimVariant", &Connect::mnuhDimVariant, &Connect::mnuhDimVariant_Click},
    {"mnuhDimObject", &Connect::mnuhDimObject, &Connect::mnuhDimObject_Click},
    {"mnuhTipOfTheDayCodelineBuilder", &Connect::mnuhTipOfTheDayCodelineBuilder, &Connect::mnuhTipOfTheDayCodelineBuilder_Click},
    {"mnuhTipOfTheDayFragmentBuilder", &Connect::mnuhTipOfTheDayFragmentBuilder, &Connect::mnuhTipOfTheDayFragmentBuilder_Click},
    {"mnuhDimCollection", &Connect::mnuhDimCollection, &Connect::mnuhDimCollection_Click},
    {"mnuhDimAdd", &Connect::mnuhDimAdd, &Connect::mnuhDimAdd_Click},
    {"mnuhType", &Connect::mnuhType, &Connect::mnuhType_Click},
    {"mnuhCodeExplorer", &Connect::mnuhCodeExplorer, &Connect::mnuhCodeExplorer_Click},
    {"mnuhTypeItem", &Connect::mnuhTypeItem, &Connect::mnuhTypeItem_Click},
    {"mnuhTipOfTheDayQuilloStartup", &Connect::mnuhTipOfTheDayQuilloStartup, &Connect::mnuhTipOfTheDayQuilloStartup_Click},
    {"mnuhQLOCodeExplorer", &Connect::mnuhQLOCodeExplorer, &Connect::mnuhQLOCodeExplorer_Click},
    {"mnuhTipOfTheDayVarBuilder", &Connect::mnuhTipOfTheDayVarBuilder, &Connect::mnuhTipOfTheDayVarBuilder_Click},
    {"mnuhTipOfTheDayProcBuilder", &Connect::mnuhTipOfTheDayProcBuilder, &Connect::mnuhTipOfTheDayProcBuilder_Click},
    {"mnuhShortcutsAndSearch", &Connect::mnuhShortcutsAndSearch, &Connect::mnuhShortcutsAndSearch_Click},
    {"mnuhConstString", &Connect::mnuhConstString, &Connect::mnuhConstString_Click},
    {"mnuhConstByte", &Connect::mnuhConstByte, &Connect::mnuhConstByte_Click},
    {"mnuhConstBoolean", &Connect::mnuhConstBoolean, &Connect::mnuhConstBoolean_Click},
    {"mnuhConstInteger", &Connect::mnuhConstInteger, &Connect::mnuhConstInteger_Click},
    {"mnuhConstLong", &Connect::mnuhConstLong, &Connect::mnuhConstLong_Click},
    {"mnuhConstSingle", &Connect::mnuhConstSingle, &Connect::mnuhConstSingle_Click},
    {"mnuhConstDouble", &Connect::mnuhConstDouble, &Connect::mnuhConstDouble_Click},
    {"mnuhConstCurrency", &Connect::mnuhConstCurrency, &Connect::mnuhConstCurrency_Click},
    {"mnuhConstDate", &Connect::mnuhConstDate, &Connect::mnuhConstDate_Click},
    {"mnuhConstAdd", &Connect::mnuhConstAdd, &Connect::mnuhConstAdd_Click},
    {"mnuhEnum", &Connect::mnuhEnum, &Connect::mnuhEnum_Click},
    {"mnuhEnumItem", &Connect::mnuhEnumItem, &Connect::mnuhEnumItem_Click},
    {"mnuhFilename", &Connect::mnuhFilename, &Connect::mnuhFilename_Click},
    {"mnuhFolder", &Connect::mnuhFolder, &Connect::mnuhFolder_Click},
    {"mnuhPropString", &Connect::mnuhPropString, &Connect::mnuhPropString_Click},
    {"mnuhPropByte", &Connect::mnuhPropByte, &Connect::mnuhPropByte_Click},
    {"mnuhPropBoolean", &Connect::mnuhPropBoolean, &Connect::mnuhPropBoolean_Click},
    {"mnuhPropInteger", &Connect::mnuhPropInteger, &Connect::mnuhPropInteger_Click},
    {"mnuhPropLong", &Connect::mnuhPropLong, &Connect::mnuhPropLong_Click},
    {"mnuhPropSingle", &Connect::mnuhPropSingle, &Connect::mnuhPropSingle_Click},
    {"mnuhPropDouble", &Connect::mnuhPropDouble, &Connect::mnuhPropDouble_Click},
    {"mnuhPropCurrency", &Connect::mnuhPropCurrency, &Connect::mnuhPropCurrency_Click},
    {"mnuhPropDate", &Connect::mnuhPropDate, &Connect::mnuhPropDate_Click},
    {"mnuhPropVariant", &Connect::mnuhPropVariant, &Connect::mnuhPropVariant_Click},
    {"mnuhPropObject", &Connect::mnuhPropObject, &Connect::mnuhPropObject_Click},
    {"mnuhPropCollection", &Connect::mnuhPropCollection, &Connect::mnuhPropCollection_Click},
    {"mnuhPropAdd", &Connect::mnuhPropAdd, &Connect::mnuhPropAdd_Click},
    {"mnuhWith", &Connect::mnuhWith, &Connect::mnuhWith_Click},
};

const Command* CommandNamed(std::string_view name) {
  static const auto* byName = [] {
    auto* map = new std::unordered_map<std::string, const Command*>;
    for (const Command& c : kCommands) (*map)[vb::LCase(c.name)] = &c;
    return map;
  }();
  auto it = byName->find(vb::LCase(name));
  return it == byName->end() ? nullptr : it->second;
}

// Labels rise along the tree from 80 to 99 and along the bindings from 100 to 159.
int32_t LabelOf(size_t index, size_t count, int32_t first, int32_t span) {
  return first + static_cast<int32_t>(index * static_cast<size_t>(span) / count);
}

constexpr const char* kBarName = "Quillo";

}  // namespace

void Connect::AddinInstance_OnConnection(const std::shared_ptr<ide::VBE>& Application, int32_t ConnectMode,
                                         const std::shared_ptr<ide::AddIn>& AddInInst, ide::Custom&) {
  vb::Handler h("AddinInstance_OnConnection");
  h.PassOver(vb::errPathNotFound);
  h.Trap([&] {
    mlngConnectMode = ConnectMode;
    ConnectInstance = shared_from_this();
    VBInstance = Application;
  });
  // Faces may be pasted through the clipboard while the bar is built: the user's content comes back.
  int32_t clipFormat = 0;
  vb::Variant clipData;
  std::string clipText;
  h.Trap([&] { modClipboard::ClipboardSave(clipFormat, clipData, clipText); });
  h.Line(10);
  h.Trap([] {
    if (win::PathFileExistsA(modCodeFolders::BuildPath({modCodeFolders::AppFolder(), "testing.txt"}))) {
      TestingMode = true;
      ModalFlag = 0;
    } else {
      ModalFlag = 1;
    }
  });
  h.Line(20);
  h.Trap([] { ImmediateWindowHwnd = basGlobal::ImmediateWindowHwndGet(); });
  h.Line(24);
  h.Trap([] { basGlobal::AddInInitialize(); });
  h.Line(26);
  h.Trap([] { CurrentProjectFile.clear(); });
  h.Trap([] {
    TimerForm = std::make_shared<frmTimer>();
    TimerForm->LoadForm();
  });
  AddControls(h);
  BindCommands(h);
  h.Line(160);
  h.Trap([&] { TabOrder_OnConnection(ConnectMode, AddInInst); });
  h.Line(200);
  h.Trap([&] { DirectAccessToolWindowCreate(AddInInst); });
  h.Line(240);
  h.Trap([&] { CodeExplorerToolWindowCreate(AddInInst); });
  h.Line(320);
  h.Trap([&] { modClipboard::ClipboardRestore(clipFormat, clipData, clipText); });
}

void Connect::AddControls(vb::Handler& h) {
  h.Line(40);
  h.Trap([] { basGlobal::ToolBarCreate(VBInstance, ""); });
  h.Line(70);
  std::shared_ptr<ide::CommandBar> bar;
  h.Trap([&] { bar = ObjRef(ObjRef(VBInstance).CommandBars()).Item(kBarName); });
  auto tree = command_tree::MenuTree();
  controls_.assign(tree.size(), nullptr);
  // The popup last added at each depth is the parent of the entries one level deeper.
  std::vector<std::shared_ptr<ide::CommandBarControl>> popups;
  for (size_t i = 0; i < tree.size(); ++i) {
    const auto& entry = tree[i];
    h.Line(LabelOf(i, tree.size(), 80, 20));
    popups.resize(static_cast<size_t>(entry.depth) + 1);
    std::shared_ptr<ide::CommandBarControl> parent = entry.depth > 0 ? popups[static_cast<size_t>(entry.depth) - 1] : nullptr;
    if (entry.testingOnly && !TestingMode) continue;
    std::string tooltip = *entry.page ? std::string(product::WebSiteBase) + entry.page : std::string();
    h.Trap([&] {
      controls_[i] = basGlobal::AddMenuCommand(bar, entry.captionId, entry.type, entry.beginGroup, entry.faceId,
                                               parent, tooltip, false, 0);
      popups.back() = controls_[i];
    });
    if (entry.type == ide::msoControlDropdown) h.Trap([&] { ErrorHandlerList(controls_[i]); });
  }
}

void Connect::BindCommands(vb::Handler& h) {
  auto tree = command_tree::MenuTree();
  std::unordered_map<std::string, size_t> treeIndex;
  for (size_t i = 0; i < tree.size(); ++i)
    if (*tree[i].member) treeIndex[vb::LCase(tree[i].member)] = i;
  auto order = command_tree::BindingOrder();
  for (size_t j = 0; j < order.size(); ++j) {
    size_t i = treeIndex.at(vb::LCase(order[j]));
    if (tree[i].testingOnly && !TestingMode) continue;
    h.Line(LabelOf(j, order.size(), 100, 60));
    const Command& command = *CommandNamed(order[j]);
    h.Trap([&] {
      CommandBarEventsMember& member = this->*command.member;
      member.Release();
      member.source = ObjRef(ObjRef(VBInstance).Events()).CommandBarEvents(controls_[i]);
      auto handler = command.handler;
      member.sink = member.source->Click.Sink(
          [this, handler](const ClickedControl& control, bool& handled, bool& cancelDefault) {
            (this->*handler)(control, handled, cancelDefault);
          });
    });
  }
}

CommandBarEventsMember* Connect::CommandMember(std::string_view name) {
  const Command* command = CommandNamed(name);
  return command ? &(this->*command->member) : nullptr;
}

void Connect::AddinInstance_OnDisconnection(int32_t, ide::Custom&) {
  vb::TryCall([] { basGlobal::ToolBarRemove(VBInstance, ""); });
  vb::TryCall([] { ObjRef(TimerForm).UnloadForm(); });
  vb::TryCall([] { basGlobal::GlobalsRelease(); });
  vb::TryCall([] { TabOrderWindow.reset(); });
}

void Connect::ToolWindowsShowAndTip() {
  ObjRef(DirectAccessWindow).SetVisible(basGlobal::IsTrueString(vb::CStr(SettingValues[47])) != 0);
  ObjRef(CodeExplorerWindow).SetVisible(basGlobal::IsTrueString(vb::CStr(SettingValues[48])) != 0);
  ui::Default<frmTip>()->init(0, false);
}

void Connect::AddinInstance_OnStartupComplete(ide::Custom&) { ToolWindowsShowAndTip(); }

void Connect::AddinInstance_OnAddInsUpdate(ide::Custom&) {
  if (mlngConnectMode == ide::vbext_cm_AfterStartup) ToolWindowsShowAndTip();
}
