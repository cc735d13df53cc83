// The Code Explorer's popup bar: its items, their captions and states per node, and the commands that
// need no builder.
#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

#include "platform/ide/bars_view.h"
#include "platform/ide/code_module.h"
#include "platform/ide/command_bars.h"
#include "platform/ide/component.h"
#include "platform/ide/components.h"
#include "platform/ide/project.h"
#include "platform/ui/user.h"
#include "tests/addin/toolwindows/code_explorer_fixture.h"

namespace {

using ide::vbext_ct_ClassModule;
using ide::vbext_ct_Document;
using ide::vbext_ct_StdModule;
using ide::vbext_ct_VBForm;

// Checks the popup bar by selecting a tree node, opening the bar on it or executing one of its
// items, and then reading captions, states, module code or the IDE's windows. Commands act on the
// node selected in the tree, so a node is chosen before a command that depends on it is executed.
// The same bar object serves every node and its captions are rewritten each time, which is why
// top-level items are found by position, through their original captions. Prompts are answered in
// advance through the simulated user.
class CodeExplorerPopupTest : public tests::CodeExplorerTest {
 protected:
  std::shared_ptr<ide::CommandBar> Popup() const { return vbe->CommandBars()->Item("CodeExplorerPopUp"); }
  // The popup as the person sees it after a right click on the node.
  void Choose(const std::string& key) {
    Node(key)->EnsureVisible();
    explorer->tvProject->UserSet(key);
  }
  // The node is selected first because a right press alone leaves the selection where it was; this
  // way the pressed node and the selected one are the same.
  void PopupOn(const std::string& key) {
    Choose(key);
    explorer->tvProject->UserRightClick(key);
  }
  // The items by the caption they have before any update.
  std::shared_ptr<ide::CommandBarControl> Item(const std::string& caption) const {
    // The order must match the bar exactly, since the index becomes the 1-based position. "&Save"
    // has index 6 and so gives item 7, even while that item reads "Sa&ve Project". Items inside
    // Add are not covered.
    static const std::vector<std::string> captions = {
        "View O&bject", "View &Code",  "Prop&erties...", "A&dd",      "&Import File", "E&xport File",
        "&Save",        "Save &As...", "&Remove",        "&Print...", "&Hide",        "Con&vert to HTML"};
    for (size_t i = 0; i < captions.size(); ++i)
      if (captions[i] == caption) return Popup()->Controls()->Item(static_cast<int32_t>(i + 1));
    // A caption missing from the list throws with its text, so a mistyped one ends the test at
    // once instead of handing back a null control.
    throw std::invalid_argument(caption);
  }
};

TEST_F(CodeExplorerPopupTest, TheBarHoldsTwelveItemsAndTenToAdd) {
  // The tree is not built here; the bar already exists once the window has been opened.
  Open({{vbext_ct_StdModule, "modA", "Sub A()\r\nEnd Sub"}});
  auto popup = Popup();
  EXPECT_TRUE(popup->Temporary());
  EXPECT_EQ(popup->Position(), ide::msoBarPopup);
  std::vector<std::string> captions, added;
  for (const auto& c : *popup->Controls()) captions.push_back(c->Caption());
  EXPECT_EQ(captions, (std::vector<std::string>{"View O&bject", "View &Code", "Prop&erties...", "A&dd",
                                                "&Import File", "E&xport File", "&Save", "Save &As...",
                                                "&Remove", "&Print...", "&Hide", "Con&vert to HTML"}));
  // Item 4 is "A&dd", the one with a submenu.
  for (const auto& c : *popup->Controls()->Item(4)->Controls()) added.push_back(c->Caption());
  EXPECT_EQ(added, (std::vector<std::string>{"&Property...", "Pr&ocedure...", "Cons&tant...", "&Form",
                                             "MD&I Form", "&Module", "&Class Module", "&User Control",
                                             "P&roperty Page", "User &Document"}));
  EXPECT_TRUE(Item("Prop&erties...")->BeginGroup());
  EXPECT_EQ(Item("View O&bject")->Style(), ide::msoButtonIconAndCaption);
  EXPECT_FALSE(Item("&Print...")->Face().Empty());
  // Each command is bound: the document's late-bound member answers with its events.
  EXPECT_NE(ui::CallByName(explorer, "mnuhAddUserDocument").As<ide::CommandBarEvents>(), nullptr);

  // A second document finds the bar and uses it as it is.
  std::shared_ptr<ide::ToolDocument> doc;
  // The document is created a second time under another add-in. The count must stay 12, not
  // double, and its mnuhViewCode stays null, which shows that it attached no handlers to the bar
  // it found.
  auto addIn = vbe->Addins()->Register("Test.Other", "", [] { return nullptr; });
  vbe->Windows()->CreateToolWindow(addIn, "Quillo.docCodeExplorer", "Code Explorer", "Other", doc);
  EXPECT_EQ(Popup()->Controls()->Count(), 12);
  EXPECT_EQ(ui::CallByName(std::dynamic_pointer_cast<docCodeExplorer>(doc), "mnuhViewCode")
                .As<ide::CommandBarEvents>(),
            nullptr);
}

TEST_F(CodeExplorerPopupTest, CaptionsAndStatesFollowTheNode) {
  Built({{vbext_ct_StdModule, "modA", "Sub A()\r\nEnd Sub"},
         {vbext_ct_ClassModule, "clsA", "Property Get Value() As Long\r\nEnd Property"},
         {vbext_ct_Document, "Sheet1", "Sub X()\r\nEnd Sub"}});
  Show();
  // The class has to be open for its "Value (Property Get)" node to exist further down.
  Node("Project1..clsA")->SetExpanded(true);

  // The popups in this test run one after another on the same bar, so each must also undo what the
  // one before it set.
  PopupOn("Project1");
  EXPECT_EQ(Item("Prop&erties...")->Caption(), "Project1 Prop&erties...");
  EXPECT_EQ(Item("&Remove")->Caption(), "&Remove Project");
  EXPECT_EQ(Item("&Save")->Caption(), "Sa&ve Project");
  EXPECT_FALSE(Item("Save &As...")->Visible());
  EXPECT_FALSE(Item("Con&vert to HTML")->Visible());
  EXPECT_FALSE(Item("E&xport File")->Enabled());
  EXPECT_FALSE(Item("View &Code")->Enabled());

  PopupOn("Project1..<Modules>");
  EXPECT_EQ(Item("&Save")->Caption(), "Save");
  EXPECT_FALSE(Item("&Save")->Enabled());
  EXPECT_EQ(Item("Save &As...")->Caption(), "Save As...");
  // The project's popup had hidden this item; a folder shows it again, but disabled.
  EXPECT_TRUE(Item("Save &As...")->Visible());
  EXPECT_FALSE(Item("Save &As...")->Enabled());

  // A module never saved is named by its name.
  PopupOn("Project1..modA");
  EXPECT_EQ(Item("Prop&erties...")->Caption(), "modA Prop&erties");
  EXPECT_EQ(Item("&Remove")->Caption(), "&Remove modA");
  EXPECT_EQ(Item("&Save")->Caption(), "&Save modA");
  EXPECT_EQ(Item("Save &As...")->Caption(), "Save modA &As...");
  EXPECT_TRUE(Item("Save &As...")->Enabled());
  EXPECT_TRUE(Item("Con&vert to HTML")->Visible());
  EXPECT_TRUE(Item("E&xport File")->Enabled());
  EXPECT_TRUE(Item("View &Code")->Enabled());
  EXPECT_FALSE(Item("View O&bject")->Enabled());

  // For an item the caption takes the node's whole text, including the kind of property procedure.
  PopupOn("Project1..clsA..Value (Property Get)");
  EXPECT_EQ(Item("&Remove")->Caption(), "&Remove Value (Property Get)");

  // A host document cannot be removed.
  PopupOn("Project1..Sheet1");
  // The caption still names the module even though the command is disabled.
  EXPECT_EQ(Item("&Remove")->Caption(), "&Remove Sheet1");
  EXPECT_FALSE(Item("&Remove")->Enabled());
}

TEST_F(CodeExplorerPopupTest, RemovingAnItemDeletesItsLinesAfterAsking) {
  const char* code =
      "Option Explicit\r\nPrivate mCount As Long\r\n\r\nSub A()\r\nEnd Sub\r\n"
      "Property Let Value(v As Long)\r\nEnd Property\r\nProperty Get Value() As Long\r\nEnd Property";
  // Nine lines: 1-2 declarations, 3 blank, 4-5 Sub A, 6-7 Property Let, 8-9 Property Get.
  Built({{vbext_ct_ClassModule, "clsA", code}});
  Show();
  auto module = vbe->VBProjects()->Item(1)->VBComponents()->Item("clsA")->CodeModule();
  // Opening the class swaps the placeholder for real items. The "(Declaration)" chosen below has
  // two dots before it and is the removable item, not the placeholder.
  Node("Project1..clsA")->SetExpanded(true);

  // Cancel keeps everything.
  user->Answer(ui::vbCancel);
  Choose("Project1..clsA..(Declaration)");
  Item("&Remove")->Execute();
  // All nine lines are still there, and exactly one question was asked.
  EXPECT_EQ(module->CountOfLines(), 9);
  ASSERT_EQ(user->boxes.size(), 1u);
  EXPECT_EQ(user->boxes[0].prompt, "Remove the code of \"(Declaration)\"?");
  EXPECT_EQ(user->boxes[0].buttons, ui::vbQuestion | ui::vbOKCancel);

  // OK takes the declaration lines (the blank line after them belongs to the procedure below), and the
  // module's items are filled again.
  user->Answer(ui::vbOK);
  Choose("Project1..clsA..(Declaration)");
  Item("&Remove")->Execute();
  EXPECT_EQ(module->Lines(1, module->CountOfLines()),
            "\r\nSub A()\r\nEnd Sub\r\nProperty Let Value(v As Long)\r\nEnd Property\r\nProperty Get Value() "
            "As Long\r\nEnd Property");
  EXPECT_EQ(Children("Project1..clsA"),
            (std::vector<std::string>{"A", "Value (Property Get)", "Value (Property Let)"}));

  // A property procedure by its kind.
  user->Answer(ui::vbOK);
  // The items were filled again after the last removal, so the node is looked up anew. Get and Let
  // share the name Value; only the two lines of Let, now 4-5, may go, which leaves five.
  Choose("Project1..clsA..Value (Property Let)");
  Item("&Remove")->Execute();
  EXPECT_EQ(module->Lines(1, module->CountOfLines()),
            "\r\nSub A()\r\nEnd Sub\r\nProperty Get Value() As Long\r\nEnd Property");
  EXPECT_EQ(Children("Project1..clsA"), (std::vector<std::string>{"A", "Value (Property Get)"}));
}

TEST_F(CodeExplorerPopupTest, CommandsWithoutTheirTargetSaySo) {
  Built({{vbext_ct_StdModule, "modA", "Sub A()\r\nEnd Sub"}});
  Show();
  tests::ErrorLog log;
  Choose("Project1..modA");
  // Error 91 is VB's "object variable not set". It ends up in the log and does not escape from
  // Execute, so the second command still runs and the entries stand in the order of the calls.
  Popup()->Controls()->Item("A&dd")->Controls()->Item("Pr&ocedure...")->Execute();
  Popup()->Controls()->Item("A&dd")->Controls()->Item("&Class Module")->Execute();
  EXPECT_EQ(log.entries,
            (std::vector<std::string>{"91 docCodeExplorer.ProcedureAdd", "91 basCommands.FormOpen"}));
}

// Each item of Add that the IDE carries out makes its kind of component in the node's project, and
// the new component is the one selected.
TEST_F(CodeExplorerPopupTest, EachIdeAddItemMakesItsKindOfComponent) {
  // The project type is given explicitly because the kinds of component a VB project accepts
  // depend on it; user documents, for one, belong to ActiveX projects.
  Built({{vbext_ct_StdModule, "modA", "Sub A()\r\nEnd Sub"}}, {}, {.projectType = ide::vbext_pt_ActiveXDll});
  Show();
  // Class Module is left out because, as the test above shows, it goes through
  // basCommands.FormOpen.
  const std::pair<const char*, ide::vbext_ComponentType> items[] = {
      {"&Form", vbext_ct_VBForm},
      {"MD&I Form", ide::vbext_ct_VBMDIForm},
      {"&Module", vbext_ct_StdModule},
      {"&User Control", ide::vbext_ct_UserControl},
      {"P&roperty Page", ide::vbext_ct_PropPage},
      {"User &Document", ide::vbext_ct_DocObject},
  };
  auto components = vbe->VBProjects()->Item(1)->VBComponents();
  for (const auto& [caption, type] : items) {
    SCOPED_TRACE(caption);
    // Choosing the project again gives every round the same target, whatever the previous addition
    // selected.
    Choose("Project1");
    const int32_t before = components->Count();
    Item("A&dd")->Controls()->Item(caption)->Execute();
    // A new component is appended, so it sits at before + 1. The assertion stops the test before
    // that position is read if nothing was added.
    ASSERT_EQ(components->Count(), before + 1);
    EXPECT_EQ(components->Item(before + 1)->Type(), type);
    EXPECT_EQ(vbe->SelectedVBComponent(), components->Item(before + 1));
  }
}

TEST_F(CodeExplorerPopupTest, HideAndTheIdesOwnCommands) {
  Built({{vbext_ct_VBForm, "frmMain", ""}, {vbext_ct_StdModule, "modA", "Sub A()\r\nEnd Sub"}});
  Show();
  Choose("Project1..frmMain");
  // View Object brings up the form's designer and not its code window.
  Item("View O&bject")->Execute();
  EXPECT_EQ(vbe->ActiveWindow(),
            vbe->VBProjects()->Item(1)->VBComponents()->Item("frmMain")->DesignerWindow());

  // Properties is run on the project and Print on a module. The recorded dialogs must match both
  // in number and order, so View Object may not have asked for one.
  Choose("Project1");
  Item("Prop&erties...")->Execute();
  Choose("Project1..modA");
  Item("&Print...")->Execute();
  // The IDE opens its dialogs for the node's project and module.
  EXPECT_EQ(vbe->DialogsAsked(), (std::vector<std::string>{"Project1 - Project Properties",
                                                           "Print - Project1, current module modA"}));

  // Hide ignores which node is chosen: it closes the window, and with that the timer stops and the
  // caret is no longer followed.
  Item("&Hide")->Execute();
  EXPECT_FALSE(CodeExplorerWindow->Visible());
  EXPECT_EQ(explorer->Timer1->Interval(), 0);
}

}  // namespace
