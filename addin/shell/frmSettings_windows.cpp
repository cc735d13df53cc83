// Apply's step that shows or hides the dockable windows as their settings now say.
#include "addin/shell/frmSettings.h"
#include "addin/shell/modIniVarsQuillo.h"
#include "addin/shell/text_utilities.h"
#include "addin/shell/tool_windows.h"
#include "platform/ide/window.h"

namespace {

constexpr size_t kViewQuilloWindow = 47;
constexpr size_t kViewCodeExplorerWindow = 48;

void FollowSetting(const std::shared_ptr<ide::Window>& window, size_t item) {
  if (!window) return;
  bool wanted = basGlobal::IsTrueString(vb::CStr(SettingValues[item])) != 0;
  if (window->Visible() != wanted) window->SetVisible(wanted);
}

}  // namespace

void frmSettings::DockableWindowsFollowSettings() {
  FollowSetting(DirectAccessWindow, kViewQuilloWindow);
  FollowSetting(CodeExplorerWindow, kViewCodeExplorerWindow);
}
