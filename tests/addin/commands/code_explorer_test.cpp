// Tests addin/toolwindows/docCodeExplorer.cpp, code_explorer_tree.cpp, code_explorer_navigation.cpp,
//   code_explorer_popup.cpp.
// The Code Explorer on the sample project with the add-in connected: the tree the person sees, the
// caret followed into a property, a double-click, and the popup's commands carried out by the IDE.
#include <gtest/gtest.h>

#include "addin/services/tool_windows.h"
#include "addin/toolwindows/docCodeExplorer.h"
#include "platform/ide/code_module.h"
#include "platform/ide/code_pane.h"
#include "platform/ide/command_bars.h"
#include "platform/ide/window.h"
#include "platform/ide/windows.h"
#include "platform/ui/eventloop.h"
#include "tests/support/code_explorer_view.h"
#include "tests/support/sample_addin.h"

namespace {

// The tab-order window's document, which start-up must make before it hears the IDE's events.
class TabOrderStandIn : public ide::ToolDocument {};

class CodeExplorerSampleTest : public tests::SampleAddInTest, public tests::CodeExplorerView {
 protected:
  void SetUp() override {
    SampleAddInTest::SetUp();
    ide::RegisterDocumentClass("Quillo.docTabOrder", [] { return std::make_shared<TabOrderStandIn>(); });
    Connected();
    ui::EventLoop::Advance(500);  // the watcher's first tick
    explorer = std::dynamic_pointer_cast<docCodeExplorer>(CodeExplorerDoc);
    ASSERT_NE(explorer, nullptr);
    CodeExplorerWindow->SetVisible(true);
  }
  void TearDown() override {
    explorer.reset();
    SampleAddInTest::TearDown();
    ide::ResetDocumentClasses();
  }
  // The popup's item at a position, as the person sees it after a right click on the node.
  std::shared_ptr<ide::CommandBarControl> PopupItem(int32_t position) const {
    return vbe->CommandBars()->Item("CodeExplorerPopUp")->Controls()->Item(position);
  }
  void PopupOn(const std::string& key) {
    Node(key)->EnsureVisible();
    explorer->tvProject->UserSet(key);
    explorer->tvProject->UserRightClick(key);
  }
};

TEST_F(CodeExplorerSampleTest, TheSampleAsATreeFollowingTheCaretIntoAProperty) {
  EXPECT_EQ(explorer->tvProject->ShownRows(),
            (std::vector<std::string>{
                R"row("Sample (Sample.vbp)" key="Sample" bold expanded)row",
                R"row(  "Forms" key="Sample..<Forms>" collapsed)row",
                R"row(  "Modules" key="Sample..<Modules>" collapsed)row",
                R"row(  "Class Modules" key="Sample..<Class Modules>" collapsed)row",
            }));
  EXPECT_EQ(Children("Sample..<Class Modules>"), (std::vector<std::string>{"clsCustomer", "colCustomers"}));
  EXPECT_EQ(Children("Sample..clsCustomer"), (std::vector<std::string>{"(Declaration)"}));

  // The caret in Property Let Name: a tick fills the class, a later one selects the property.
  auto pane = Component("clsCustomer")->CodeModule()->CodePane();
  pane->Show();
  pane->SetSelection(29, 5, 29, 5);
  Ticks(3);
  EXPECT_EQ(Children("Sample..clsCustomer"),
            (std::vector<std::string>{
                "(Declaration)", "CanOrder", "Class_Initialize", "Created (Property Get)",
                "CreditLimit (Property Get)", "CreditLimit (Property Let)", "CustomerID (Property Get)",
                "CustomerID (Property Let)", "Name (Property Get)", "Name (Property Let)"}));
  EXPECT_EQ(Selected(), "Sample..clsCustomer..Name (Property Let)");

  // A double-click on another item: the caret at column 1 of its header, the code window focused.
  explorer->tvProject->UserDblClick("Sample..clsCustomer..CreditLimit (Property Get)");
  int32_t sl = 0, sc = 0, el = 0, ec = 0;
  pane->GetSelection(sl, sc, el, ec);
  EXPECT_EQ(std::vector<int32_t>({sl, sc, el, ec}), std::vector<int32_t>({32, 1, 32, 1}));
  EXPECT_EQ(vbe->ActiveWindow(), pane->Window());
}

TEST_F(CodeExplorerSampleTest, ThePopupOnASavedModuleAndItsCommands) {
  PopupOn("Sample..modText");
  EXPECT_EQ(PopupItem(9)->Caption(), "&Remove modText.bas");
  EXPECT_EQ(PopupItem(7)->Caption(), "&Save modText.bas");
  EXPECT_EQ(PopupItem(8)->Caption(), "Save modText.bas &As...");
  EXPECT_EQ(PopupItem(3)->Caption(), "modText Prop&erties");

  // Remove: the IDE's own command takes the module, and its event takes the node.
  PopupItem(9)->Execute();
  EXPECT_EQ(Sample()->VBComponents()->Find("modText"), nullptr);
  EXPECT_FALSE(explorer->tvProject->Nodes().Exists("Sample..modText"));

  // Add > Form: a new form in the node's project, its designer focused and its node selected.
  PopupOn("Sample..<Forms>");
  PopupItem(4)->Controls()->Item("&Form")->Execute();
  auto form = Sample()->VBComponents()->Find("Form1");
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(vbe->ActiveWindow(), form->DesignerWindow());
  EXPECT_EQ(Selected(), "Sample..Form1");
  EXPECT_EQ(Children("Sample..<Forms>"), (std::vector<std::string>{"Form1", "frmMain"}));
}

}  // namespace
