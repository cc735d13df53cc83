// Tests addin/designer/docTabOrder.cpp, modTabOrder.cpp, modShort.cpp.
// The tab-order window and the accelerator check on the sample's form, through the add-in's menu.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "addin/designer/docTabOrder.h"
#include "addin/services/tool_windows.h"
#include "platform/ide/bars_view.h"
#include "platform/ide/designer.h"
#include "platform/ui/action.h"
#include "tests/support/sample_addin.h"
#include "tests/support/support.h"

namespace {

using Entries = std::vector<std::string>;

// Drives the designer commands by clicking the add-in's own menu entries, then looks at three
// results: the rows of the open window, the live control properties and the form file on disk.
// Each test connects the add-in first and selects a component before the command that works on it.
// Answers to dialogs are queued on the user object before the click that opens them. Saved values
// are read through a second IDE instance that loads the project from disk, so a change that stayed
// in memory cannot pass.
class SampleTabOrderTest : public tests::SampleAddInTest {
 protected:
  void Menu(const std::string& command) { ide::Click(*vbe->CommandBars(), {"&Quillo", "&Tools", command}); }
  // The cast to a reference throws if the document is of another type, so a wrong window fails the
  // test at once.
  docTabOrder& Doc() { return dynamic_cast<docTabOrder&>(*TabOrderDoc); }
  void Press(const std::string& button) {
    ui::DialogAction press;
    press.control = button;
    ui::Perform(Doc(), press);
  }
  // Takes the IDE as a parameter so that the same lookup serves the live instance and the reopened
  // one.
  std::shared_ptr<ide::VBControls> Controls(const std::shared_ptr<ide::VBE>& ide) {
    return ide->VBProjects()->Item(1)->VBComponents()->Item("frmMain")->Designer()->VBControls();
  }
  // A negative index means the name alone identifies the control; elements of a control array,
  // such as optState(1), need their index as well.
  vb::Variant Value(const std::shared_ptr<ide::VBE>& ide, const std::string& name, int32_t index,
                    const char* property) {
    auto controls = Controls(ide);
    auto ctl = index < 0 ? controls->Item(name) : controls->Item(name, index);
    return ctl->Properties()->Item(property)->Value();
  }
  // A form's controls as the saved project reads them again.
  std::shared_ptr<ide::VBE> Reopened() {
    // The save must come before the load, because the new instance sees only what is on disk.
    Sample()->Save();
    auto again = ide::VBE::Create();
    again->VBProjects()->AddFromFile(Root("project\\Sample.vbp"));
    return again;
  }
};

TEST_F(SampleTabOrderTest, TheFormListedByTabIndexThenSetTopToBottom) {
  tests::ErrorLog log;
  Connected();
  vbe->SelectComponent(Component("frmMain"));
  Menu("&Tab Order...");
  ASSERT_TRUE(TabOrderWindow->Visible());
  EXPECT_EQ(Doc().lstTabIndex->Choices(),
            (Entries{"lblCustomer - 'C&ustomer:'", "cboCustomer", "lblQuantity - '&Quantity:'", "txtQuantity",
                     "chkTax - 'Include ta&x'", "fraState - '&State'", "optState(0) - '&New'",
                     "optState(1) - '&Paid'", "cmdAction(0) - '&OK'", "cmdAction(1) - '&Cancel'"}));

  // Each control compared in its container: the option buttons by their place in the frame.
  Press("cmdTopToBottom");
  // The new order is applied before Reopened saves the project, so the file comparison below
  // covers it.
  Press("cmdApply");
  auto saved = Reopened();
  // Every TabIndex written, the first place too; nothing else of the file changed.
  EXPECT_EQ(ReadRaw("project/frmMain.frm"),
            tests::ReadFile(std::string(QUILLO_FIXTURES) + "/designer/frmMain_top_to_bottom.frm"));
  // The row number is the expected TabIndex: optState(1) stands in row 6, between lblQuantity and
  // chkTax, although its frame is in row 1.
  struct Expected {
    const char* name;
    int32_t index;
  } order[] = {{"cboCustomer", -1}, {"fraState", -1},    {"lblCustomer", -1}, {"optState", 0},
               {"txtQuantity", -1}, {"lblQuantity", -1}, {"optState", 1},     {"chkTax", -1},
               {"cmdAction", 0},    {"cmdAction", 1}};
  for (int16_t i = 0; i < 10; ++i)
    EXPECT_EQ(vb::CInt(Value(saved, order[i].name, order[i].index, "TabIndex")), i) << order[i].name;
  // Only entries that mention TabOrder fail the test; other log entries are let through.
  for (const auto& entry : log.entries) EXPECT_EQ(entry.find("TabOrder"), std::string::npos) << entry;
}

// The sample's numbering leaves 5 free and ends at 10: a new control must not take a place in use.
TEST_F(SampleTabOrderTest, ANewControlTakesTheNextFreePlaceAndTheSavedFileKeepsTheOrder) {
  tests::ErrorLog log;
  Connected();
  vbe->SelectComponent(Component("frmMain"));
  // The answers are queued first because the dialog opens during the click; the Pending check then
  // shows that they were used up.
  user->Set("txtName", "City").Set("txtALCaption", "Ci&ty").Click("cmdOK");
  ide::Click(*vbe->CommandBars(), {"&Quillo", "Add C&ontrol..."});
  EXPECT_EQ(user->Pending(), 0u);
  auto saved = Reopened();
  EXPECT_EQ(ReadRaw("project/frmMain.frm"),
            tests::ReadFile(std::string(QUILLO_FIXTURES) + "/designer/frmMain_new_control.frm"));
  // Ten controls occupy 0 to 10 with 5 unused, so numbering by count would give 10, which is
  // taken. The text box gets 11 and its label 12, and the gap stays.
  EXPECT_EQ(vb::CInt(Value(saved, "txtCity", -1, "TabIndex")), 11);
  EXPECT_EQ(vb::CInt(Value(saved, "lblCity", -1, "TabIndex")), 12);
  Menu("&Tab Order...");
  // Rows count from 0 without gaps, so TabIndex 11 is in row 10 and TabIndex 12 in row 11.
  EXPECT_EQ(Doc().lstTabIndex->List(10), "txtCity");
  EXPECT_EQ(Doc().lstTabIndex->List(11), "lblCity - 'Ci&ty'");
  EXPECT_EQ(log.entries, Entries{});
}

TEST_F(SampleTabOrderTest, TheIdesEventsReachTheVisibleWindow) {
  Connected();
  vbe->SelectComponent(Component("frmMain"));
  Menu("&Tab Order...");
  // A module has no controls to list, so the open window goes empty, and selecting the form again
  // fills it without another menu click.
  vbe->SelectComponent(Component("modMain"));
  EXPECT_EQ(Doc().lstTabIndex->ListCount(), 0);
  vbe->SelectComponent(Component("frmMain"));
  EXPECT_EQ(Doc().lstTabIndex->ListCount(), 10);
  // The rename is made on the control itself, with no new selection, and row 3 must follow it.
  Controls(vbe)->Item("txtQuantity")->Properties()->Item("Name")->SetValue(std::string("txtAmount"));
  EXPECT_EQ(Doc().lstTabIndex->List(3), "txtAmount");
  // The project closed while listed empties the list.
  vbe->VBProjects()->Remove(Sample());
  EXPECT_EQ(Doc().lstTabIndex->ListCount(), 0);
}

TEST_F(SampleTabOrderTest, VerifyShortcutsOfferNewCaptionsAndSavesThem) {
  Connected();
  // This gives optState(1) the same access key, C, as the "&Cancel" of cmdAction(1).
  Controls(vbe)->Item("optState", 1)->Properties()->Item("Caption")->SetValue(std::string("&Cancelled"));
  vbe->SelectComponent(Component("frmMain"));
  // The inputs are used in the order the prompt names the controls: cmdAction(1) keeps "&Cancel",
  // then optState(1) gets "Cance&lled", whose L no other caption uses. The last OK closes the
  // request to repeat the check.
  user->Answer(ui::vbYes).Input("&Cancel").Input("Cance&lled").Answer(ui::vbOK);
  Menu("&Verify Shortcuts");
  ASSERT_EQ(user->boxes.size(), 2u);
  EXPECT_EQ(user->boxes[0].prompt,
            "Same Shortcut for \r\ncmdAction(1) ; optState(1) ; \r\nWant to corect this?");
  EXPECT_EQ(user->inputBoxes.size(), 2u);
  EXPECT_EQ(user->boxes[1].prompt, "Repeat to be sure !");
  auto saved = Reopened();
  EXPECT_EQ(vb::CStr(Value(saved, "optState", 1, "Caption")), "Cance&lled");

  // The second run checks the corrected captions, so it shows a single message and asks for no
  // input.
  user->Answer(ui::vbOK);
  Menu("&Verify Shortcuts");
  EXPECT_EQ(user->boxes.back().prompt, "All shortcuts are ok!");
  vbe->SelectComponent(Component("modMain"));
  user->Answer(ui::vbOK);
  Menu("&Verify Shortcuts");
  EXPECT_EQ(user->boxes.back().prompt, "You must select a form!");
}

}  // namespace
