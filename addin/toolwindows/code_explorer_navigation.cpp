// The Code Explorer following and driving the IDE: the selection kept on the procedure at the caret,
// a double-click opening a node's code, and the toolbar enabled for the selected node.
#include <string>
#include <vector>

#include "addin/model/code_pane.h"
#include "addin/services/globals.h"
#include "addin/services/object_ref.h"
#include "addin/services/tool_windows.h"
#include "addin/toolwindows/docCodeExplorer.h"
#include "platform/ide/code_module.h"
#include "platform/ide/code_pane.h"
#include "platform/ide/component.h"
#include "platform/ide/components.h"
#include "platform/ide/project.h"
#include "platform/ide/vbe.h"
#include "platform/ide/window.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"
#include "platform/vb/like.h"
#include "platform/vb/text.h"

namespace {

// The last part of an item's key, so it must match the keys of the tree's nodes exactly. An empty
// name means the line lies in the declarations. Get, Let and Set carry a suffix because they share
// the property's name.
std::string ItemText(const std::string& procName, ide::vbext_ProcKind kind) {
  if (procName.empty()) return "(Declaration)";
  switch (kind) {
    case ide::vbext_pk_Let: return procName + " (Property Let)";
    case ide::vbext_pk_Set: return procName + " (Property Set)";
    case ide::vbext_pk_Get: return procName + " (Property Get)";
    default: return procName;
  }
}

// The reverse of the suffixes in ItemText; any other words count as a plain procedure.
ide::vbext_ProcKind KindOfWords(const std::string& words) {
  if (words == "(Property Get)") return ide::vbext_pk_Get;
  if (words == "(Property Let)") return ide::vbext_pk_Let;
  if (words == "(Property Set)") return ide::vbext_pk_Set;
  return ide::vbext_pk_Proc;
}

// EnsureVisible opens the parents and scrolls as needed, since a selected node may be out of view.
void Select(const std::shared_ptr<ui::Node>& node) {
  node->SetSelected(true);
  node->EnsureVisible();
}

// Redrawing off while the tree is refilled and reselected, and always back on.
class RedrawOff {
 public:
  explicit RedrawOff(int32_t hwnd) : hwnd_(hwnd) { ui::SendMessageA(hwnd_, ui::WM_SETREDRAW, 0, 0); }
  ~RedrawOff() { ui::SendMessageA(hwnd_, ui::WM_SETREDRAW, 1, 0); }
  // Not copyable: the copy's destructor would turn redrawing on while the first object still needs
  // it off.
  RedrawOff(const RedrawOff&) = delete;
  RedrawOff& operator=(const RedrawOff&) = delete;

 private:
  int32_t hwnd_;
};

}  // namespace

// Each tick moves the selection to the caret while a code window is active. Without an IDE
// instance the interval goes to 0, which stops the timer; errors in a tick are swallowed and the
// next one tries again.
void docCodeExplorer::Timer1_Timer() {
  if (!VBInstance) {
    Timer1->SetInterval(0);
    return;
  }
  vb::TryCall([&] {
    if (basGlobal::IsCodeWindowActive()) SyncTreeToCaret();
  });
}

void docCodeExplorer::SyncTreeToCaret() {
  auto pane = ObjRef(VBInstance)->ActiveCodePane();
  if (!pane) return;
  auto& module = *ObjRef(pane->CodeModule());
  auto component = module.Parent();
  auto project = ObjRef(ObjRef(component)->Collection())->Parent();
  // Keys are built in steps joined by "..": project, then component, then item, as in
  // "key..Form1..Total (Property Get)".
  std::string moduleKey = ProjectKey(project) + ".." + component->Name();
  auto selected = tvProject->SelectedItem();
  // An empty module has no line to ask a procedure for, so the module's own node is selected.
  if (module.CountOfLines() == 0) {
    if (!selected || !vb::TextEquals(selected->Key(), moduleKey)) Select(tvProject->Nodes().Item(moduleKey));
  } else {
    int32_t startLine = 0, startColumn = 0, endLine = 0, endColumn = 0;
    pane->GetSelection(startLine, startColumn, endLine, endColumn);
    auto kind = ide::vbext_pk_Proc;
    // The end of the selection decides, so a selection across two procedures picks the second. The
    // call also sets kind, which ItemText needs.
    std::string procName = module.ProcOfLine(endLine, kind);
    std::string itemKey = moduleKey + ".." + ItemText(procName, kind);
    // Nothing is redrawn or refreshed while the caret stays in the same procedure.
    if (!selected || !vb::TextEquals(selected->Key(), itemKey)) {
      RedrawOff redraw(tvProject->hWnd());
      if (ui::Node* item = tvProject->Nodes().FindKey(itemKey)) {
        auto node = item->shared_from_this();
        // Selecting and refreshing are caught separately, so a failure in the first does not keep
        // the module's items from being refreshed.
        vb::TryCall([&] { Select(node); });
        vb::TryCall([&] { ModuleNodeRefresh(component, node->Parent()); });
      } else {
        // The module's items are filled now; a later tick selects the one at the caret.
        vb::TryCall([&] { tvProject_Expand(tvProject->Nodes().Item(moduleKey)); });
      }
    }
  }
  // Run on every tick, even with the selection unchanged, so the toolbar follows the selected
  // node.
  if (auto node = tvProject->SelectedItem()) tvProject_NodeClick(node);
}

// Enables the buttons by the node's tag. The folder's text lies one level above a module and two
// above an item, and it decides whether there is an object to view.
void docCodeExplorer::tvProject_NodeClick(const NodeRef& node) {
  vb::Handler h("docCodeExplorer.tvProject_NodeClick");
  h.Trap([&] {
    const std::string& tag = ObjRef(node)->Tag();
    std::string folder;
    bool item = vb::Like(tag, "CodeItem");
    bool module = vb::Like(tag, "CodeModule");
    if (item)
      folder = ObjRef(ObjRef(node->Parent())->Parent())->Text();
    else if (module)
      folder = ObjRef(node->Parent())->Text();
    auto& buttons = tbView->Buttons();
    // Projects and folders have no code of their own, so the whole toolbar is disabled.
    if (!item && !module) {
      for (const auto& button : buttons.All()) button->SetEnabled(false);
      return;
    }
    buttons.Item("View Code")->SetEnabled(true);
    // Standard and class modules have no designer; components in the other folders keep the
    // button.
    buttons.Item("View Object")->SetEnabled(folder != "Modules" && folder != "Class Modules");
    buttons.Item("Add Procedure")->SetEnabled(true);
    buttons.Item("Add Property")->SetEnabled(true);
    buttons.Item("HTML")->SetEnabled(true);
  });
}

void docCodeExplorer::tvProject_DblClick() {
  // Stopped first, so no tick moves the selection while the node's code is being opened; it is
  // started again below even if the opening fails.
  Timer1->SetInterval(0);
  vb::TryCall([&] {
    auto node = tvProject->SelectedItem();
    if (!node) return;
    const std::string& tag = node->Tag();
    if (vb::Like(tag, "CodeItem"))
      GoToCode(node, true);
    else if (vb::Like(tag, "CodeModule"))
      GoToCode(node, mblnShowCode);
    else if (vb::Like(tag, "Project") || vb::Like(tag, "Folder"))
      ProjectActivate(node);
  });
  TimerStart();
  // The flag holds for one double-click.
  mblnShowCode = false;
}

void docCodeExplorer::ProjectActivate(const NodeRef& node) {
  auto project = ProjectByKey(node->Key());
  auto& vbe = *ObjRef(VBInstance);
  // A key that leads to no project changes nothing, and a project already active is not set again.
  if (project && vbe.ActiveVBProject() != project) vbe.SetActiveVBProject(project);
}

// Opens the node's code pane. With showCode the caret goes to the item and the code window gets
// the focus; without it the focus returns to the explorer and the tree selects the IDE's active
// component.
void docCodeExplorer::GoToCode(const NodeRef& node, bool showCode) {
  bool shown = vb::TryCall([&] {
                 auto component = VBComponentGet(node->Key());
                 auto parts = vb::Split(node->Key(), "..");
                 auto pane = ObjRef(ObjRef(component)->CodeModule())->CodePane();
                 ObjRef(pane)->Show();
                 ObjRef(CodeExplorerWindow)->SetFocus();
                 // Leaves just the lambda, which counts as success, so the reselection at the end
                 // still runs.
                 if (!showCode) return;
                 // Three parts mean an item; a module's key has two, and its caret stays where it
                 // was.
                 if (parts.size() == 3) {
                   const std::string& text = parts[2];
                   auto words = vb::Split(text, " ");
                   // "Total (Property Let)" gives three words and the Let kind; "Total" gives one
                   // and counts as a plain procedure.
                   auto kind = words.size() > 2 ? KindOfWords(words[1] + " " + words[2]) : ide::vbext_pk_Proc;
                   int32_t line =
                       text == "(Declaration)" ? 1 : component->CodeModule()->ProcBodyLine(words.at(0), kind);
                   // Start and end are the same, which sets the caret without selecting text.
                   pane->SetSelection(line, 1, line, 1);
                 }
                 // Hidden and shown again, so the code window comes to the front with the caret in view.
                 Timer1->SetInterval(0);
                 auto& window = *ObjRef(pane->Window());
                 window.SetVisible(false);
                 window.SetVisible(true);
                 TimerStart();
                 window.SetFocus();
               }).first;
  if (!shown || showCode) return;
  vb::TryCall([&] {
    auto& vbe = *ObjRef(VBInstance);
    std::string key = ProjectKey(vbe.ActiveVBProject());
    // With no component selected, the key stays the project's and the project node is selected.
    if (auto selected = vbe.SelectedVBComponent()) key += ".." + selected->Name();
    tvProject->Nodes().Item(key)->SetSelected(true);
  });
}
