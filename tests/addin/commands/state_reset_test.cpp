// Tests addin/commands/startup.cpp (AddInStateReset) and the resets it calls:
//   addin/statements/dispatcher.cpp, addin/fragments/fragment_store.cpp, addin/designer/modTabOrder.cpp.
// A session that leaves the globals of every layer set, then the add-in's reset: nothing is left.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "addin/designer/modTabOrder.h"
#include "addin/fragments/fragment_store.h"
#include "addin/fragments/frmFragments.h"
#include "addin/services/globals.h"
#include "addin/services/tool_windows.h"
#include "addin/statements/basQuillo.h"
#include "platform/ide/bars_view.h"
#include "platform/ide/code_module.h"
#include "platform/ide/code_pane.h"
#include "platform/ide/window.h"
#include "platform/ui/eventloop.h"
#include "platform/ui/keys.h"
#include "platform/ui/treeview.h"
#include "tests/support/sample_addin.h"

namespace {

class StateResetTest : public tests::SampleAddInTest {
 protected:
  void AddinFiles() override { tests::CopyShippedAddin(Linux("addin"), {"quillo", "qlotp.ini"}); }
  void Click(const std::vector<std::string>& path) { ide::Click(*vbe->CommandBars(), path); }
};

TEST_F(StateResetTest, ASessionLeavesNothingAfterTheAddInsReset) {
  Connected();
  // A statement command on a selected word, its dialog cancelled; the watcher's tick shows the commands
  // the caret's place allows.
  auto pane = Component("modMain")->CodeModule()->CodePane();
  pane->Show();
  pane->SetSelection(62, 9, 62, 18);  // "strBuffer" of "    Dim strBuffer As String"
  ui::EventLoop::Advance(500);
  user->Click("cmdCancel");
  Click({"&Quillo", "&Variable", "&String..."});
  // The Fragment Builder closed on a folder.
  user->watch = [](ui::Form& dialog) {
    if (auto* builder = dynamic_cast<frmFragments*>(&dialog))
      builder->tvFiles->UserSet(FragmentStore::Root() + "\\Loops");
  };
  user->Click("cmdCancel");
  Click({"&Quillo", "Insert Fragme&nt..."});
  // An Alt key passed on from the tab-order window to the IDE's main window.
  vbe->SelectComponent(Component("frmMain"));
  Click({"&Quillo", "&Tools", "&Tab Order..."});
  TabOrderWindow->SetFocus();
  ui::SendKeys("%f");
  ui::DoEvents();
  EXPECT_EQ(user->Pending(), 0u);

  ASSERT_EQ(basQuillo::LastCommandText, "Dim");
  EXPECT_EQ(basQuillo::LastParameter, "String");
  EXPECT_EQ(basQuillo::SelectedText, "strBuffer");
  EXPECT_NE(basQuillo::CurrentWord, "");
  EXPECT_NE(basQuillo::ModuleVars, nullptr);
  EXPECT_NE(basQuillo::CurProc, nullptr);
  EXPECT_EQ(mstrLastFolder, FragmentStore::Root() + "\\Loops");
  EXPECT_NE(modTabOrder::mlngTopWindow, 0);

  vbe->Addins()->Disconnect(addIn);
  basGlobal::AddInStateReset();
  EXPECT_EQ(basQuillo::LastCommandText, "");
  EXPECT_EQ(basQuillo::LastParameter, "");
  EXPECT_EQ(basQuillo::SelectedText, "");
  EXPECT_EQ(basQuillo::CurrentWord, "");
  EXPECT_EQ(basQuillo::ModuleVars, nullptr);
  EXPECT_EQ(basQuillo::ModuleConsts, nullptr);
  EXPECT_EQ(basQuillo::ModuleEnums, nullptr);
  EXPECT_EQ(basQuillo::ModuleTypes, nullptr);
  EXPECT_EQ(basQuillo::CurProc, nullptr);
  EXPECT_EQ(basQuillo::ProcVars, nullptr);
  EXPECT_EQ(mstrLastFolder, "");
  EXPECT_EQ(mstrLastFragment, "");
  EXPECT_EQ(modTabOrder::mlngTopWindow, 0);
  EXPECT_EQ(VBInstance, nullptr);
  EXPECT_EQ(LastCommand, "");
}

}  // namespace
