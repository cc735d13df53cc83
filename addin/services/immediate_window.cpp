#include "addin/services/immediate_window.h"

#include <memory>
#include <vector>

#include "addin/services/globals.h"
#include "addin/services/object_ref.h"
#include "platform/ide/vbe.h"
#include "platform/ide/windows.h"
#include "platform/ui/window.h"
#include "platform/vb/error.h"

namespace basGlobal {

int32_t ImmediateWindowHwndGet() {
  // Each step is tried on its own: a failing one is passed over and the next runs.
  int32_t hwnd = 0;
  int32_t focused = 0;
  vb::TryCall([&] { focused = ui::GetFocus(); });
  std::vector<std::shared_ptr<ide::Window>> windows;
  vb::TryCall([&] { windows = ObjRef(VBInstance)->Windows()->List(); });
  for (const auto& window : windows) {
    if (window->Type() != ide::vbext_wt_Immediate) continue;
    vb::TryCall([&] {
      if (!window->Visible()) window->SetVisible(true);
    });
    vb::TryCall([&] { window->SetFocus(); });
    vb::TryCall([&] {
      auto active = VBInstance->ActiveWindow();
      if (active && active->Type() == ide::vbext_wt_Immediate) hwnd = ui::GetFocus();
    });
    break;
  }
  vb::TryCall([&] { ui::SetFocus(focused); });
  return hwnd;
}

}  // namespace basGlobal
