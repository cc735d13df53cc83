#pragma once
// The Code Explorer: a dockable window showing every open project as a tree of folders by component
// kind, modules and, once a module is opened, its procedures. The tree follows the caret of the active
// code window, a double-click opens a node's code, and a popup bar acts on the selected node. Connect
// and the IDE watcher reach it by member name only (its dispatch table).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "addin/toolwindows/clsProject.h"
#include "platform/ide/command_bar_control.h"
#include "platform/ide/events.h"
#include "platform/ide/windows.h"
#include "platform/ui/event.h"
#include "platform/ui/imagelist.h"
#include "platform/ui/timer.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/treeview.h"
#include "platform/ui/user_document.h"
#include "platform/vb/collection.h"

namespace ide {
class CommandBar;
}

class docCodeExplorer : public ui::UserDocument, public ide::ToolDocument {
 public:
  using ClickedControl = std::shared_ptr<ide::CommandBarControl>;
  using NodeRef = std::shared_ptr<ui::Node>;

  docCodeExplorer();
  // The document class under its ProgID, for the IDE's CreateToolWindow.
  static void Register();

  std::shared_ptr<ui::Toolbar> tbView = Add<ui::Toolbar>("tbView");
  std::shared_ptr<ui::TreeView> tvProject = Add<ui::TreeView>("tvProject");
  std::shared_ptr<ui::ImageList> ilIcons = Add<ui::ImageList>("ilIcons");
  // Follows the caret every 100 ms while it runs; 0 stops it.
  std::shared_ptr<ui::Timer> Timer1 = Add<ui::Timer>("Timer1");

  // The members Connect and the IDE watcher call. Initialize builds the whole tree, but only when the
  // open projects are not the ones shown (forced or not); the updates fail silently.
  bool OnceOpened() const { return mlngShowCount >= 1; }
  bool Initialized() const { return mblnInitialized; }
  void Initialize(bool fForce);
  void VBProjectAdd(const ide::ProjectRef& rVBProject);
  // A project and a component's project are named by their key or, as Connect names them, by the
  // project itself, which tells two projects of one name apart.
  void VBProjectRemove(const std::string& strVBProjectName);
  void VBProjectRemove(const ide::ProjectRef& project);
  void VBComponentAdd(const ide::ComponentRef& rVBComponent);
  void VBComponentRemove(const std::string& strProjectName, const std::string& strComponentName);
  void VBComponentRemove(const ide::ProjectRef& project, const std::string& strComponentName);
  // The component a module or code-item key points to; Nothing when its project or it is gone.
  ide::ComponentRef VBComponentGet(const std::string& strVBComponentNodeKey) const;

  // The popup's bindings and their handlers.
#define CODE_EXPLORER_COMMAND(name, ...)      \
  ui::WithEvents<ide::CommandBarEvents> name; \
  void name##_Click(const ClickedControl& CommandBarControl, bool& handled, bool& CancelDefault);
#define CODE_EXPLORER_IDE_ADD(name, ...) ui::WithEvents<ide::CommandBarEvents> name;
#include "addin/toolwindows/code_explorer_commands.def"

  vb::Variant CallByName(std::string_view member, ui::Args& args) override;

  // The tree. A project's key is its name, and for a later project of a name already shown (in any
  // case) the name followed by "<2>", "<3>" ...; a folder's the project key, "..<", its text and ">";
  // a module's the project key, ".." and its name; a code item's the module key, ".." and its text.
  std::string ProjectKey(const ide::ProjectRef& project) const;
  static std::string ProjectText(const ide::ProjectRef& project);
  ide::ProjectRef ProjectByKey(const std::string& key) const;
  static bool IsTmpProject(const ide::ProjectRef& project);
  // The item texts of a module: "(Declaration)", then one per procedure (a property procedure with
  // its kind) in source order.
  static vb::Collection<std::string> ProceduresCollect(const ide::ComponentRef& component);
  bool ModuleNodeFill(const NodeRef& node);
  void ModuleNodeRefresh(const ide::ComponentRef& component, const NodeRef& moduleNode);

  // The controls' events the other parts of the window run too.
  void tvProject_Expand(const NodeRef& node);
  void tvProject_NodeClick(const NodeRef& node);
  void tvProject_DblClick();
  void Timer1_Timer();

  // The popup's commands that the toolbar shares.
  void ViewObject();
  void ProcedureAdd();
  void PropertyAdd();
  void Convert2HTML();

 protected:
  void Design() override;

 private:
  // Build steps.
  bool ProjectsChanged() const;
  void ProjectToTreeView(const ide::ProjectRef& project);
  bool NodeVBComponentAdd(const ide::ProjectRef& project, const ide::ComponentRef& component);
  bool NodeModuleAdd(const NodeRef& projectNode, const std::string& folderKey, const std::string& folderText,
                     const std::string& moduleKey, const ide::ComponentRef& component, std::string image);
  void FoldersSort(const ide::ProjectRef& project);
  NodeRef ProjectNodeAdd(const ide::ProjectRef& project, const std::string& key, const std::string& text);

  // Navigation.
  void UserDocument_Initialize();
  void UserDocument_Resize();
  void UserDocument_Show();
  void UserDocument_Hide();
  void tvProject_MouseDown(int16_t Button, int16_t Shift, float x, float y);
  void tvProject_Click();
  void tbView_ButtonClick(const std::shared_ptr<ui::ToolbarButton>& Button);
  void SyncTreeToCaret();
  void GoToCode(const NodeRef& node, bool showCode);
  // The caret is followed only while the window shows: no one sees a hidden one follow it.
  void TimerStart() {
    if (mblnShown) Timer1->SetInterval(100);
  }

  // Popup.
  void PopupCreate();
  void PopupUpdate(const NodeRef& node);
  void BuilderAdd(std::string_view form, std::string_view source, bool toEnd);
  void ConstantAdd();
  void ComponentAdd(int32_t ideControlId);
  void ClassModuleAdd();
  void ProcedureCodeRemove(const NodeRef& node);
  void SaveCommand(bool saveAs);
  void ProjectActivate(const NodeRef& node);

  // HTML export. ProcedureCode is "" for a node whose key has fewer than three parts; the browser's
  // default character set is "" when it cannot be read.
  std::string ProcedureCode(const NodeRef& node);
  void ViewHTML(const std::string& html, const std::string& moduleName, const std::string& procedureName);
  static std::string DefaultCharsetGet();

  bool mblnInitialized = false;
  std::shared_ptr<vb::Collection<std::shared_ptr<clsProject>>> mcolProjects;
  int32_t mlngShowCount = 0;
  bool mblnShown = false;
  bool mblnRightButton = false;
  bool mblnShowCode = false;
  std::shared_ptr<ide::CommandBar> mobjPopup;
  // The popup's items, one for each line of code_explorer_commands.def and in its order.
  std::vector<std::shared_ptr<ide::CommandBarControl>> mItems;
};
