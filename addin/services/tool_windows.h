#pragma once
// The add-in's three tool windows inside the IDE and their documents. Each is set when start-up
// creates it and stays Nothing when the creation failed. The documents are called late-bound, by
// member name (LateBound below).
#include <cstdint>
#include <memory>

namespace ide {
class VBE;
class Window;
class ToolDocument;
}  // namespace ide

// The "Shortcuts and Search" window and its docDirectAccess document.
inline std::shared_ptr<ide::Window> DirectAccessWindow;
inline std::shared_ptr<ide::ToolDocument> DirectAccessDoc;
// The "Code Explorer" window and its docCodeExplorer document.
inline std::shared_ptr<ide::Window> CodeExplorerWindow;
inline std::shared_ptr<ide::ToolDocument> CodeExplorerDoc;
// The tab-order window, its docTabOrder document and the IDE object kept with them.
inline std::shared_ptr<ide::Window> TabOrderWindow;
inline std::shared_ptr<ide::ToolDocument> TabOrderDoc;
inline std::shared_ptr<ide::VBE> TabOrderVBInstance;

namespace ui {
class Dispatchable;
}
// What late-bound callers see of a document: nullptr for Nothing (a call on it then raises 91).
ui::Dispatchable* DocumentObject(const std::shared_ptr<ide::ToolDocument>& document);

// The window shown or hidden as its true/false setting ("View Quillo Window", "View Code Explorer
// Window") says.
void WindowFollowsSetting(ide::Window& window, int32_t item);

namespace modTabOrder {

// Lets go of the tab-order window, its document and its IDE object, in that order.
void TabOrderWindowRelease();

}  // namespace modTabOrder
