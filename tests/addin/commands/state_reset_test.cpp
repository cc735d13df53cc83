// Tests addin/commands/startup.cpp (AddInStateReset) and the resets it calls:
//   addin/statements/dispatcher.cpp, addin/fragments/fragment_store.cpp, addin/designer/modTabOrder.cpp.
// A session that leaves the globals of every layer set, then the add-in's reset: nothing is left.
#include <gtest/gtest.h>

#include <functional>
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
#include "platform/ui/listview.h"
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
  // The Fragment Builder closed on a fragment of a folder.
  user->watch = [](ui::Form& dialog) {
    if (auto* builder = dynamic_cast<frmFragments*>(&dialog)) {
      builder->tvFiles->UserSet(FragmentStore::Root() + "\\Loops");
      builder->lvList->UserSet("For Next");
    }
  };
  user->Click("cmdCancel");
  Click({"&Quillo", "Insert Fragme&nt..."});
  // An Alt key passed on from the tab-order window to the IDE's main window.
  vbe->SelectComponent(Component("frmMain"));
  Click({"&Quillo", "&Tools", "&Tab Order..."});
  TabOrderWindow->SetFocus();
  ui::SendKeys("%f");
  ui::DoEvents();
  ASSERT_EQ(user->Pending(), 0u);

  const std::pair<const char*, std::function<bool()>> globals[] = {
      {"LastCommandText", [] { return !basQuillo::LastCommandText.empty(); }},
      {"LastParameter", [] { return !basQuillo::LastParameter.empty(); }},
      {"CurrentWord", [] { return !basQuillo::CurrentWord.empty(); }},
      {"SelectedText", [] { return !basQuillo::SelectedText.empty(); }},
      {"ModuleVars", [] { return basQuillo::ModuleVars != nullptr; }},
      {"ModuleConsts", [] { return basQuillo::ModuleConsts != nullptr; }},
      {"ModuleEnums", [] { return basQuillo::ModuleEnums != nullptr; }},
      {"ModuleTypes", [] { return basQuillo::ModuleTypes != nullptr; }},
      {"CurProc", [] { return basQuillo::CurProc != nullptr; }},
      {"ProcVars", [] { return basQuillo::ProcVars != nullptr; }},
      {"mstrLastFolder", [] { return !mstrLastFolder.empty(); }},
      {"mstrLastFragment", [] { return !mstrLastFragment.empty(); }},
      {"mlngTopWindow", [] { return modTabOrder::mlngTopWindow != 0; }},
      {"LastCommand", [] { return !LastCommand.empty(); }},
  };
  for (const auto& [name, set] : globals) EXPECT_TRUE(set()) << name << " was not set by the session";
  vbe->Addins()->Disconnect(addIn);
  basGlobal::AddInStateReset();
  for (const auto& [name, set] : globals) EXPECT_FALSE(set()) << name << " is left after the reset";
}

}  // namespace
