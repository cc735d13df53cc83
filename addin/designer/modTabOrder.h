#pragma once
// What the tab-order window needs of the IDE around it: whether the IDE runs the project, and the
// Alt keys it passes on to the IDE's main window. The window's globals and their release are the
// shell's (addin/services/tool_windows.h).
#include <cstdint>
#include <memory>

namespace ide {
class VBE;
}
namespace ui {
class Form;
}

namespace modTabOrder {

// True while the IDE runs or pauses the project: the first control of its "File" bar is disabled then.
bool IsIdeRunning(const std::shared_ptr<ide::VBE>& vbe);

// Alt and a letter typed in the document goes to the IDE's main window, so its menus open as they
// would anywhere in the IDE (MDI display model only); KeyCode is then cleared.
void ForwardAltKey(const ui::Form& doc, int16_t& KeyCode, int16_t Shift);

// The outermost parent of a window; the window itself when it has none.
int32_t TopParentWindow(int32_t hWnd);

}  // namespace modTabOrder
