// Tests addin/commands/frmTimer.cpp, toolbar.cpp.
// The IDE watcher over virtual time: the toolbar, the model rebuilt once per change of the active
// project's file, the menu following the active window and the caret, and the deferred builder.
#include <gtest/gtest.h>

#include <algorithm>

#include "addin/model/project_model.h"
#include "platform/ide/command_bar.h"
#include "platform/ide/command_bar_control.h"
#include "tests/addin/commands/commands_fixture.h"

namespace commands_test {
namespace {

using WatcherTest = CommandsTest;

int Rebuilds() {
  return static_cast<int>(std::count(Calls().begin(), Calls().end(), "docCodeExplorer.Initialize \"True\""));
}

TEST_F(WatcherTest, RebuildsOncePerChangeOfTheActiveProjectsFile) {
  ConnectAddIn();
  Calls().clear();
  auto bar = vbe->CommandBars()->Find("Quillo");
  std::string sampleFile = Sample()->FileName();

  Tick();  // the first tick sees the project: CurrentProjectFile starts empty
  EXPECT_EQ(CurrentProjectFile, sampleFile);
  EXPECT_EQ(Rebuilds(), 1);
  EXPECT_TRUE(bar->Enabled());
  EXPECT_NE(ProjectProcs, nullptr);
  EXPECT_EQ(HostLibraryName, "VBRUN");  // the second reference, after VBA

  Tick();
  Tick();
  EXPECT_EQ(Rebuilds(), 1);

  // A new unsaved project, then a second one: both are "NewProject".
  auto first = vbe->VBProjects()->Add(ide::vbext_pt_StandardExe);
  vbe->SetActiveVBProject(first);
  Tick();
  EXPECT_EQ(CurrentProjectFile, "NewProject");
  EXPECT_EQ(Rebuilds(), 2);
  HostLibraryName = "kept";  // read once: another project does not change it
  vbe->SetActiveVBProject(vbe->VBProjects()->Add(ide::vbext_pt_StandardExe));
  Tick();
  EXPECT_EQ(Rebuilds(), 2);

  // Back to the sample: its name differs only in letter case from the one remembered.
  EXPECT_EQ(HostLibraryName, "kept");
  vbe->SetActiveVBProject(Sample());
  CurrentProjectFile = vb::UCase(sampleFile);
  Tick();
  EXPECT_EQ(Rebuilds(), 2);

  // No project: the toolbar is disabled and the name forgotten, so opening it again rebuilds.
  while (vbe->VBProjects()->Count() > 0) vbe->VBProjects()->Remove(vbe->VBProjects()->Item(1));
  Tick();
  EXPECT_FALSE(bar->Enabled());
  EXPECT_EQ(CurrentProjectFile, "");
  vbe->VBProjects()->AddFromFile(Root("project\\Sample.vbp"));
  Tick();
  EXPECT_TRUE(bar->Enabled());
  EXPECT_EQ(Rebuilds(), 3);
}

// The close empties the model at once through the project sink; when the tab-order window could not
// be made there is no sink, and the watcher's next tick empties it.
TEST_F(WatcherTest, ClosingTheModelsProjectEmptiesItsPartOfTheModel) {
  for (bool sinks : {true, false}) {
    SCOPED_TRACE(sinks ? "with the sinks" : "without the sinks");
    if (!sinks) vb::InjectFault("ide.Windows.CreateToolWindow", 429, "docTabOrder");
    ConnectAddIn();
    Tick();
    ASSERT_NE(ProjectProcs->Count(), 0);
    ASSERT_NE(StdModules->Count(), 0);
    vbe->VBProjects()->Remove(Sample());
    if (!sinks) {
      EXPECT_NE(ProjectProcs->Count(), 0);
      Tick();
    }
    EXPECT_EQ(ProjectProcs->Count(), 0);
    EXPECT_EQ(ProjectVariables->Count(), 0);
    EXPECT_EQ(StdModules->Count(), 0);
    EXPECT_EQ(CurrentProjectFile, "");
    vbe->Addins()->Disconnect(addIn);
    vb::ClearFaults();
    vbe->VBProjects()->AddFromFile(Root("project\\Sample.vbp"));
  }
}

TEST_F(WatcherTest, CodeExplorerWindowFollowsItsSettingUntilOnceShown) {
  ConnectAddIn();
  auto window = vbe->Windows()->Item("Code Explorer");
  window->SetVisible(true);  // setting 48 is off
  Tick();
  EXPECT_FALSE(window->Visible());

  docs["docCodeExplorer"]->onceOpened = true;
  window->SetVisible(true);
  vbe->SetActiveVBProject(vbe->VBProjects()->Add(ide::vbext_pt_StandardExe));
  Tick();
  EXPECT_TRUE(window->Visible());
}

// Each control's state over four IDE states, in this order: A code window with the caret in a
// procedure, B the caret in the declarations, C a form designer with its component selected, D the
// Project window with nothing selected. V shown, H hidden; for the "&Error" items E enabled, D not.
struct ControlRow {
  std::vector<std::string> path;  // below the bar "Quillo"
  const char* states;
};

const std::vector<ControlRow> kMenuStates = {
    {{"&Add Variable..."}, "VVHH"},
    {{"&Add Constant..."}, "VVHH"},
    {{"&Add Property..."}, "VVHH"},
    {{"Add P&rocedure..."}, "VVHH"},
    {{"Insert Varia&ble..."}, "VHHH"},
    {{"Insert &Line Of Code..."}, "VHHH"},
    {{"Insert Fragme&nt..."}, "VHHH"},
    {{"View &Shortcuts and Search\x85"}, "VVVV"},
    {{"View Code &Explorer\x85"}, "VVVV"},
    {{"Add C&ontrol..."}, "VVVV"},
    {{"Add Cl&ass..."}, "VVVV"},
    {{"&Quillo"}, "VVVV"},
    {{"Hel&p"}, "VVVV"},
    {{"&Quillo", "&Variable"}, "VVHH"},
    {{"&Quillo", "&Constant"}, "VVHH"},
    {{"&Quillo", "&Property"}, "VVHH"},
    {{"&Quillo", "Add P&rocedure..."}, "VVHH"},
    {{"&Quillo", "&Error"}, "VVHH"},
    {{"&Quillo", "Add Cl&ass..."}, "VVVV"},
    {{"&Quillo", "Add C&ontrol..."}, "VVVV"},
    {{"&Quillo", "I&mport File..."}, "VVVV"},
    {{"&Quillo", "&Tools"}, "VVVV"},
    {{"&Quillo", "Export File..."}, "VVVH"},
    {{"&Quillo", "Insert Varia&ble..."}, "VHHH"},
    {{"&Quillo", "Explicit Arg&ument..."}, "VHHH"},
    {{"&Quillo", "&With..."}, "VHHH"},
    {{"&Quillo", "Insert &Line Of Code..."}, "VHHH"},
    {{"&Quillo", "&If"}, "VHHH"},
    {{"&Quillo", "&Select"}, "VHHH"},
    {{"&Quillo", "&For/While"}, "VHHH"},
    {{"&Quillo", "&GoTo..."}, "VHHH"},
    {{"&Quillo", "E&xit Procedure"}, "VHHH"},
    {{"&Quillo", "Insert Fragme&nt..."}, "VHHH"},
    {{"&Quillo", "&Error", "&Comment Lines"}, "EEEE"},
    {{"&Quillo", "&Error", "On &Error GoTo..."}, "EDDD"},
    {{"&Quillo", "&Error", "On Error Resume &Next"}, "EDDD"},
    {{"&Quillo", "&Error", "On Error GoTo &0"}, "EDDD"},
    {{"&Quillo", "&Error", "&Resume..."}, "EDDD"},
    {{"&Quillo", "&Error", "&Add Error Handling"}, "EDDD"},
    {{"&Quillo", "&Error", "&Line Numbers"}, "EDDD"},
    {{"&Quillo", "&Error", "&Debug.Print... "}, "EDDD"},
};

std::shared_ptr<ide::CommandBarControl> ControlAt(const ide::CommandBar& bar,
                                                  const std::vector<std::string>& path) {
  auto controls = bar.Controls();
  std::shared_ptr<ide::CommandBarControl> control;
  for (const auto& caption : path) {
    control = nullptr;
    for (const auto& c : *controls)
      if (c->Caption() == caption) control = c;
    if (!control) return nullptr;
    if (control->Type() == ide::msoControlPopup) controls = control->Controls();
  }
  return control;
}

TEST_F(WatcherTest, MenuStateFollowsTheActiveWindowAndTheCaret) {
  ConnectAddIn();
  auto bar = vbe->CommandBars()->Find("Quillo");
  auto expected = std::string(), actual = std::string();
  auto take = [&](size_t state) {
    for (const auto& row : kMenuStates) {
      auto control = ControlAt(*bar, row.path);
      ASSERT_NE(control, nullptr) << row.path.back();
      bool errorItem = row.path.size() == 3;
      char got = errorItem ? (control->Enabled() ? 'E' : 'D') : (control->Visible() ? 'V' : 'H');
      expected += row.path.back() + " " + row.states[state] + "\n";
      actual += row.path.back() + " " + got + "\n";
    }
  };
  CaretInMain(true);
  Tick();
  take(0);
  CaretInMain(false);
  Tick();
  take(1);
  Component("frmMain")->DesignerWindow()->SetFocus();
  vbe->SelectComponent(Component("frmMain"));
  Tick();
  take(2);
  vbe->SelectComponent(nullptr);
  ActivateWindow(ide::vbext_wt_ProjectWindow);
  Tick();
  take(3);
  EXPECT_EQ(actual, expected);
}

TEST_F(WatcherTest, Timer2OpensTheBuilderOnceAndStops) {
  ConnectAddIn();
  Calls().clear();
  struct Case {
    std::string form, param, call;
  };
  const std::vector<Case> cases = {
      {"frmVar", "", "frmVar.init \"\" \"False\" \"False\" \"True\""},
      {"frmVar", "Long", "frmVar.init \"Long\" \"True\" \"False\" \"True\""},
      {"frmCodeLineTLI", "Mid(", "frmCodeLineTLI.init \"Mid(\" \"True\""},
      {"frmOther", "x", ""},
  };
  for (const auto& c : cases) {
    Calls().clear();
    TimerForm->mstrForm = c.form;
    TimerForm->mstrParam = c.param;
    TimerForm->Timer2->SetInterval(50);
    ui::EventLoop::Advance(50);
    std::vector<std::string> want;
    if (!c.call.empty()) want = {c.call, c.form + " shown"};
    EXPECT_EQ(Calls(), want) << c.form;
    EXPECT_EQ(TimerForm->Timer2->Interval(), 0);
    EXPECT_EQ(TimerForm->mstrParam, c.param);
    for (const auto& [name, form] : builders) form->Hide();
  }
}

TEST_F(WatcherTest, Timer2StopsWhenTheBuilderIsMissing) {
  ConnectAddIn();
  LateBound::UnregisterForm("frmVar");
  tests::ErrorLog log;
  TimerForm->mstrForm = "frmVar";
  TimerForm->Timer2->SetInterval(50);
  ui::EventLoop::Advance(200);
  EXPECT_EQ(log.entries, std::vector<std::string>{"91 frmTimer.Timer2_Timer"});
  EXPECT_EQ(TimerForm->Timer2->Interval(), 0);
}

}  // namespace
}  // namespace commands_test
