// Connect's commands that show the tool windows. A window whose creation failed at start-up is
// Nothing, and its commands then do nothing.
#include "addin/shell/Connect.h"
#include "addin/shell/object_ref.h"
#include "addin/shell/tool_windows.h"
#include "platform/ide/window.h"
#include "platform/ui/dispatch.h"

namespace {
void WindowShow(const std::shared_ptr<ide::Window>& window) {
  if (window) window->SetVisible(true);
}
}  // namespace

void Connect::mnuhShortcutsAndSearch_Click(const ClickedControl&, bool&, bool&) { WindowShow(DirectAccessWindow); }
void Connect::mnuhDirectAccess_Click(const ClickedControl&, bool&, bool&) { WindowShow(DirectAccessWindow); }
void Connect::mnuhCodeExplorer_Click(const ClickedControl&, bool&, bool&) { WindowShow(CodeExplorerWindow); }
void Connect::mnuhQLOCodeExplorer_Click(const ClickedControl&, bool&, bool&) { WindowShow(CodeExplorerWindow); }

// The list in the order of the current tab index.
void Connect::mnuhTabOrder_Click(const ClickedControl&, bool&, bool&) {
  if (!TabOrderWindow) return;
  vb::Handler h("mnuhTabOrder_Click");
  h.Trap([] {
    TabOrderWindow->SetVisible(true);
    ui::CallByName(DocumentObject(TabOrderDoc), "RefreshList", {int16_t{3}});
  });
}
