#include "addin/designer/docTabOrder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "addin/designer/modTabOrder.h"
#include "addin/services/tool_windows.h"
#include "platform/ui/action.h"
#include "platform/ui/eventloop.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"
#include "platform/ui/screen.h"
#include "platform/ui/user.h"
#include "tests/support/designer_fixture.h"

namespace {

// TabIndex 2, 0, 1 on three text boxes; an image, which has no TabIndex; an option button at txtC's
// very place; a label without a caption; Text1 and Text10, whose names begin alike.
const char* const kOrder =
    "Begin VB.Form frmOrder \n"
    "   ClientHeight    =   3195\n"
    "   ClientLeft      =   60\n"
    "   ClientTop       =   345\n"
    "   ClientWidth     =   4680\n"
    "   Begin VB.TextBox txtC \n"
    "      Left            =   120\n"
    "      TabIndex        =   2\n"
    "      Top             =   600\n"
    "   End\n"
    "   Begin VB.TextBox txtA \n"
    "      Left            =   1200\n"
    "      TabIndex        =   0\n"
    "      Top             =   120\n"
    "   End\n"
    "   Begin VB.Image imgLogo \n"
    "      Left            =   0\n"
    "      Top             =   0\n"
    "   End\n"
    "   Begin VB.TextBox txtB \n"
    "      Left            =   120\n"
    "      TabIndex        =   1\n"
    "      Top             =   120\n"
    "   End\n"
    "   Begin VB.OptionButton optPick \n"
    "      Caption         =   \"&Yes\"\n"
    "      Index           =   0\n"
    "      Left            =   120\n"
    "      TabIndex        =   3\n"
    "      Top             =   600\n"
    "   End\n"
    "   Begin VB.Label lblNote \n"
    "      Left            =   2000\n"
    "      TabIndex        =   4\n"
    "      Top             =   100\n"
    "   End\n"
    "   Begin VB.TextBox Text1 \n"
    "      Left            =   120\n"
    "      TabIndex        =   5\n"
    "      Top             =   2400\n"
    "   End\n"
    "   Begin VB.TextBox Text10 \n"
    "      Left            =   120\n"
    "      TabIndex        =   6\n"
    "      Top             =   2800\n"
    "   End\n"
    "End\n";

const char* const kOther =
    "Begin VB.Form frmOther \n"
    "   Begin VB.TextBox txtA \n"
    "      TabIndex        =   0\n"
    "   End\n"
    "End\n";

using Entries = std::vector<std::string>;

class TabOrderTest : public tests::DesignerTest {
 protected:
  void SetUp() override {
    DesignerTest::SetUp();
    MakeIde({{ide::vbext_ct_VBForm, "frmOrder", "", kOrder},
             {ide::vbext_ct_VBForm, "frmOther", "", kOther},
             {ide::vbext_ct_VBMDIForm, "mdiMain", ""},
             {ide::vbext_ct_StdModule, "modMain", "Option Explicit"}});
    TabOrderVBInstance = vbe;
    addIn = vbe->Addins()->Register("Q.Connect", "", [] { return nullptr; });
    docTabOrder::Register();
    std::shared_ptr<ide::ToolDocument> made;
    window =
        vbe->Windows()->CreateToolWindow(addIn, "Quillo.docTabOrder", "TabOrder", "_T_A_B__O_R_D_E_R_", made);
    doc = std::dynamic_pointer_cast<docTabOrder>(made);
    window->SetVisible(true);
    // The designers' control events, passed on while the window shows as the shell passes them.
    controlEvents = vbe->Events()->VBControlsEvents(nullptr, nullptr);
    controlEvents->ItemAdded.Connect([this](const ide::ControlRef& c) {
      if (window->Visible()) doc->ControlAdded(c);
    });
    controlEvents->ItemRenamed.Connect([this](const ide::ControlRef& c, std::string name, int32_t index) {
      if (window->Visible()) doc->ControlRenamed(c, name, index);
    });
    controlEvents->ItemRemoved.Connect([this](const ide::ControlRef& c) {
      if (window->Visible()) doc->ControlRemoved(c);
    });
  }
  void TearDown() override {
    window.reset();
    doc.reset();
    ide::ResetDocumentClasses();
    DesignerTest::TearDown();
  }

  std::shared_ptr<ide::VBComponent> Component(const std::string& name) {
    return vbe->ActiveVBProject()->VBComponents()->Item(name);
  }
  std::shared_ptr<ide::VBControl> Control(const std::string& form, const std::string& name) {
    return Component(form)->Designer()->VBControls()->Item(name);
  }
  // Selects the component in the Project window and lists it.
  void List(const std::string& name, int16_t type = docTabOrder::kByTabIndex) {
    vbe->SelectComponent(Component(name));
    doc->RefreshList(type);
  }
  Entries Shown() const { return doc->lstTabIndex->Choices(); }
  int16_t TabIndex(const std::string& name, int32_t index = -1) {
    auto controls = Component("frmOrder")->Designer()->VBControls();
    auto ctl = index < 0 ? controls->Item(name) : controls->Item(name, index);
    return vb::CInt(ctl->Properties()->Item("TabIndex")->Value());
  }
  void Select(int32_t index) { doc->lstTabIndex->SetListIndex(index); }

  std::shared_ptr<ide::AddIn> addIn;
  std::shared_ptr<ide::Window> window;
  std::shared_ptr<docTabOrder> doc;
  std::shared_ptr<ide::VBControlsEvents> controlEvents;
};

const Entries kByTabIndex = {"txtA", "txtB", "txtC", "optPick(0) - '&Yes'", "lblNote", "Text1", "Text10"};

TEST_F(TabOrderTest, TheThreeOrders) {
  // Equal places list the later control first; the image has no TabIndex and is left out.
  struct Case {
    int16_t type;
    Entries entries;
  } cases[] = {
      {docTabOrder::kByTabIndex, kByTabIndex},
      {docTabOrder::kTopToBottom,
       {"lblNote", "txtB", "txtA", "optPick(0) - '&Yes'", "txtC", "Text1", "Text10"}},
      {docTabOrder::kLeftToRight,
       {"txtB", "optPick(0) - '&Yes'", "txtC", "Text1", "Text10", "txtA", "lblNote"}},
  };
  for (const auto& c : cases) {
    List("frmOrder", c.type);
    EXPECT_EQ(Shown(), c.entries) << c.type;
  }
  List("frmOrder");
  EXPECT_EQ(doc->lstTabIndex->ItemData(2), 2);
}

TEST_F(TabOrderTest, EntryTextsAndTheirNamesAndIndexes) {
  struct Case {
    const char* entry;
    const char* name;
    int16_t index;
  } cases[] = {
      {"Text1", "Text1", -1},
      {"Option1(2) - '&Yes'", "Option1", 2},
      {"cmdGo(12) - 'Go (fast)'", "cmdGo", 12},
      {"lblName - 'A (b)'", "lblName", -1},
  };
  for (const auto& c : cases) {
    std::string name;
    int16_t index = 99;
    docTabOrder::GetNameAndIndex(c.entry, name, index);
    EXPECT_EQ(name, c.name) << c.entry;
    EXPECT_EQ(index, c.index) << c.entry;
  }
  EXPECT_EQ(docTabOrder::ControlName(Control("frmOrder", "lblNote")), "lblNote");
}

TEST_F(TabOrderTest, UpAndDownMoveTheSelectedEntryWithinTheList) {
  List("frmOrder");
  doc->cmdUp_Click();  // nothing selected
  doc->cmdDown_Click();
  Select(0);
  doc->cmdUp_Click();
  Select(6);
  doc->cmdDown_Click();
  EXPECT_EQ(Shown(), kByTabIndex);
  Select(1);
  doc->cmdUp_Click();
  EXPECT_EQ(doc->lstTabIndex->ListIndex(), 0);
  doc->cmdDown_Click();
  doc->cmdDown_Click();
  EXPECT_EQ(doc->lstTabIndex->ListIndex(), 2);
  EXPECT_EQ(Shown(), (Entries{"txtA", "txtC", "txtB", "optPick(0) - '&Yes'", "lblNote", "Text1", "Text10"}));
}

TEST_F(TabOrderTest, AnEntryDraggedBelowTheLastGoesToTheEnd) {
  window->SetHeight(6000);
  List("frmOrder");
  int32_t row = static_cast<int32_t>(doc->TextHeight("txtA"));
  ui::Perform(*doc,
              {.kind = ui::DialogAction::Drag, .control = "lstTabIndex", .value = "txtA", .dy = 10 * row});
  EXPECT_EQ(Shown().back(), "txtA");
  ui::Perform(*doc,
              {.kind = ui::DialogAction::Drag, .control = "lstTabIndex", .value = "Text1", .dy = -3 * row});
  EXPECT_EQ(Shown(), (Entries{"txtB", "Text1", "txtC", "optPick(0) - '&Yes'", "lblNote", "Text10", "txtA"}));
}

TEST_F(TabOrderTest, SelectingTheListedComponentAgainKeepsAnUnappliedOrder) {
  List("frmOrder");
  Select(0);
  doc->cmdDown_Click();
  Entries moved = Shown();
  doc->RefreshList(docTabOrder::kAutomatic);
  EXPECT_EQ(Shown(), moved);
  doc->cmdRefresh->Click.Raise();
  EXPECT_EQ(Shown(), kByTabIndex);
  // A module, an MDI form and a project node empty the list.
  for (const char* other : {"modMain", "mdiMain"}) {
    List("frmOrder");
    vbe->SelectComponent(Component(other));
    doc->RefreshList(docTabOrder::kAutomatic);
    EXPECT_EQ(Shown(), Entries{}) << other;
  }
  List("frmOrder");
  vbe->SelectComponent(nullptr);
  doc->RefreshList(docTabOrder::kAutomatic);
  EXPECT_EQ(Shown(), Entries{});
}

TEST_F(TabOrderTest, WhileTheProjectRunsNothingChanges) {
  List("frmOrder");
  vbe->SetRunning(true);
  doc->cmdTopToBottom->Click.Raise();
  EXPECT_EQ(Shown(), kByTabIndex);
  Select(0);
  doc->cmdDown_Click();
  doc->cmdApply_Click();
  EXPECT_EQ(TabIndex("txtA"), 0);
  vbe->SetRunning(false);
  doc->cmdApply_Click();
  EXPECT_EQ(TabIndex("txtA"), 1);
}

TEST_F(TabOrderTest, ApplyGivesEachControlItsPlaceInTheList) {
  List("frmOrder", docTabOrder::kTopToBottom);
  doc->cmdApply_Click();
  EXPECT_EQ(ui::Screen::MousePointer(), ui::vbDefault);
  Entries names = {"lblNote", "txtB", "txtA", "optPick", "txtC", "Text1", "Text10"};
  for (int16_t i = 0; i < static_cast<int16_t>(names.size()); ++i)
    EXPECT_EQ(TabIndex(names[static_cast<size_t>(i)], names[static_cast<size_t>(i)] == "optPick" ? 0 : -1),
              i);
  doc->RefreshList(docTabOrder::kByTabIndex);
  EXPECT_EQ(Shown(), (Entries{"lblNote", "txtB", "txtA", "optPick(0) - '&Yes'", "txtC", "Text1", "Text10"}));
}

TEST_F(TabOrderTest, AControlGoneBeforeApplyIsAskedAbout) {
  // The window was hidden while txtB went, so its entry stayed.
  List("frmOrder");
  window->SetVisible(false);
  Component("frmOrder")->Designer()->VBControls()->Remove(Control("frmOrder", "txtB"));
  window->SetVisible(true);
  user->Answer(ui::vbYes);
  doc->cmdApply_Click();
  ASSERT_EQ(user->boxes.size(), 1u);
  EXPECT_EQ(user->boxes[0].prompt, "Subscript out of range\r\nResume?");
  EXPECT_EQ(user->boxes[0].buttons, ui::vbYesNo);
  EXPECT_EQ(TabIndex("txtC"), 1);
  EXPECT_EQ(TabIndex("Text10"), 5);

  // No stops at once; what was set before stays.
  doc->RefreshList(docTabOrder::kTopToBottom);
  doc->lstTabIndex->AddItem("gone", 1);
  user->Answer(ui::vbNo);
  doc->cmdApply_Click();
  EXPECT_EQ(user->boxes.size(), 2u);
  EXPECT_EQ(TabIndex("lblNote"), 0);
  EXPECT_EQ(TabIndex("txtA"), 1);  // applied on, it would have been 2
  EXPECT_EQ(ui::Screen::MousePointer(), ui::vbDefault);
}

TEST_F(TabOrderTest, ControlEventsOfTheListedDesignerOnly) {
  List("frmOrder");
  // Another form's control, and a control without a TabIndex, stay out.
  Component("frmOther")->Designer()->VBControls()->Add("VB.TextBox");
  Component("frmOrder")->Designer()->VBControls()->Add("VB.Image");
  EXPECT_EQ(Shown(), kByTabIndex);
  auto added = Component("frmOrder")->Designer()->VBControls()->Add("VB.CommandButton");
  EXPECT_EQ(Shown().back(), "Command1 - 'Command1'");

  // Renaming Text1 leaves Text10 alone; a caption changed since the refresh still finds its entry.
  Control("frmOrder", "Text1")->Properties()->Item("Name")->SetValue(std::string("txtFirst"));
  auto opt = Component("frmOrder")->Designer()->VBControls()->Item("optPick", 0);
  opt->Properties()->Item("Caption")->SetValue(std::string("&No"));
  opt->Properties()->Item("Index")->SetValue(int16_t{4});
  Control("frmOther", "txtA")->Properties()->Item("Name")->SetValue(std::string("txtElse"));
  EXPECT_EQ(Shown(), (Entries{"txtA", "txtB", "txtC", "optPick(4) - '&No'", "lblNote", "txtFirst", "Text10",
                              "Command1 - 'Command1'"}));

  Component("frmOrder")->Designer()->VBControls()->Remove(opt);
  Component("frmOther")->Designer()->VBControls()->Remove(Control("frmOther", "txtElse"));
  Component("frmOrder")->Designer()->VBControls()->Remove(added);
  EXPECT_EQ(Shown(), (Entries{"txtA", "txtB", "txtC", "lblNote", "txtFirst", "Text10"}));
}

TEST_F(TabOrderTest, TheListFollowsTheWindowAndButtonsKeepTheirPlaces) {
  window->SetWidth(3000);
  window->SetHeight(4000);
  EXPECT_EQ(doc->lstTabIndex->Width(), static_cast<int32_t>(doc->ScaleWidth()) - 60);
  EXPECT_EQ(doc->lstTabIndex->Height(), static_cast<int32_t>(doc->ScaleHeight()) - 430);
  EXPECT_EQ(doc->cmdApply->Left(), 1695);
  EXPECT_EQ(doc->cmdUp->ToolTipText(), "Move the current control up in the list.");
  EXPECT_EQ(doc->cmdApply->ToolTipText(), "Apply the changes to the form.");
  // Pictures only: no button carries a caption.
  for (const auto* button : {&doc->cmdUp, &doc->cmdDown, &doc->cmdTopToBottom, &doc->cmdLeftToRight,
                             &doc->cmdRefresh, &doc->cmdApply})
    EXPECT_EQ((*button)->Caption(), "");
  // Smaller than the margins: no room, and no error.
  window->SetWidth(40);
  window->SetHeight(300);
  EXPECT_EQ(doc->lstTabIndex->Width(), 0);
  EXPECT_EQ(doc->lstTabIndex->Height(), 0);
}

TEST_F(TabOrderTest, AltAndALetterGoToTheIdesMainWindow) {
  List("frmOrder");
  window->SetFocus();
  auto popup = [&] {
    ui::DoEvents();
    auto shown = vbe->CommandBars()->ShownPopup();
    vbe->CommandBars()->SetShownPopup(nullptr);
    return shown ? shown->Name() : std::string();
  };
  for (const char* keys : {"%1", "^%f", "+%f"}) {
    window->SetFocus();
    ui::SendKeys(keys);
    EXPECT_EQ(popup(), "") << keys;
  }
  vbe->SetDisplayModel(ide::vbext_dm_SDI);
  window->SetFocus();
  ui::SendKeys("%f");
  EXPECT_EQ(popup(), "");
  vbe->SetDisplayModel(ide::vbext_dm_MDI);
  window->SetFocus();
  ui::SendKeys("%f");
  EXPECT_EQ(popup(), "File");
  EXPECT_EQ(ui::GetFocus(), vbe->MainWindow()->HWnd());
  EXPECT_EQ(modTabOrder::TopParentWindow(doc->lstTabIndex->hWnd()), vbe->MainWindow()->HWnd());
}

}  // namespace
