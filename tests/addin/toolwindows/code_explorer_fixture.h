#pragma once
// The Code Explorer in its tool window over an IDE built from inline modules, with a stand-in for the
// IDE watcher's timer form (whose Timer1 a full build holds still) and the add-in's own pictures.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "addin/codegen/globals.h"
#include "addin/services/basErrHandler.h"
#include "addin/services/globals.h"
#include "addin/services/late_bound.h"
#include "addin/services/tool_windows.h"
#include "addin/toolwindows/docCodeExplorer.h"
#include "platform/ide/addins.h"
#include "platform/ide/fixture.h"
#include "platform/ide/vbe.h"
#include "platform/ide/windows.h"
#include "platform/ui/eventloop.h"
#include "platform/ui/form.h"
#include "platform/ui/timer.h"
#include "tests/support/code_explorer_view.h"
#include "tests/support/support.h"
#include "tests/support/watching_user.h"

namespace tests {

class WatchTimerForm : public ui::Form {
 public:
  WatchTimerForm() : ui::Form("frmTimer") {}
  std::shared_ptr<ui::Timer> Timer1 = Add<ui::Timer>("Timer1");
};

class CodeExplorerTest : public Sandbox, public CodeExplorerView {
 protected:
  void SetUp() override {
    Sandbox::SetUp();
    ui::ResetUi();
    ide::ResetDocumentClasses();
    HostLibraryName.clear();
    tests::UseAddinResources();
    watch = std::make_shared<WatchTimerForm>();
    watch->Timer1->SetInterval(500);
    LateBound::RegisterForm(basErrHandler::TimerFormName, [this] { return watch; });
    user = std::make_shared<WatchingUser>();
    previousUser_ = ui::SetUser(user);
    docCodeExplorer::Register();
  }
  void TearDown() override {
    explorer.reset();
    basGlobal::CodegenStateReset();
    vbe.reset();
    LateBound::UnregisterForm(basErrHandler::TimerFormName);
    ui::SetUser(previousUser_);
    ide::ResetDocumentClasses();
    ui::ResetUi();
    Sandbox::TearDown();
  }

  // The IDE with its one project, and the Code Explorer's window made as the add-in makes it.
  void Open(const std::vector<ide::FixtureModule>& modules, const ide::FixtureSelection& selection = {},
            const ide::FixtureOptions& options = {}) {
    vbe = ide::MakeVBE(modules, selection, options);
    VBInstance = vbe;
    auto addIn = vbe->Addins()->Register("Test.Connect", "", [] { return nullptr; });
    std::shared_ptr<ide::ToolDocument> doc;
    CodeExplorerWindow = vbe->Windows()->CreateToolWindow(addIn, "Quillo.docCodeExplorer", "Code Explorer",
                                                          "CodeExplorerQuillo", doc);
    CodeExplorerDoc = doc;
    explorer = std::dynamic_pointer_cast<docCodeExplorer>(doc);
    ASSERT_NE(explorer, nullptr);
  }
  void Built(const std::vector<ide::FixtureModule>& modules, const ide::FixtureSelection& selection = {},
             const ide::FixtureOptions& options = {}) {
    Open(modules, selection, options);
    explorer->Initialize(true);
  }

  // What the tree shows, one row per shown node.
  std::vector<std::string> Rows() const { return explorer->tvProject->ShownRows(); }
  // The window shown: the caret following runs from then on.
  void Show() { CodeExplorerWindow->SetVisible(true); }

  std::shared_ptr<WatchTimerForm> watch;
  std::shared_ptr<WatchingUser> user;
  std::shared_ptr<ide::VBE> vbe;

 private:
  std::shared_ptr<ui::User> previousUser_;
};

}  // namespace tests
