#include "addin/commands/frmTimer.h"

#include "addin/commands/Connect.h"
#include "addin/commands/command_tree.h"
#include "addin/commands/toolbar.h"
#include "addin/model/code_pane.h"
#include "addin/model/model_upkeep.h"
#include "addin/services/basErrHandler.h"
#include "addin/services/globals.h"
#include "addin/services/late_bound.h"
#include "addin/services/object_ref.h"
#include "platform/ide/command_bar_control.h"
#include "platform/ide/project.h"
#include "platform/ide/references.h"
#include "platform/ide/vbe.h"
#include "platform/ide/window.h"
#include "platform/ui/dispatch.h"
#include "platform/vb/convert.h"

namespace {

using command_tree::Rule;

// What the menu follows: the active window, the caret, the Project window's selection.
struct IdeState {
  bool codeWindow = false;
  bool inProc = false;
  bool selection = false;
};

void Follow(ide::CommandBarControl& control, Rule rule, const IdeState& ide) {
  switch (rule) {
    case Rule::Fixed: break;
    case Rule::CodeWindow: control.SetVisible(ide.codeWindow); break;
    case Rule::InProcedure: control.SetVisible(ide.codeWindow && ide.inProc); break;
    case Rule::Everywhere: control.SetVisible(true); break;
    case Rule::ShownInCode:
      if (ide.codeWindow) control.SetVisible(true);
      break;
    // Exporting needs a component selected in the Project window.
    case Rule::WithSelection: control.SetVisible(ide.codeWindow || ide.selection); break;
    case Rule::EnabledInProcedure:
      if (ide.codeWindow) control.SetEnabled(ide.inProc);
      break;
    case Rule::EnabledInCode:
      if (ide.codeWindow) control.SetEnabled(true);
      break;
  }
}

}  // namespace

frmTimer::frmTimer() : ui::Form("frmTimer") {
  Timer1->Tick.Connect([this] { Timer1_Timer(); });
  Timer2->Tick.Connect([this] { Timer2_Timer(); });
  Timer3->Tick.Connect([this] { Timer3_Timer(); });
}

void frmTimer::Register() {
  LateBound::RegisterForm(basErrHandler::TimerFormName, [] { return TimerForm; });
}

vb::Variant frmTimer::CallByName(std::string_view member, ui::Args& args) {
  static const ui::DispatchTable<frmTimer> table = [] {
    ui::DispatchTable<frmTimer> t;
    t.Property("mstrForm", &frmTimer::mstrForm);
    t.Property("mstrParam", &frmTimer::mstrParam);
    return t;
  }();
  return table.Call(*this, member, args);
}

void frmTimer::Design() {
  Timer1->SetInterval(500);
  Timer2->SetInterval(0);
  Timer3->SetInterval(0);
}

// Runs between start-up's steps too, so the bar may be half built and the tool windows not made yet:
// a step that fails is skipped quietly and the next one runs.
void frmTimer::Timer1_Timer() {
  if (!VBInstance) return;
  auto& vbe = *VBInstance;
  bool anyProject = true;
  vb::TryCall([&] { anyProject = ObjRef(vbe.VBProjects())->Count() != 0; });
  if (!anyProject) {
    vb::TryCall([] { basGlobal::ToolbarEnable(false); });
    // The close may not have reached us (no event sinks when the tab-order window failed), so the
    // model read from the last project goes here too.
    if (!CurrentProjectFile.empty()) basGlobal::ProjectModelClear();
    CurrentProjectFile.clear();
    return;
  }
  vb::TryCall([] { basGlobal::ToolbarEnable(true); });
  vb::TryCall([this] { MenuStateUpdate(); });
  // A command clicked before this tick may have read the project already.
  vb::TryCall([] { basGlobal::ProjectModelFollow(); });
}

void frmTimer::MenuStateUpdate() {
  auto& vbe = *ObjRef(VBInstance);
  IdeState state;
  auto window = vbe.ActiveWindow();
  state.codeWindow = window && window->Type() == ide::vbext_wt_CodeWindow;
  if (state.codeWindow) {
    std::string procName;
    int32_t bodyLine = 0;
    state.inProc = basGlobal::CurrentProcGet(true, procName, bodyLine);
  }
  state.selection = vbe.SelectedVBComponent() != nullptr;

  // The controls start-up added, each with the rule of its entry in the command tree.
  const auto& controls = ObjRef(ConnectInstance)->Controls();
  auto tree = command_tree::MenuTree();
  for (size_t i = 0; i < controls.size() && i < tree.size(); ++i)
    if (controls[i]) Follow(*controls[i], tree[i].rule, state);
}

// The builder a statement command asked for, opened once that command has returned.
void frmTimer::Timer2_Timer() {
  // The builder's own failures are reported by the builder; this reports one that could not be
  // reached, and the timer stops whatever happened, so a failure cannot repeat every 50 ms.
  vb::Handler h("frmTimer.Timer2_Timer");
  h.Trap([this] {
    if (mstrForm == "frmVar") {
      auto form = LateBound::FormNamed("frmVar");
      if (mstrParam.empty())
        ui::CallByName(form, "init", {std::string(), false, false, true});
      else
        ui::CallByName(form, "init", {mstrParam, true, false, true});
      form->Show(ModalFlag);
    } else if (mstrForm == "frmCodeLineTLI") {
      auto form = LateBound::FormNamed("frmCodeLineTLI");
      ui::CallByName(form, "init", {mstrParam, true});
      form->Show(ModalFlag);
    }
  });
  Timer2->SetInterval(0);
}

void frmTimer::Timer3_Timer() {
  if (basErrHandler::ImmediatePrint("", true)) Timer3->SetInterval(0);
}
