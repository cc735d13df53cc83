#include "addin/services/tool_windows.h"

#include "addin/services/modIniVarsQuillo.h"

#include "platform/ide/vbe.h"
#include "platform/ide/window.h"
#include "platform/ide/windows.h"
#include "platform/ui/dispatch.h"
#include "platform/vb/error.h"

ui::Dispatchable* DocumentObject(const std::shared_ptr<ide::ToolDocument>& document) {
  auto* late = dynamic_cast<ui::Dispatchable*>(document.get());
  if (document && !late) vb::Raise(vb::errNoSuchMember);
  return late;
}

void WindowFollowsSetting(ide::Window& window, int32_t item) {
  window.SetVisible(SettingIsOn(item));
}

namespace modTabOrder {

void TabOrderWindowRelease() {
  TabOrderWindow.reset();
  TabOrderDoc.reset();
  TabOrderVBInstance.reset();
}

}  // namespace modTabOrder
