/*
 * Prepares the add-in's settings, prefixes, keywords and library folders, and lets go of the
 * shared model, window and IDE references when they are no longer wanted.
 */
#include "addin/shell/startup.h"

#include "addin/codegen/globals.h"
#include "addin/codegen/name_checks.h"
#include "addin/codegen/prefix_table.h"
#include "addin/model/project_model.h"
#include "addin/shell/Connect.h"
#include "addin/shell/globals.h"
#include "addin/shell/modCodeFolders.h"
#include "addin/shell/modIniVarsQuillo.h"
#include "addin/shell/object_ref.h"
#include "addin/shell/tool_windows.h"
#include "platform/ide/vbe.h"
#include "platform/ide/windows.h"
#include "platform/ui/window.h"
#include "platform/vb/error.h"

namespace basGlobal {

// Each step has a Trap of its own, so an error ends only the step it arose in and the later ones
// still run.
void AddInInitialize() {
  vb::Handler h("basGlobal.AddInInitialize");
  h.Trap([] { modIniVarsQuillo::InitializeGlobalVars(true); });
  h.Trap([] { TypePrefixFromIniFile(); });
  h.Trap([] { KeywordsInit(); });
  h.Trap([] { modCodeFolders::EnsureLibraryFolders(); });
}

// A reset drops only this global's reference: an object held elsewhere lives on. Resetting an
// empty pointer does nothing, so a second call is harmless.
void GlobalsRelease() {
  ProjectProcs.reset();
  ProjectVariables.reset();
  ProjectConstants.reset();
  ProjectEnums.reset();
  ProjectTypes.reset();
  LibraryProcs.reset();
  ProcGroups.reset();
  LibraryEnums.reset();
  LibraryClasses.reset();
  StdModules.reset();
  ReferencesSeen.reset();
  LibraryFolderProcs.reset();
  ConnectInstance.reset();
  VarPrefixes.reset();
  ConstPrefixes.reset();
  VBInstance.reset();
  modTabOrder::TabOrderWindowRelease();
  DirectAccessWindow.reset();
  DirectAccessDoc.reset();
  CodeExplorerWindow.reset();
  CodeExplorerDoc.reset();
}

void HostWindowFocus() {
  if (HostLibraryName != "Outlook") return;
  int32_t host = 0;
  // Separate TryCalls let the focus step run even when the host window is not found. Win32's
  // CloseWindow minimizes a window; it does not destroy it.
  vb::TryCall([&] { host = ui::FindWindowA("rctrl_renwnd32"); });
  vb::TryCall([&] { ui::CloseWindow(host); });
  vb::TryCall([&] { ObjRef(ObjRef(ObjRef(VBInstance).Windows()).Item(1)).SetFocus(); });
}

}  // namespace basGlobal

namespace modTabOrder {

void TabOrderWindowRelease() {
  TabOrderWindow.reset();
  TabOrderDoc.reset();
  TabOrderVBInstance.reset();
}

}  // namespace modTabOrder
