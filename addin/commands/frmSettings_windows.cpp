// Apply's step that shows or hides the dockable windows as their settings now say.
#include "addin/commands/frmSettings.h"
#include "addin/services/modIniVarsQuillo.h"
#include "addin/services/tool_windows.h"
#include "platform/ide/window.h"

void frmSettings::DockableWindowsFollowSettings() {
  if (DirectAccessWindow) WindowFollowsSetting(*DirectAccessWindow, Setting::ViewQuilloWindow);
  if (CodeExplorerWindow) WindowFollowsSetting(*CodeExplorerWindow, Setting::ViewCodeExplorerWindow);
}
