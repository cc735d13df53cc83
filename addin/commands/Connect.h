#pragma once
// The add-in class: the IDE connects it (start-up), disconnects it (shut-down) and tells it when it
// has finished starting or the add-ins changed. It holds the controls of its command bar, one
// CommandBarEvents member per command of commands.def with the command's handler, and the IDE event
// sinks that keep the tool windows up to date.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/ide/addins.h"
#include "platform/ide/command_bar_control.h"
#include "platform/ide/events.h"
#include "platform/ui/event.h"
#include "platform/vb/error.h"

// Connect's WithEvents members: a command's (its control's CommandBarEvents, whose Click runs the
// command's handler) and the IDE event sinks'.
using CommandBarEventsMember = ui::WithEvents<ide::CommandBarEvents>;
using VBProjectsEventsMember = ui::WithEvents<ide::VBProjectsEvents>;
using VBComponentsEventsMember = ui::WithEvents<ide::VBComponentsEvents>;
using VBControlsEventsMember = ui::WithEvents<ide::VBControlsEvents>;

class Connect : public ide::IDTExtensibility, public std::enable_shared_from_this<Connect> {
 public:
  using ClickedControl = std::shared_ptr<ide::CommandBarControl>;

  void AddinInstance_OnConnection(const std::shared_ptr<ide::VBE>& Application, int32_t ConnectMode,
                                  const std::shared_ptr<ide::AddIn>& AddInInst, ide::Custom& custom);
  void AddinInstance_OnDisconnection(int32_t RemoveMode, ide::Custom& custom);
  void AddinInstance_OnStartupComplete(ide::Custom& custom);
  void AddinInstance_OnAddInsUpdate(ide::Custom& custom);

  // Start-up's steps on the object.
  void TabOrder_OnConnection(int32_t ConnectMode, const std::shared_ptr<ide::AddIn>& AddInInst);
  void DirectAccessToolWindowCreate(const std::shared_ptr<ide::AddIn>& AddInInst);
  void CodeExplorerToolWindowCreate(const std::shared_ptr<ide::AddIn>& AddInInst);
  // Fills the drop-down "&Add Error Handling" with the error-handler templates, setting 29's selected.
  void ErrorHandlerList(const std::shared_ptr<ide::CommandBarControl>& cbo);

  // The IDE's events, forwarded to the Code Explorer (once it has built its tree) and to the
  // tab-order window (while it is visible).
  void PrjHandler_ItemAdded(const ide::ProjectRef& VBProject);
  void PrjHandler_ItemRenamed(const ide::ProjectRef& VBProject, const std::string& OldName);
  void PrjHandler_ItemRemoved(const ide::ProjectRef& VBProject);
  void CmpHandler_ItemAdded(const ide::ComponentRef& VBComponent);
  void CmpHandler_ItemRemoved(const ide::ComponentRef& VBComponent);
  void CmpHandler_ItemRenamed(const ide::ComponentRef& VBComponent, const std::string& OldName);
  void CmpHandler_ItemActivated(const ide::ComponentRef& VBComponent);
  void CmpHandler_ItemSelected(const ide::ComponentRef& VBComponent);
  void CtlHandler_ItemAdded(const ide::ControlRef& VBControl);
  void CtlHandler_ItemRenamed(const ide::ControlRef& VBControl, const std::string& OldName, int32_t OldIndex);
  void CtlHandler_ItemRemoved(const ide::ControlRef& VBControl);

  // The command handlers.
#define QUILLO_COMMAND(name) \
  void name##_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
#include "addin/commands/commands.def"

  // The add-in designer's events, as the IDE delivers them.
  void OnConnection(const std::shared_ptr<ide::VBE>& application, ide::vbext_ConnectMode connectMode,
                    const std::shared_ptr<ide::AddIn>& addInInst, ide::Custom& custom) override {
    AddinInstance_OnConnection(application, connectMode, addInInst, custom);
  }
  void OnDisconnection(ide::vbext_DisconnectMode removeMode, ide::Custom& custom) override {
    AddinInstance_OnDisconnection(removeMode, custom);
  }
  // These two trap nothing of their own: a failing step ends the event, and nothing is reported.
  void OnAddInsUpdate(ide::Custom& custom) override {
    vb::TryCall([&] { AddinInstance_OnAddInsUpdate(custom); });
  }
  void OnStartupComplete(ide::Custom& custom) override {
    vb::TryCall([&] { AddinInstance_OnStartupComplete(custom); });
  }

  // The command member of that name (case ignored); nullptr for a name that is none.
  CommandBarEventsMember* CommandMember(std::string_view name);

  // The controls start-up added, in the order of the command tree (nullptr where adding failed or,
  // outside testing mode, for the item that only testing mode adds).
  const std::vector<std::shared_ptr<ide::CommandBarControl>>& Controls() const noexcept {
    return controls_;
  }

  // The commands' event members.
#define QUILLO_COMMAND(name) CommandBarEventsMember name;
#include "addin/commands/commands.def"

  // The IDE event sinks.
  VBProjectsEventsMember PrjHandler;
  VBComponentsEventsMember CmpHandler;
  VBControlsEventsMember CtlHandler;

 private:
  // The tool windows show, after start-up or an update of the add-ins, as their settings say.
  void ToolWindowsShowAndTip();
  void AddControls(vb::Handler& handler);
  void BindCommands(vb::Handler& handler);

  int32_t mlngConnectMode = 0;
  std::vector<std::shared_ptr<ide::CommandBarControl>> controls_;
};

// The connected add-in object; set at connection, released at disconnection.
inline std::shared_ptr<Connect> ConnectInstance;
