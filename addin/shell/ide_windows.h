#pragma once
// The IDE's windows as the shell walks them: VBE.Windows in their order, and VBE.ActiveWindow.
// The emulated IDE hands its window list over here (Attach) when the add-in connects; without one
// the IDE has no windows to walk.
#include <functional>
#include <memory>
#include <vector>

#include "platform/ide/window.h"

namespace ide_windows {

struct Source {
  std::function<std::vector<std::shared_ptr<ide::Window>>()> windows;
  std::function<std::shared_ptr<ide::Window>()> active;
};

void Attach(Source source);
void Detach();

// Empty, and nullptr, without a source.
std::vector<std::shared_ptr<ide::Window>> Windows();
std::shared_ptr<ide::Window> ActiveWindow();

}  // namespace ide_windows
