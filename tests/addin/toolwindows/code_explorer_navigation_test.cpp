// The Code Explorer following the caret, its double-click, its toolbar and its show and hide.
#include <gtest/gtest.h>

#include "platform/ide/code_module.h"
#include "platform/ide/code_pane.h"
#include "platform/ide/component.h"
#include "platform/ide/components.h"
#include "platform/ide/project.h"
#include "platform/ide/window.h"
#include "tests/addin/toolwindows/code_explorer_fixture.h"

namespace {

using ide::vbext_ct_ClassModule;
using ide::vbext_ct_StdModule;
using ide::vbext_ct_VBForm;

// Lines 1-2 declarations, 3-5 Property Get Size, 6-8 Property Let Size, 9-11 Sub Grow.
constexpr const char* kShape =
    "Option Explicit\r\nPrivate mSize As Long\r\n"
    "Property Get Size() As Long\r\n  Size = mSize\r\nEnd Property\r\n"
    "Property Let Size(v As Long)\r\n  mSize = v\r\nEnd Property\r\n"
    "Public Sub Grow()\r\n  mSize = mSize + 1\r\nEnd Sub";

// Drives the Code Explorer inside a simulated IDE: a test sets up a project from a list of
// modules, shows the window, then moves the caret or clicks in the tree and checks the selected
// key, the buttons or the active window. Keys join project, module and item with two dots, as in
// "Project1..modA..A". The caret is followed on ticks of the explorer's timer, which runs only
// while the window is visible and the tree is built, so a test that expects a selection calls Show
// before Ticks.
class CodeExplorerNavigationTest : public tests::CodeExplorerTest {
 protected:
  // Looks only in the first project; a module of a second project has to be reached another way.
  std::shared_ptr<ide::VBComponent> Component(const std::string& name) const {
    return vbe->VBProjects()->Item(1)->VBComponents()->Item(name);
  }
  std::shared_ptr<ide::CodePane> Pane(const std::string& name) const {
    return Component(name)->CodeModule()->CodePane();
  }
  // Keys come back in toolbar order, and the tests compare whole vectors, so an expected list must
  // keep that order too.
  std::vector<std::string> EnabledButtons() const {
    std::vector<std::string> keys;
    for (const auto& b : explorer->tbView->Buttons().All())
      if (b->Enabled()) keys.push_back(b->Key());
    return keys;
  }
};

TEST_F(CodeExplorerNavigationTest, TheSelectionFollowsTheProcedureOfTheCaretsEndLine) {
  struct Case {
    int32_t startLine, endLine;
    const char* item;
  };
  const Case cases[] = {
      {2, 2, "(Declaration)"},
      {7, 7, "Size (Property Let)"},
      {4, 4, "Size (Property Get)"},
      {4, 10, "Grow"},  // a selection from one procedure into the next follows its end
  };
  Built({{vbext_ct_ClassModule, "clsShape", kShape}}, {.component = "clsShape"});
  Show();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    Pane("clsShape")->SetSelection(c.startLine, 1, c.endLine, 1);
    Ticks(3);  // the first fills the module, a later one selects
    EXPECT_EQ(Selected(), std::string("Project1..clsShape..") + c.item);
  }
}

TEST_F(CodeExplorerNavigationTest, AnEmptyModuleSelectsItsOwnNode) {
  Built({{vbext_ct_StdModule, "modEmpty", ""}, {vbext_ct_StdModule, "modA", "Sub A()\r\nEnd Sub"}},
        {.component = "modEmpty"});
  Show();
  // One tick is enough here: with no lines there are no items to fill first, and the module's node
  // is the target itself.
  Ticks(1);
  EXPECT_EQ(Selected(), "Project1..modEmpty");
}

TEST_F(CodeExplorerNavigationTest, AProcedureTypedInSinceTheModuleWasFilledIsFoundOnALaterTick) {
  Built({{vbext_ct_StdModule, "modA", "Sub A()\r\nEnd Sub"}}, {.component = "modA", .startLine = 1});
  Show();
  Ticks(3);
  ASSERT_EQ(Selected(), "Project1..modA..A");
  Component("modA")->CodeModule()->InsertLines(3, "Sub B()\r\nEnd Sub");
  Pane("modA")->SetSelection(3, 1, 3, 1);
  // The first tick only has to bring the item list up to date; the selection is checked after two
  // more.
  Ticks(1);
  EXPECT_EQ(Children("Project1..modA"), (std::vector<std::string>{"A", "B"}));
  Ticks(2);
  EXPECT_EQ(Selected(), "Project1..modA..B");

  // With the caret in the selected item a tick changes nothing on the screen.
  int32_t paints = explorer->tvProject->Paints();
  Ticks(5);
  EXPECT_EQ(explorer->tvProject->Paints(), paints);
}

TEST_F(CodeExplorerNavigationTest, HidingStopsTheCaretFollowingAndShowingRestartsItOnceBuilt) {
  // Open, unlike Built, leaves the tree unbuilt, so showing the window does not start the timer
  // until Initialize has run.
  Open({{vbext_ct_StdModule, "modA", "Sub A()\r\nEnd Sub"}}, {.component = "modA"});
  Show();
  EXPECT_EQ(explorer->Timer1->Interval(), 0);  // not built yet
  EXPECT_TRUE(explorer->OnceOpened());
  explorer->Initialize(true);
  CodeExplorerWindow->SetVisible(false);
  EXPECT_EQ(explorer->Timer1->Interval(), 0);
  // The caret moves while the timer is stopped, so these ticks must leave the tree without a
  // selection.
  Pane("modA")->SetSelection(2, 1, 2, 1);
  Ticks(3);
  EXPECT_EQ(Selected(), "");
  Show();
  EXPECT_EQ(explorer->Timer1->Interval(), 100);
  Ticks(3);
  EXPECT_EQ(Selected(), "Project1..modA..A");
}

TEST_F(CodeExplorerNavigationTest, TheToolbarFollowsTheKindOfNode) {
  Built({{vbext_ct_VBForm, "frmMain", "Sub Form_Load()\r\nEnd Sub"},
         {vbext_ct_StdModule, "modA", "Sub A()\r\nEnd Sub"},
         {vbext_ct_ClassModule, "clsA", "Sub A()\r\nEnd Sub"}});
  // Expanding modA replaces its placeholder with the real item A. clsA stays closed, so its only
  // child is the placeholder, whose key has a single dot: "Project1..clsA.(Declaration)".
  Node("Project1..modA")->SetExpanded(true);
  const std::vector<std::string> all = {"View Code", "View Object", "Add Procedure", "Add Property", "HTML"};
  const std::vector<std::string> noObject = {"View Code", "Add Procedure", "Add Property", "HTML"};
  struct Case {
    const char* key;
    std::vector<std::string> enabled;
  };
  // Only the form enables View Object. A procedure gets the same buttons as its module, while a
  // project, a folder and a placeholder get none.
  const Case cases[] = {
      {"Project1..frmMain", all},
      {"Project1..modA", noObject},
      {"Project1..modA..A", noObject},
      {"Project1..clsA", noObject},
      {"Project1", {}},
      {"Project1..<Modules>", {}},
      {"Project1..clsA.(Declaration)", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    explorer->tvProject_NodeClick(Node(c.key));
    EXPECT_EQ(EnabledButtons(), c.enabled);
  }
}

TEST_F(CodeExplorerNavigationTest, ADoubleClickOpensTheCodeOfAnItemOrAModule) {
  Built({{vbext_ct_ClassModule, "clsShape", kShape}, {vbext_ct_StdModule, "modA", "Sub A()\r\nEnd Sub"}});
  Show();
  // Folders start collapsed, so the nodes are brought into view before the simulated
  // double-clicks. clsShape is expanded as well, because its items exist only once it is open.
  Node("Project1..clsShape")->EnsureVisible();
  Node("Project1..clsShape")->SetExpanded(true);
  Node("Project1..modA")->EnsureVisible();

  // An item: the caret at column 1 of its header, the code window focused.
  explorer->tvProject->UserDblClick("Project1..clsShape..Size (Property Let)");
  int32_t sl = 0, sc = 0, el = 0, ec = 0;
  Pane("clsShape")->GetSelection(sl, sc, el, ec);
  EXPECT_EQ(std::vector<int32_t>({sl, sc, el, ec}), std::vector<int32_t>({6, 1, 6, 1}));
  EXPECT_EQ(vbe->ActiveWindow(), Pane("clsShape")->Window());
  EXPECT_EQ(explorer->Timer1->Interval(), 100);

  // A module: its code window open, the focus back in the Code Explorer on the module's node.
  explorer->tvProject->UserDblClick("Project1..modA");
  EXPECT_EQ(vbe->ActiveCodePane(), Pane("modA"));
  EXPECT_EQ(vbe->ActiveWindow(), CodeExplorerWindow);
  EXPECT_EQ(Selected(), "Project1..modA");
}

TEST_F(CodeExplorerNavigationTest, ADoubleClickOnAnotherProjectMakesItActive) {
  Built({{vbext_ct_StdModule, "modA", "Sub A()\r\nEnd Sub"}}, {.component = "modA"});
  auto other = vbe->VBProjects()->Add(ide::vbext_pt_StandardExe);
  // Project1 is made active explicitly, so the check below holds only if the double-click did the
  // switching.
  vbe->SetActiveVBProject(vbe->VBProjects()->Item(1));
  explorer->VBProjectAdd(other);
  Show();
  explorer->tvProject->UserDblClick("Project2");
  EXPECT_EQ(vbe->ActiveVBProject(), other);
  // Activating a project opens no code: the pane of modA stays the active one.
  EXPECT_EQ(vbe->ActiveCodePane(), Pane("modA"));
}

TEST_F(CodeExplorerNavigationTest, ARightPressWithoutASelectionShowsNoPopupUntilAClickFindsOne) {
  Built({{vbext_ct_StdModule, "modA", "Sub A()\r\nEnd Sub"}});
  Show();
  auto bars = vbe->CommandBars();
  // An empty key stands for a press beside the nodes.
  explorer->tvProject->UserRightClick("");
  EXPECT_EQ(bars->ShownPopup(), nullptr);
  // The press set the flag; the next click that finds a selected node (here one from the keyboard)
  // pops the bar up.
  explorer->tvProject->SetSelectedItem(Node("Project1..modA"));
  explorer->tvProject->Click.Raise();
  ASSERT_NE(bars->ShownPopup(), nullptr);
  EXPECT_EQ(bars->ShownPopup()->Name(), "CodeExplorerPopUp");
  // A right press on a node leaves the selection where it was.
  bars->SetShownPopup(nullptr);
  // The shown popup was cleared just before, so the one found afterwards comes from this press.
  explorer->tvProject->UserRightClick("Project1");
  EXPECT_EQ(Selected(), "Project1..modA");
  EXPECT_NE(bars->ShownPopup(), nullptr);
}

}  // namespace
