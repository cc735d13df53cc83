#pragma once
// The add-in's three tool windows inside the IDE and their documents. Each is set when start-up
// creates it and stays Nothing when the creation failed.
#include <memory>

namespace ide {
class VBE;
class Window;
}  // namespace ide
namespace ui {
class Dispatchable;
}

// The "Shortcuts and Search" window and its docDirectAccess document.
inline std::shared_ptr<ide::Window> DirectAccessWindow;
inline std::shared_ptr<ui::Dispatchable> DirectAccessDoc;
// The "Code Explorer" window and its docCodeExplorer document.
inline std::shared_ptr<ide::Window> CodeExplorerWindow;
inline std::shared_ptr<ui::Dispatchable> CodeExplorerDoc;
// The tab-order window, its docTabOrder document and the IDE object kept with them.
inline std::shared_ptr<ide::Window> TabOrderWindow;
inline std::shared_ptr<ui::Dispatchable> TabOrderDoc;
inline std::shared_ptr<ide::VBE> TabOrderVBInstance;

namespace modTabOrder {

// Lets go of the tab-order window, its document and its IDE object, in that order.
void TabOrderWindowRelease();

}  // namespace modTabOrder
