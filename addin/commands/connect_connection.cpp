// Connect's connection and disconnection, and what it does once the IDE has started or the add-ins
// changed.
#include "addin/commands/Connect.h"

#include "addin/commands/frmTimer.h"
#include "addin/commands/startup.h"
#include "addin/commands/toolbar.h"
#include "addin/services/frmTip.h"
#include "addin/services/globals.h"
#include "addin/services/immediate_window.h"
#include "addin/services/modClipboard.h"
#include "addin/services/modCodeFolders.h"
#include "addin/services/modIniVarsQuillo.h"
#include "addin/services/object_ref.h"
#include "addin/services/tool_windows.h"
#include "platform/ide/vbe.h"
#include "platform/ide/window.h"
#include "platform/ui/form.h"
#include "platform/vb/variant.h"
#include "platform/win/files.h"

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

void Connect::AddinInstance_OnDisconnection(int32_t, ide::Custom&) {
  vb::TryCall([] { basGlobal::ToolBarRemove(VBInstance, ""); });
  vb::TryCall([] { ObjRef(TimerForm)->UnloadForm(); });
  vb::TryCall([] { basGlobal::GlobalsRelease(); });
  vb::TryCall([] { TabOrderWindow.reset(); });
}

void Connect::ToolWindowsShowAndTip() {
  WindowFollowsSetting(*ObjRef(DirectAccessWindow), Setting::ViewQuilloWindow);
  WindowFollowsSetting(*ObjRef(CodeExplorerWindow), Setting::ViewCodeExplorerWindow);
  ui::Default<frmTip>()->init(0, false);
}

void Connect::AddinInstance_OnStartupComplete(ide::Custom&) {
  ToolWindowsShowAndTip();
}

void Connect::AddinInstance_OnAddInsUpdate(ide::Custom&) {
  if (mlngConnectMode == ide::vbext_cm_AfterStartup) ToolWindowsShowAndTip();
}
