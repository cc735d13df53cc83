// Connect's tool windows: their creation at start-up, the commands that show them (which do nothing
// for a window whose creation failed), and the IDE event sinks that keep them up to date.
#include <string>

#include "addin/commands/Connect.h"
#include "addin/model/model_upkeep.h"
#include "addin/services/globals.h"
#include "addin/services/modIniVarsQuillo.h"
#include "addin/services/object_ref.h"
#include "addin/services/text_utilities.h"
#include "addin/services/tool_windows.h"
#include "platform/ide/component.h"
#include "platform/ide/components.h"
#include "platform/ide/designer.h"
#include "platform/ide/project.h"
#include "platform/ide/vbe.h"
#include "platform/ide/window.h"
#include "platform/ide/windows.h"
#include "platform/ui/dispatch.h"
#include "platform/win/resources.h"

namespace {

constexpr const char* kLibrary = "Quillo";

bool CodeExplorerReady() {
  return CodeExplorerDoc && vb::CBool(ui::CallByName(DocumentObject(CodeExplorerDoc), "Initialized"));
}

bool TabOrderVisible() {
  return TabOrderWindow && TabOrderWindow->Visible();
}

// The project itself, not its name: two open projects may share one.
ide::ProjectRef ProjectOf(const ide::ComponentRef& component) {
  return ObjRef(ObjRef(ObjRef(component)->Collection())->Parent());
}

// A dockable window of a document class of the add-in's library; its place is kept under the
// document's name and the library's.
void CreateDockable(const std::shared_ptr<ide::AddIn>& addIn, const std::string& document,
                    const char* caption, std::shared_ptr<ide::Window>& window,
                    std::shared_ptr<ide::ToolDocument>& doc) {
  window = ObjRef(ObjRef(VBInstance)->Windows())
               ->CreateToolWindow(addIn, kLibrary + std::string(".doc") + document, caption,
                                  document + kLibrary, doc);
}

// An event sink running one of Connect's handlers; what fails in it goes back to the IDE.
template <class... Args>
auto Sink(Connect* self, void (Connect::*handler)(Args...)) {
  return [self, handler](std::remove_cvref_t<Args>... args) { (self->*handler)(args...); };
}

void WindowShow(const std::shared_ptr<ide::Window>& window) {
  if (window) window->SetVisible(true);
}

}  // namespace

void Connect::TabOrder_OnConnection(int32_t ConnectMode, const std::shared_ptr<ide::AddIn>& AddInInst) {
  vb::Handler h("TabOrder_OnConnection");
  h.Trap([&] {
    TabOrderVBInstance = VBInstance;
    auto& vbe = *ObjRef(VBInstance);
    auto create = [&](const std::shared_ptr<ide::AddIn>& addIn) {
      TabOrderWindow = ObjRef(vbe.Windows())
                           ->CreateToolWindow(addIn, std::string(kLibrary) + ".docTabOrder",
                                              win::LoadResString(2010), "_T_A_B__O_R_D_E_R_", TabOrderDoc);
    };
    if (ConnectMode != ide::vbext_cm_External) {
      create(AddInInst);
    } else {
      // Connected from outside: a separately installed tab-order add-in that is connected owns the window.
      std::shared_ptr<ide::AddIn> entry;
      vb::TryCall([&] { entry = ObjRef(vbe.Addins())->Item("TabOrder.Connect"); });
      if (!entry)
        create(ObjRef(vbe.Addins())->Item(1));
      else if (!entry->Connect())
        create(entry);
    }
    auto& events = *ObjRef(vbe.Events());
    PrjHandler.Set(events.VBProjectsEvents());
    PrjHandler.Sink(&ide::VBProjectsEvents::ItemAdded, Sink(this, &Connect::PrjHandler_ItemAdded));
    PrjHandler.Sink(&ide::VBProjectsEvents::ItemRenamed, Sink(this, &Connect::PrjHandler_ItemRenamed));
    PrjHandler.Sink(&ide::VBProjectsEvents::ItemRemoved, Sink(this, &Connect::PrjHandler_ItemRemoved));
    CmpHandler.Set(events.VBComponentsEvents(nullptr));
    CmpHandler.Sink(&ide::VBComponentsEvents::ItemAdded, Sink(this, &Connect::CmpHandler_ItemAdded));
    CmpHandler.Sink(&ide::VBComponentsEvents::ItemRemoved, Sink(this, &Connect::CmpHandler_ItemRemoved));
    CmpHandler.Sink(&ide::VBComponentsEvents::ItemRenamed, Sink(this, &Connect::CmpHandler_ItemRenamed));
    CmpHandler.Sink(&ide::VBComponentsEvents::ItemActivated, Sink(this, &Connect::CmpHandler_ItemActivated));
    CmpHandler.Sink(&ide::VBComponentsEvents::ItemSelected, Sink(this, &Connect::CmpHandler_ItemSelected));
    CtlHandler.Set(events.VBControlsEvents(nullptr, nullptr));
    CtlHandler.Sink(&ide::VBControlsEvents::ItemAdded, Sink(this, &Connect::CtlHandler_ItemAdded));
    CtlHandler.Sink(&ide::VBControlsEvents::ItemRenamed, Sink(this, &Connect::CtlHandler_ItemRenamed));
    CtlHandler.Sink(&ide::VBControlsEvents::ItemRemoved, Sink(this, &Connect::CtlHandler_ItemRemoved));
  });
}

void Connect::DirectAccessToolWindowCreate(const std::shared_ptr<ide::AddIn>& AddInInst) {
  vb::Handler h("Connect.DirectAccessToolWindowCreate");
  h.Trap([&] {
    CreateDockable(AddInInst, "DirectAccess", "Shortcuts and Search", DirectAccessWindow, DirectAccessDoc);
  });
}

void Connect::CodeExplorerToolWindowCreate(const std::shared_ptr<ide::AddIn>& AddInInst) {
  vb::Handler h("Connect.CodeExplorerToolWindowCreate");
  h.Trap([&] {
    CreateDockable(AddInInst, "CodeExplorer", "Code Explorer", CodeExplorerWindow, CodeExplorerDoc);
    ui::CallByName(DocumentObject(CodeExplorerDoc), "Initialize", {true});
    // Until the person has once shown it, the window follows its setting.
    if (!vb::CBool(ui::CallByName(DocumentObject(CodeExplorerDoc), "OnceOpened")))
      WindowFollowsSetting(*CodeExplorerWindow, Setting::ViewCodeExplorerWindow);
  });
}

void Connect::PrjHandler_ItemAdded(const ide::ProjectRef& VBProject) {
  if (CodeExplorerReady()) ui::CallByName(DocumentObject(CodeExplorerDoc), "VBProjectAdd", {VBProject});
}

void Connect::PrjHandler_ItemRenamed(const ide::ProjectRef& VBProject, const std::string&) {
  if (!CodeExplorerReady()) return;
  ui::CallByName(DocumentObject(CodeExplorerDoc), "VBProjectRemove", {VBProject});
  ui::CallByName(DocumentObject(CodeExplorerDoc), "VBProjectAdd", {VBProject});
}

void Connect::PrjHandler_ItemRemoved(const ide::ProjectRef& VBProject) {
  // The model was read from the project that closes: it empties, and the watcher's next tick reads
  // the project active then.
  vb::TryCall([&] {
    std::string fileName = ObjRef(VBProject)->FileName();
    if (fileName.empty()) fileName = "NewProject";
    if (!vb::TextEquals(fileName, CurrentProjectFile)) return;
    CurrentProjectFile.clear();
    basGlobal::ProjectModelClear();
  });
  if (TabOrderVisible()) ui::CallByName(DocumentObject(TabOrderDoc), "RefreshList", {int16_t{0}});
  if (CodeExplorerReady())
    ui::CallByName(DocumentObject(CodeExplorerDoc), "VBProjectRemove", {ObjRef(VBProject)});
}

void Connect::CmpHandler_ItemAdded(const ide::ComponentRef& VBComponent) {
  if (CodeExplorerReady()) ui::CallByName(DocumentObject(CodeExplorerDoc), "VBComponentAdd", {VBComponent});
}

void Connect::CmpHandler_ItemRemoved(const ide::ComponentRef& VBComponent) {
  if (CodeExplorerReady())
    ui::CallByName(DocumentObject(CodeExplorerDoc), "VBComponentRemove",
                   {ProjectOf(VBComponent), ObjRef(VBComponent)->Name()});
}

void Connect::CmpHandler_ItemRenamed(const ide::ComponentRef& VBComponent, const std::string& OldName) {
  if (!CodeExplorerReady()) return;
  ui::CallByName(DocumentObject(CodeExplorerDoc), "VBComponentRemove", {ProjectOf(VBComponent), OldName});
  ui::CallByName(DocumentObject(CodeExplorerDoc), "VBComponentAdd", {VBComponent});
}

void Connect::CmpHandler_ItemActivated(const ide::ComponentRef&) {
  vb::TryCall([] {
    if (TabOrderVisible()) ui::CallByName(DocumentObject(TabOrderDoc), "RefreshList", {int16_t{0}});
  });
}

void Connect::CmpHandler_ItemSelected(const ide::ComponentRef& VBComponent) {
  CmpHandler_ItemActivated(VBComponent);
}

void Connect::CtlHandler_ItemAdded(const ide::ControlRef& VBControl) {
  if (TabOrderVisible()) ui::CallByName(DocumentObject(TabOrderDoc), "ControlAdded", {VBControl});
}

void Connect::CtlHandler_ItemRenamed(const ide::ControlRef& VBControl, const std::string& OldName,
                                     int32_t OldIndex) {
  if (TabOrderVisible())
    ui::CallByName(DocumentObject(TabOrderDoc), "ControlRenamed", {VBControl, OldName, OldIndex});
}

void Connect::CtlHandler_ItemRemoved(const ide::ControlRef& VBControl) {
  if (TabOrderVisible()) ui::CallByName(DocumentObject(TabOrderDoc), "ControlRemoved", {VBControl});
}

void Connect::mnuhShortcutsAndSearch_Click(const ClickedControl&, bool&, bool&) {
  WindowShow(DirectAccessWindow);
}
void Connect::mnuhDirectAccess_Click(const ClickedControl&, bool&, bool&) {
  WindowShow(DirectAccessWindow);
}
void Connect::mnuhCodeExplorer_Click(const ClickedControl&, bool&, bool&) {
  WindowShow(CodeExplorerWindow);
}
void Connect::mnuhQLOCodeExplorer_Click(const ClickedControl&, bool&, bool&) {
  WindowShow(CodeExplorerWindow);
}

// The list in the order of the current tab index.
void Connect::mnuhTabOrder_Click(const ClickedControl&, bool&, bool&) {
  if (!TabOrderWindow) return;
  vb::Handler h("mnuhTabOrder_Click");
  h.Trap([] {
    TabOrderWindow->SetVisible(true);
    ui::CallByName(DocumentObject(TabOrderDoc), "RefreshList", {int16_t{3}});
  });
}
