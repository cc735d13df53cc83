/*
 * Polls the IDE and fits the add-in to what it finds. Twice a second Timer1 checks for an open
 * project, sets the visibility of the bar's controls by the active window and the cursor's place,
 * and rebuilds the add-in's project data when the active project's file changes.
 * CurrentProjectFile carries that comparison from tick to tick. Timer2 and Timer3 stand still
 * until other code gives them an interval, and each is stopped again by its own tick.
 */
#include "addin/shell/frmTimer.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "addin/codegen/code_pane.h"
#include "addin/model/model_upkeep.h"
#include "addin/shell/basErrHandler.h"
#include "addin/shell/globals.h"
#include "addin/shell/modIniVarsQuillo.h"
#include "addin/shell/object_ref.h"
#include "addin/shell/text_utilities.h"
#include "addin/shell/tool_windows.h"
#include "addin/shell/toolbar.h"
#include "platform/ide/command_bar.h"
#include "platform/ide/command_bars.h"
#include "platform/ide/project.h"
#include "platform/ide/references.h"
#include "platform/ide/vbe.h"
#include "platform/ide/window.h"
#include "platform/ui/dispatch.h"

namespace {

// Captions as the bar shows them; "\x85" is the ellipsis character.
constexpr std::string_view kQuillo = "&Quillo";
// Captions are compared exactly, case, ampersand and trailing dots included. A control whose
// caption no longer matches drops out of its list and gets the treatment of the unlisted ones.
constexpr std::string_view kAddControl = "Add C&ontrol...";
constexpr std::string_view kAddClass = "Add Cl&ass...";
constexpr std::string_view kHelp = "Hel&p";
constexpr std::string_view kShortcuts = "View &Shortcuts and Search\x85";
constexpr std::string_view kCodeExplorer = "View Code &Explorer\x85";
constexpr std::string_view kImportFile = "I&mport File...";
constexpr std::string_view kExportFile = "Export File...";
constexpr std::string_view kTools = "&Tools";
constexpr std::string_view kAddProcedure = "Add P&rocedure...";
constexpr std::string_view kError = "&Error";
constexpr std::string_view kCommentLines = "&Comment Lines";
constexpr std::array<std::string_view, 3> kInsertButtons = {"Insert &Line Of Code...", "Insert Fragme&nt...",
                                                            "Insert Varia&ble..."};

template <size_t N>
bool OneOf(const std::string& caption, const std::array<std::string_view, N>& captions) {
  return std::find(captions.begin(), captions.end(), caption) != captions.end();
}

// Visibility is written only when it changes, so a quiet IDE changes nothing on the bar.
void Show(ide::CommandBarControl& control, bool visible) {
  if (control.Visible() != visible) control.SetVisible(visible);
}

// Only hides: the kept controls are left as they are, and ToolbarInCode shows the others again.
void ToolbarOutsideCode(ide::CommandBarControls& bar) {
  constexpr std::array<std::string_view, 6> kKept = {kQuillo, kAddControl, kAddClass, kHelp, kShortcuts, kCodeExplorer};
  for (const auto& control : bar)
    if (!OneOf(control->Caption(), kKept)) Show(*control, false);
}

void ToolbarInCode(ide::CommandBarControls& bar, bool inProc) {
  constexpr std::array<std::string_view, 4> kKept = {kQuillo, kAddControl, kAddClass, kHelp};
  for (const auto& control : bar) {
    std::string caption = control->Caption();
    if (OneOf(caption, kKept)) continue;
    // Outside a procedure an insert button gets false and any other control true; inside one both
    // get true.
    Show(*control, OneOf(caption, kInsertButtons) ? inProc : true);
  }
}

void PopupOutsideCode(ide::CommandBarControls& popup, bool selection) {
  constexpr std::array<std::string_view, 5> kShown = {kAddClass, kAddControl, kImportFile, kExportFile, kTools};
  for (const auto& control : popup) {
    std::string caption = control->Caption();
    // Exporting needs a component selected in the Project window.
    if (caption == kExportFile)
      control->SetVisible(selection);
    else
      Show(*control, OneOf(caption, kShown));
  }
}

void PopupInCode(ide::CommandBarControls& popup, bool inProc) {
  constexpr std::array<std::string_view, 7> kShown = {kAddControl, kAddProcedure, kAddClass, kError,
                                                      kImportFile, kExportFile, kTools};
  // The condition groups as (index <= 3 or listed) ? true : inProc. So the first three entries
  // show whatever their captions, and an unlisted entry at index 4 shows only inside a procedure.
  for (const auto& control : popup)
    Show(*control, control->Index() <= 3 || OneOf(control->Caption(), kShown) ? true : inProc);
  for (const auto& control : popup) {
    if (control->Caption() != kError) continue;
    // The error popup stays visible, so its items are greyed instead of hidden; commenting lines
    // also works outside a procedure.
    for (const auto& item : *control->Controls()) item->SetEnabled(item->Caption() == kCommentLines || inProc);
  }
}

// After a rebuild: the Code Explorer's tree, and its window as setting 48 says until once shown.
void CodeExplorerRefresh() {
  // Trapped apart from the next step, so a failed rebuild of the tree does not keep the window
  // from following its setting.
  vb::TryCall([] { ui::CallByName(DocumentObject(CodeExplorerDoc), "Initialize", {true}); });
  vb::TryCall([] {
    if (!vb::CBool(ui::CallByName(DocumentObject(CodeExplorerDoc), "OnceOpened")))
      ObjRef(CodeExplorerWindow).SetVisible(basGlobal::IsTrueString(vb::CStr(SettingValues[48])) != 0);
  });
}

}  // namespace

frmTimer::frmTimer() : ui::Form("frmTimer") {
  Timer1->Tick.Connect([this] { Timer1_Timer(); });
  Timer2->Tick.Connect([this] { Timer2_Timer(); });
  Timer3->Tick.Connect([this] { Timer3_Timer(); });
}

void frmTimer::Design() {
  // An interval of 0 means stopped, so Timer1 alone runs from the start.
  Timer1->SetInterval(500);
  Timer2->SetInterval(0);
  Timer3->SetInterval(0);
}

// Runs between start-up's steps too, so the bar may be half built and the tool windows not made yet:
// a step that fails is skipped quietly and the next one runs.
void frmTimer::Timer1_Timer() {
  if (!VBInstance) return;
  auto& vbe = *VBInstance;
  // Starts as true so that a count that cannot be read is taken for an open project and the tick
  // goes on.
  bool anyProject = true;
  vb::TryCall([&] { anyProject = ObjRef(vbe.VBProjects()).Count() != 0; });
  if (!anyProject) {
    vb::TryCall([] { basGlobal::ToolbarEnable(false); });
    // Forgetting the file makes the same project count as new when it is opened again.
    CurrentProjectFile.clear();
    return;
  }
  // Read once and then kept; while it fails, the name stays empty and the next tick tries again.
  if (HostLibraryName.empty())
    vb::TryCall([&] { HostLibraryName = ObjRef(ObjRef(vbe.ActiveVBProject()).References()).Item(2)->Name(); });
  vb::TryCall([] { basGlobal::ToolbarEnable(true); });
  vb::TryCall([this] { MenuStateUpdate(); });
  vb::TryCall([&] {
    std::string fileName = ObjRef(vbe.ActiveVBProject()).FileName();
    // An unsaved project has no file name, and an empty one would equal the cleared
    // CurrentProjectFile, so the project would never be initialised.
    if (fileName.empty()) fileName = "NewProject";
    if (vb::TextEquals(fileName, CurrentProjectFile)) return;
    // Stored before the work, so a failing initialisation is not repeated at every tick.
    CurrentProjectFile = fileName;
    basGlobal::ProjectInitialize(false);
    CodeExplorerRefresh();
  });
}

void frmTimer::MenuStateUpdate() {
  auto& vbe = ObjRef(VBInstance);
  auto window = vbe.ActiveWindow();
  bool codeWindow = window && window->Type() == ide::vbext_wt_CodeWindow;
  bool inProc = false;
  if (codeWindow) {
    std::string procName;
    int32_t bodyLine = 0;
    inProc = basGlobal::CurrentProcGet(true, procName, bodyLine);
  }
  bool selection = vbe.SelectedVBComponent() != nullptr;

  auto bar = ObjRef(vbe.CommandBars()).Find("Quillo");
  // Before start-up has made the bar there is nothing to update.
  if (!bar) return;
  auto& controls = ObjRef(bar->Controls());
  if (codeWindow)
    ToolbarInCode(controls, inProc);
  else
    ToolbarOutsideCode(controls);
  auto product = controls.Item("Quillo");
  auto& popup = ObjRef(ObjRef(product).Controls());
  if (codeWindow)
    PopupInCode(popup, inProc);
  else
    PopupOutsideCode(popup, selection);
}

void frmTimer::Timer3_Timer() {
  // Tries at each tick until the call reports success, then stops itself.
  if (basErrHandler::ImmediatePrint("", true)) Timer3->SetInterval(0);
}
