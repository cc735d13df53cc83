#include "addin/designer/modTabOrder.h"

#include "addin/codegen/globals.h"
#include "addin/services/object_ref.h"
#include "addin/services/tool_windows.h"
#include "platform/ide/command_bar.h"
#include "platform/ide/command_bar_control.h"
#include "platform/ide/command_bars.h"
#include "platform/ide/vbe.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"

namespace modTabOrder {

namespace {
// lParam of a system key: only the context code, which says that Alt is down.
constexpr int32_t kAltDown = 0x20000000;
}  // namespace

bool IsIdeRunning(const std::shared_ptr<ide::VBE>& vbe) {
  return !ObjRef(ObjRef(ObjRef(vbe)->CommandBars()->Item("File"))->Controls()->Item(1))->Enabled();
}

void ForwardAltKey(const ui::Form& doc, int16_t& KeyCode, int16_t Shift) {
  if (Shift != ui::vbAltMask || KeyCode < 'A' || KeyCode > 'Z') return;
  if (ObjRef(TabOrderVBInstance)->DisplayModel() == ide::vbext_dm_SDI) return;
  if (mlngTopWindow == 0) mlngTopWindow = TopParentWindow(doc.hWnd());
  ui::PostMessageA(mlngTopWindow, ui::WM_SYSKEYDOWN, KeyCode, kAltDown);
  KeyCode = 0;
  ui::SetFocus(mlngTopWindow);
}

int32_t TopParentWindow(int32_t hWnd) {
  int32_t top = hWnd;
  for (int32_t parent = ui::GetParent(top); parent != 0; parent = ui::GetParent(top)) top = parent;
  return top;
}

}  // namespace modTabOrder

void basGlobal::DesignerStateReset() {
  modTabOrder::mlngTopWindow = 0;
  CodegenStateReset();
}
