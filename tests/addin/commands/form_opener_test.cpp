// Tests addin/commands/basCommands.cpp (FormOpen).
// The form opener: its checks, the arguments of init, the show mode, a form that unloads itself, the
// markers left in the module, and commands whose target is not there.
#include <gtest/gtest.h>

#include "addin/commands/basCommands.h"
#include "addin/designer/frmControlBuilder.h"
#include "platform/ide/bars_view.h"
#include "platform/ide/designer.h"
#include "tests/addin/commands/commands_fixture.h"

namespace commands_test {
namespace {

using FormOpenerTest = CommandsTest;

TEST_F(FormOpenerTest, NeedsACodeWindowWhenAsked) {
  ConnectAddIn();
  auto form = builders["frmProcedure"];
  Calls().clear();
  ActivateWindow(ide::vbext_wt_ProjectWindow);
  basCommands::FormOpen(form, true, true, std::string(), false, std::string(), -1);
  Component("frmMain")->DesignerWindow()->SetFocus();
  basCommands::FormOpen(form, true, true, std::string(), false, std::string(), -1);
  EXPECT_EQ(Calls(), std::vector<std::string>{});
  basCommands::FormOpen(form, false, true, std::string(), false, std::string(), -1);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"frmProcedure.init", "frmProcedure shown"}));
}

TEST_F(FormOpenerTest, InitGetsTheArgumentsGivenInOrder) {
  ConnectAddIn();
  struct Case {
    vb::Variant first, second;
    const char* call;
  };
  const Case cases[] = {
      {std::string(), std::string(), "frmVar.init"},
      {std::string(), std::string("b"), "frmVar.init"},  // never the second without the first
      {std::string("a"), std::string(), "frmVar.init \"a\""},
      {std::string("a"), std::string("b"), "frmVar.init \"a\" \"b\""},
  };
  for (const auto& c : cases) {
    CaretInMain(true);
    Calls().clear();
    basCommands::FormOpen(builders["frmVar"], true, true, c.first, false, c.second, 0);
    EXPECT_EQ(Calls(), (std::vector<std::string>{c.call, "frmVar shown"}));
    builders["frmVar"]->Hide();
  }
}

TEST_F(FormOpenerTest, ShowModeAndTheMarkersLeftBehind) {
  ConnectAddIn();
  auto code = Component("modMain")->CodeModule();
  code->ReplaceLine(2, "' <cursor>header");
  CaretInMain(true);
  ASSERT_EQ(ModalFlag, 0);  // testing mode
  basCommands::FormOpen(builders["frmConst"], true, false, std::string(), false, std::string(), -1);
  EXPECT_TRUE(builders["frmConst"]->Visible());
  EXPECT_FALSE(builders["frmConst"]->ShownModal());
  EXPECT_EQ(code->Lines(2, 1), "' header");
  builders["frmConst"]->Hide();

  ModalFlag = 1;
  CaretInMain(true);
  user->Close();
  basCommands::FormOpen(builders["frmConst"], true, false, std::string(), false, std::string(), -1);
  EXPECT_EQ(user->Pending(), 0u);  // the modal dialog waited for the person
  EXPECT_FALSE(builders["frmConst"]->Visible());
}

class UnloadingForm : public FormStandIn {
 public:
  UnloadingForm() : FormStandIn("frmProperty") {}
  vb::Variant CallByName(std::string_view, ui::Args&) override { vb::Raise(vb::errObjectUnloaded); }
};

TEST_F(FormOpenerTest, AFormThatUnloadsItselfEndsItQuietly) {
  ConnectAddIn();
  CaretInMain(true);
  auto form = std::make_shared<UnloadingForm>();
  tests::ErrorLog log;
  Calls().clear();
  basCommands::FormOpen(form, true, true, std::string(), false, std::string(), -1);
  EXPECT_EQ(log.entries, std::vector<std::string>{});
  EXPECT_FALSE(form->Visible());
}

TEST_F(FormOpenerTest, ControlBuilderOpensOnTheSelectedDesigner) {
  ConnectAddIn();
  CaretInMain(true);
  vbe->SelectComponent(Component("frmMain"));
  // The real dialog, as the add-in registers it, in the stand-in's place, looked at while it is open.
  frmControlBuilder::Register();
  bool seen = false;
  user->watch = [&](ui::Form& form) {
    auto* dialog = dynamic_cast<frmControlBuilder*>(&form);
    ASSERT_NE(dialog, nullptr);
    seen = true;
    EXPECT_EQ(dialog->cboForm->Text(), "frmMain");
    // frmMain is current: its first control is the reference, selected in its designer, new controls go
    // below.
    EXPECT_EQ(dialog->cboLastCtrlName->Text(), "fraState");
    EXPECT_EQ(dialog->cboPosition->Text(), "Below ...");
    EXPECT_TRUE(Component("frmMain")->Designer()->VBControls()->Item("fraState")->InSelection());
    EXPECT_TRUE(Component("frmMain")->DesignerWindow()->Visible());
  };
  user->Close();
  ModalFlag = 1;  // as outside testing mode: the fresh instance lives while it is shown
  basCommands::ControlsAddFormOpen();
  EXPECT_TRUE(seen);
}

// Until the subsystem of a command's target registers it, the call fails as a call on Nothing.
TEST_F(FormOpenerTest, AMissingTargetIsReported) {
  ConnectAddIn();
  LateBound::UnregisterForm("frmProcedure");
  LateBound::UnregisterModule("basQuillo");
  LateBound::UnregisterModule("modNumbering");
  CaretInMain(true);
  ui::EventLoop::Advance(500);
  tests::ErrorLog log;
  for (const auto& path :
       std::vector<std::vector<std::string>>{{"Quillo", "Add P&rocedure..."},
                                             {"Quillo", "&Quillo", "&If", "&Then"},
                                             {"Quillo", "&Quillo", "&Error", "&Line Numbers", "&Add"}}) {
    CaretInMain(true);
    ide::Click(*vbe->CommandBars(), path);
  }
  EXPECT_EQ(log.entries, (std::vector<std::string>{"91 basCommands.FormOpen", "91 basQuillo.QuilloHandle",
                                                   "91 basCommands.LineNumbers"}));
}

}  // namespace
}  // namespace commands_test
