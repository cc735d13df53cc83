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

// The IDE's main window, found at the first forwarded key and kept while the add-in is loaded.
inline int32_t mlngTopWindow = 0;

// True while the IDE runs or pauses the project: the first control of its "File" bar is disabled then.
bool IsIdeRunning(const std::shared_ptr<ide::VBE>& vbe);

// Alt and a letter typed in the document goes to the IDE's main window, so its menus open as they
// would anywhere in the IDE (MDI display model only); KeyCode is then cleared.
void ForwardAltKey(const ui::Form& doc, int16_t& KeyCode, int16_t Shift);

// The outermost parent of a window; the window itself when it has none.
int32_t TopParentWindow(int32_t hWnd);

}  // namespace modTabOrder

namespace basGlobal {
// The designer's globals (mlngTopWindow) as they are before the add-in first connects, then codegen
// and the layers below (CodegenStateReset); a new global of the layer is reset here. Tests call it.
void DesignerStateReset();
}  // namespace basGlobal
