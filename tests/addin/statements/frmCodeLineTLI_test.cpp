// The Line of Code Builder used as a person uses it: opened from the menu, the Select Case chooser and
// Timer2; groups and procedures picked, placeholders filled from the candidate list, Insert.
#include "addin/statements/frmCodeLineTLI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "addin/commands/basCommands.h"
#include "addin/model/project_model.h"
#include "addin/services/modIniVarsQuillo.h"
#include "addin/services/text_utilities.h"
#include "platform/ide/code_module.h"
#include "platform/ide/code_pane.h"
#include "platform/ui/eventloop.h"
#include "platform/ui/keys.h"
#include "platform/ui/screen.h"
#include "platform/vb/faults.h"
#include "tests/addin/statements/statements_fixture.h"

namespace statements_test {
namespace {

// Line numbers in the comments are the ones the tests use.
const std::vector<std::string> kCalls = {
    "Option Explicit",                                      // 1
    "",                                                     // 2
    "Public Enum Shade",                                    // 3
    "    shLight",                                          // 4
    "    shDark",                                           // 5
    "End Enum",                                             // 6
    "",                                                     // 7
    "Public Function Twice(ByVal Number As Long) As Long",  // 8
    "    Twice = Number * 2",                               // 9
    "End Function",                                         // 10
    "",                                                     // 11
    "Public Function Paint(ByVal Color As Shade, ByVal Strong As Boolean, Optional ByVal Times As Long) As "
    "Long",                                                                               // 12
    "    Paint = Color",                                                                  // 13
    "End Function",                                                                       // 14
    "",                                                                                   // 15
    "Public Sub Report(ByVal Text As String, ByVal Count As Long, ByVal Level As Long)",  // 16
    "End Sub",                                                                            // 17
    "",                                                                                   // 18
    "Public Function Customer() As clsCustomer",                                          // 19
    "End Function",                                                                       // 20
    "",                                                                                   // 21
    "Public Function Mood() As Shade",                                                    // 22
    "End Function",                                                                       // 23
    "",                                                                                   // 24
    "Public Sub Work()",                                                                  // 25
    "    Dim lngNumber As Long",                                                          // 26
    "    Dim blnDone As Boolean",                                                         // 27
    "",                                                                                   // 28
    "",                                                                                   // 29
    "        ",                                                                           // 30
    "    lngNumber = ",                                                                   // 31
    "End Sub",                                                                            // 32
};

// The builder is driven in two ways. Shown opens it modeless, and the test then acts on its
// controls and reads them between steps. FromMenu opens it modal, so all steps must be queued on
// user beforehand, and the call comes back when the dialog has closed. Both use the shared default
// instance, and both write into basCalls, which the tests read back through CallsLines or
// CallsText.
class CodeLineBuilder : public StatementsTest {
 protected:
  // The Boolean prefix is what lets the argument Strong be declared as blnStrong. Shade has no
  // prefix here, so an argument of that type keeps its own name, as Color does. The files are
  // written after the base's, so these settings are the ones that stand.
  void AddinFiles() override {
    StatementsTest::AddinFiles();
    WriteRaw("addin/qlotp.ini", "[Prefix]\r\nBoolean=bln\r\nLong=lng\r\nString=str\r\n");
    // A library module of no procedures, and one whose name the IDE refuses.
    WriteRaw("addin/quillo/Library/basEmpty.bas", "Attribute VB_Name = \"basEmpty\"\r\nOption Explicit\r\n");
    WriteRaw("addin/quillo/Library/bad-name.bas",
             "Attribute VB_Name = \"bad-name\"\r\nPublic Sub Beep3()\r\n    Beep\r\nEnd Sub\r\n");
  }
  void SetUp() override {
    StatementsTest::SetUp();
    auto component = Sample()->VBComponents()->Add(ide::vbext_ct_StdModule);
    component->SetName("basCalls");
    Calls()->InsertLines(1, vb::Join(kCalls, "\r\n"));
    At(29, 1);
  }
  std::shared_ptr<ide::CodeModule> Calls() const { return Component("basCalls")->CodeModule(); }
  std::string CallsText() const { return Calls()->Lines(1, Calls()->CountOfLines()); }
  std::vector<std::string> CallsLines() const { return vb::Split(CallsText(), "\r\n"); }
  // The pane is selected and shown before the caret is set, so that the menu commands find
  // basCalls as the module being edited. Start and end are the same, which makes a bare caret and
  // no selection.
  void At(int32_t line, int32_t column) {
    vbe->SelectComponent(Component("basCalls"));
    Calls()->CodePane()->Show();
    Calls()->CodePane()->SetSelection(line, column, line, column);
  }
  // The reference is to the shared instance, so it is the same form that the menu and FormOpen
  // use, and what one opening leaves in it can be seen by the next.
  static frmCodeLineTLI& Builder() { return *ui::Default<frmCodeLineTLI>(); }
  // The shared builder opened as the menu opens it, but modeless, so the test can look at it between
  // the steps it takes.
  frmCodeLineTLI& Shown() {
    basCommands::FormOpen(ui::Default<frmCodeLineTLI>(), true, true, {}, true, {}, ui::vbModeless);
    return Builder();
  }
  // The builder from the menu, modal: the user's steps are queued first.
  void FromMenu() { Click({"&Quillo", "Insert &Line Of Code..."}); }
  // The entries come in the order the list shows them, which several tests rely on when they
  // compare the whole list or its first entries.
  static std::vector<std::string> Entries(const ui::ListControl& list) {
    std::vector<std::string> entries;
    for (int32_t i = 0; i < list.ListCount(); ++i) entries.push_back(list.List(i));
    return entries;
  }
  // The whole entry must match, case included: "Len" is not found in a list that merely holds a
  // longer name with it.
  static bool Lists(const ui::ListControl& list, const std::string& entry) {
    const auto entries = Entries(list);
    return std::find(entries.begin(), entries.end(), entry) != entries.end();
  }
  // The group goes first, because it decides which procedures lstProcs holds; a procedure set
  // before it would be looked for in the list of the group before.
  static void Pick(frmCodeLineTLI& form, const std::string& group, const std::string& proc) {
    ui::Perform(form, {ui::DialogAction::Set, "lstGroups", group});
    ui::Perform(form, {ui::DialogAction::Set, "lstProcs", proc});
  }
  // A click at the offset: the selection collapses there first.
  static void ClickAt(frmCodeLineTLI& form, int32_t offset) {
    // Offsets in the line count from 0. In "Ret = Paint(Color, Strong, [Times])" the text before
    // Color has 12 characters, so Color covers offsets 12 to 16, and a click at 13 or 14 falls
    // inside it. The mouse events are raised by hand, since setting SelStart alone is no click.
    form.txtProcLine->SetFocus();
    form.txtProcLine->SetSelStart(offset);
    form.txtProcLine->MouseDown.Raise(1, 0, 0, 0);
    form.txtProcLine->MouseUp.Raise(1, 0, 0, 0);
  }
  std::vector<std::string> Without(std::vector<std::string> lines, const std::vector<std::string>& skip) {
    for (const auto& s : skip) std::erase(lines, s);
    return lines;
  }
};

TEST_F(CodeLineBuilder, OpensOnTheCurrentProjectAndListsEachGroupOnce) {
  auto& form = Shown();
  EXPECT_EQ(form.Caption(), "Line of Code Builder");
  EXPECT_EQ(form.cmdOk->Caption(), "&Insert");
  EXPECT_FALSE(form.lblInfo->Visible());  // testing mode only
  EXPECT_EQ(form.lstGroups->Text(), "<Current Project>");
  EXPECT_EQ(form.lblInfo->Caption(),
            "<Current Project>\r\nMember of Sample\r\nShow Procedures From Current Project");
  EXPECT_TRUE(Lists(*form.lstProcs, "Twice"));
  // Len belongs to the library group Strings and so must not show among the project's own
  // procedures; it is the counterpart to the last part of this test, where <All> does list it.
  EXPECT_FALSE(Lists(*form.lstProcs, "Len"));
  ui::Unload(form);

  // The same instance is opened a second time. Groups added again to what the first opening left
  // would give a second <All>, in the list or in ProcGroups behind it, so both are counted.
  auto& again = Shown();
  const auto groups = Entries(*again.lstGroups);
  EXPECT_EQ(std::count(groups.begin(), groups.end(), "<All>"), 1);
  EXPECT_EQ(groups[0], "<All>");
  EXPECT_EQ(groups[1], "<Current Project>");
  EXPECT_TRUE(Lists(*again.lstGroups, "Strings"));
  EXPECT_TRUE(Lists(*again.lstGroups, "basTextTools"));
  int32_t all = 0;
  for (const auto& group : *ProcGroups) all += group->Name == "<All>";
  EXPECT_EQ(all, 1);
  ui::Unload(again);

  // With the setting off, the same form opens on <All> instead, and the choice made by the earlier
  // openings does not carry over.
  SettingValues[Setting::OpenOnCurrentProject] = vb::Variant(false);
  auto& third = Shown();
  EXPECT_EQ(third.lstGroups->Text(), "<All>");
  EXPECT_TRUE(Lists(*third.lstProcs, "Len"));
  ui::Unload(third);
}

TEST_F(CodeLineBuilder, APreselectedProcedureOpensOnAllWithTheListsFree) {
  // The name handed over wins over the setting that opens the builder on the current project: the
  // group becomes <All>, where the procedure can be found whatever group it belongs to. The lists
  // stay free here, unlike in the opening by Timer2 further down, where they are locked.
  basCommands::FormOpen(ui::Default<frmCodeLineTLI>(), true, true, std::string("Paint"), true, false,
                        ui::vbModeless);
  auto& form = Builder();
  EXPECT_EQ(form.lstGroups->Text(), "<All>");
  EXPECT_EQ(form.lstProcs->Text(), "Paint");
  EXPECT_TRUE(form.lstGroups->Enabled());
  EXPECT_TRUE(form.lstProcs->Enabled());
  EXPECT_EQ(form.txtProcLine->Text(), "Ret = Paint(Color, Strong, [Times])");
  // The Right-arrow keystroke moved the caret into the return variable.
  EXPECT_EQ(form.txtProcLine->SelStart(), 1);
  ui::Unload(form);
}

TEST_F(CodeLineBuilder, TheCallLineOfEachKindOfProcedure) {
  struct Row {
    int32_t line, column;
    std::string proc, text;
    bool callAsSubEnabled;
  };
  // A function gets "Ret = " and brackets round its arguments, a Sub neither, and Work, which
  // takes none, keeps the blank behind its name. Customer returns a class, so its line needs Set.
  // In the last row the caret stands behind "    lngNumber = ", which is 16 characters, so at
  // column 17, and lngNumber takes the place of Ret.
  const std::vector<Row> rows = {
      {29, 1, "Twice", "Ret = Twice(Number)", true},
      {29, 1, "Paint", "Ret = Paint(Color, Strong, [Times])", true},
      {29, 1, "Report", "Report Text, Count, Level", false},
      {29, 1, "Work", "Work ", false},
      {29, 1, "Customer", "Set Ret = Customer()", true},
      {31, 17, "Twice", "lngNumber = Twice(Number)", true},  // the name before "=" at the caret
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.proc);
    // The caret is placed before the builder opens, since the return variable comes from the text
    // left of it. The form is unloaded after each row, so that the next one opens at its own
    // caret.
    At(row.line, row.column);
    auto& form = Shown();
    Pick(form, "<Current Project>", row.proc);
    EXPECT_EQ(form.txtProcLine->Text(), row.text);
    EXPECT_EQ(form.chkCallFunctionAsSub->Enabled(), row.callAsSubEnabled);
    EXPECT_FALSE(form.chkComment->Enabled());
    ui::Unload(form);
  }
}

TEST_F(CodeLineBuilder, ANestedObjectFilterListsSubsAndFunctionsOfProjectEnums) {
  auto parent = ui::Default<frmCodeLineTLI>();
  for (const char* filter : {"Object", "NotObject"}) {
    SCOPED_TRACE(filter);
    // The nested builder is an instance of its own, with the shared one as its parent. Parent and
    // filter are set before Show, because the list of procedures is already filtered when the form
    // is up.
    auto nested = std::make_shared<frmCodeLineTLI>();
    nested->init();
    nested->SetParentForm(parent);
    nested->SetReturnTypes(filter);
    // The first filter stays: this second call must change nothing, as the check of ReturnTypes
    // below shows.
    nested->SetReturnTypes("Variant");  // set once
    nested->Show(ui::vbModeless);
    EXPECT_EQ(nested->ReturnTypes(), filter);
    EXPECT_FALSE(nested->chkCallFunctionAsSub->Visible());
    const bool objects = std::string(filter) == "Object";
    // The two filters split the four procedures between them. Object lists Report, a Sub without a
    // result, Customer and Mood; NotObject lists Twice alone, which returns a Long.
    EXPECT_EQ(Lists(*nested->lstProcs, "Report"), objects);
    EXPECT_EQ(Lists(*nested->lstProcs, "Customer"), objects);
    EXPECT_EQ(Lists(*nested->lstProcs, "Mood"), objects);  // a project enum is no library type
    EXPECT_EQ(Lists(*nested->lstProcs, "Twice"), !objects);
    ui::Unload(*nested);
  }
}

TEST_F(CodeLineBuilder, TabWalksThePlaceholdersAndEachListsWhatFits) {
  auto& form = Shown();
  Pick(form, "<Current Project>", "Paint");
  form.txtProcLine->SetFocus();
  EXPECT_EQ(form.txtProcLine->BackColor(), 0xFFFFFF);
  form.txtProcLine->SetSelStart(0);
  // From offset 0, at the start of Ret, a forward Tab goes to the first argument. The return
  // variable is reached by Shift+Tab at the end of this test, or by a click on it.
  ui::SendKeys("{TAB}");
  EXPECT_EQ(form.txtProcLine->SelText(), "Color");
  EXPECT_TRUE(form.lstVars->Visible());
  EXPECT_EQ(ui::Screen::ActiveControl(), form.lstVars.get());
  // An enum argument: the members only.
  EXPECT_EQ(Entries(*form.lstVars),
            (std::vector<std::string>{"<Expression>", "<New Constant>", "<New Variable>", "<Start Typing>",
                                      "shDark", "shLight"}));
  EXPECT_EQ(form.txtProcLine->BackColor(), 0xFFFFFF);  // white while the list has the focus
  // While the list is open, Cancel is taken from the button, so that Esc closes the list and not
  // the whole dialog. It is given back when the focus moves on past the last argument.
  EXPECT_FALSE(form.cmdCancel->Cancel());
  // 16 pixels under the caret's top, the caret at the placeholder's start.
  int32_t x = 0, y = 0;
  // CaretPos is read with the selection collapsed to the start of Color, and the 5 characters are
  // selected again afterwards, since the steps that follow go on from that selection. It answers
  // in pixels while Top and Left are in twips, 15 to the pixel: with y at 2 the list would stand
  // (2 + 16) * 15 = 270 twips below the top of the text box.
  form.txtProcLine->SetSelLength(0);
  form.txtProcLine->CaretPos(x, y);
  form.txtProcLine->SetSelLength(5);
  EXPECT_EQ(form.lstVars->Top(), form.txtProcLine->Top() + (y + 16) * 15);
  EXPECT_EQ(form.lstVars->Left(), form.txtProcLine->Left() + x * 15);

  // The focus is in the list at this point, not in the line. Tab pressed there still walks on to
  // the next placeholder of the line and opens the list for that one.
  ui::SendKeys("{TAB}");
  EXPECT_EQ(form.txtProcLine->SelText(), "Strong");
  // Boolean: True and False among the fitting variables and constants, in one order after the fixed
  // entries; no Long.
  const auto booleans = Entries(*form.lstVars);
  EXPECT_EQ(std::vector<std::string>(booleans.begin(), booleans.begin() + 4),
            (std::vector<std::string>{"<Expression>", "<New Constant>", "<New Variable>", "<Start Typing>"}));
  for (const char* entry : {"blnDone", "False", "True"}) EXPECT_TRUE(Lists(*form.lstVars, entry)) << entry;
  EXPECT_FALSE(Lists(*form.lstVars, "lngNumber"));
  // The comparison ignores case. In plain character order the capitals of False and True would
  // come before blnDone; through LCase the three stand as blnDone, False, True. The first four
  // entries are fixed and left out of the check.
  EXPECT_TRUE(
      std::is_sorted(booleans.begin() + 4, booleans.end(),
                     [](const std::string& a, const std::string& b) { return vb::LCase(a) < vb::LCase(b); }));

  ui::SendKeys("{TAB}");
  // The brackets that mark an optional argument are not part of the selection: "[Times]" starts at
  // offset 27, and the selected name at 28.
  EXPECT_EQ(form.txtProcLine->SelText(), "Times");
  // Past the last argument the focus moves on, with the tab stops back.
  ui::SendKeys("{TAB}");
  EXPECT_FALSE(form.lstVars->Visible());
  EXPECT_NE(ui::Screen::ActiveControl(), form.txtProcLine.get());
  EXPECT_TRUE(form.cmdCancel->Cancel());
  EXPECT_EQ(form.txtProcLine->BackColor(), 0xE0E0E0);

  // Shift+Tab from behind the last argument, back to the return variable.
  form.txtProcLine->SetFocus();
  // The line has 35 characters, so the caret stands behind the closing bracket. Going backwards
  // the walk includes Ret, which the forward walk from the start passed over.
  form.txtProcLine->SetSelStart(vb::Len(form.txtProcLine->Text()));
  for (const char* expected : {"Times", "Strong", "Color", "Ret"}) {
    ui::SendKeys("+{TAB}");
    EXPECT_EQ(form.txtProcLine->SelText(), expected);
  }
  ui::Unload(form);
}

TEST_F(CodeLineBuilder, OnlyAChangedSelectionOpensTheList) {
  auto& form = Shown();
  Pick(form, "<Current Project>", "Paint");
  ClickAt(form, 14);  // inside "Color"
  EXPECT_EQ(form.txtProcLine->SelText(), "Color");
  EXPECT_TRUE(form.lstVars->Visible());
  ui::SendKeys("{ESC}");
  EXPECT_FALSE(form.lstVars->Visible());
  EXPECT_TRUE(form.Visible());  // Esc in the list closes the list alone
  EXPECT_EQ(form.txtProcLine->SelText(), "Color");
  for (const char* key : {"{DOWN}", "{HOME}"}) {
    SCOPED_TRACE(key);
    // Offset 12 with 5 characters is Color again, the placeholder picked last. It is set anew for
    // each key, because the key before may have moved the caret.
    form.txtProcLine->SetSelStart(12);
    form.txtProcLine->SetSelLength(5);
    ui::SendKeys(key);
    EXPECT_FALSE(form.lstVars->Visible());
  }
  // A click collapses the selection first: the same placeholder opens its list again.
  form.txtProcLine->SetSelStart(12);
  form.txtProcLine->SetSelLength(5);
  // ClickAt drops the selection made just above before it raises the mouse events, and this is why
  // the list opens here when the two keys did not open it.
  ClickAt(form, 13);
  EXPECT_EQ(form.txtProcLine->SelText(), "Color");
  EXPECT_TRUE(form.lstVars->Visible());
  ui::Unload(form);
}

TEST_F(CodeLineBuilder, ValuesTakeThePlaceholdersAndAFilledOptionalLosesItsBrackets) {
  auto& form = Shown();
  Pick(form, "<Current Project>", "Paint");
  ClickAt(form, 13);
  // Setting the entry only highlights it in the list; the Enter sent next, written "~", puts it
  // into the line and closes the list.
  ui::Perform(form, {ui::DialogAction::Set, "lstVars", "shDark"});
  ui::SendKeys("~");
  EXPECT_EQ(form.txtProcLine->Text(), "Ret = Paint(shDark, Strong, [Times])");
  EXPECT_FALSE(form.lstVars->Visible());
  // Typed at the caret in the one-line input.
  ClickAt(form, 30);  // the first pick after a value went in only clears the flag it left
  EXPECT_FALSE(form.lstVars->Visible());
  ClickAt(form, 30);
  EXPECT_EQ(form.txtProcLine->SelText(), "Times");
  // The answer is queued before the entry is taken, because <Start Typing> opens an input of its
  // own, and the Enter that opens it does not return until that input has been answered.
  user->Set("txtInput", "3").Keys("~");
  ui::Perform(form, {ui::DialogAction::Set, "lstVars", "<Start Typing>"});
  ui::SendKeys("~");
  EXPECT_EQ(form.txtProcLine->Text(), "Ret = Paint(shDark, Strong, 3)");
  // The 3 has replaced all of "[Times]", brackets included. It stands at offset 28, after "Ret =
  // Paint(shDark, Strong, ", and the caret is left right behind it, at 29.
  EXPECT_EQ(form.txtProcLine->SelStart(), 29);
  // The return variable: the variables of its type.
  ClickAt(form, 1);
  ClickAt(form, 1);
  EXPECT_EQ(form.txtProcLine->SelText(), "Ret");
  // An argument's list starts with <Expression>, but the return variable's starts with <New
  // Variable>: what stands left of the equals sign has to be a variable.
  EXPECT_EQ(Entries(*form.lstVars)[0], "<New Variable>");
  EXPECT_TRUE(Lists(*form.lstVars, "lngNumber"));
  ui::Perform(form, {ui::DialogAction::Set, "lstVars", "lngNumber"});
  ui::SendKeys("~");
  EXPECT_EQ(form.txtProcLine->Text(), "lngNumber = Paint(shDark, Strong, 3)");
  // mstrCurVar follows the name put in the place of Ret. The form has to know the current return
  // variable by name, as the line no longer holds the placeholder.
  EXPECT_EQ(form.mstrCurVar, "lngNumber");
  ui::Unload(form);
}

TEST_F(CodeLineBuilder, AnExpressionBrokenAfterEachCommaContinuesUnderItsPlaceholder) {
  auto& form = Shown();
  Pick(form, "<Current Project>", "Report");
  form.txtProcLine->SetFocus();
  form.txtProcLine->SetText("Report Text, Count, Level");
  // "Count" stands at column 13; the indent of 4 gives continuation lines of 13 + 4 blanks.
  form.txtProcLine->SetSelStart(13);
  form.txtProcLine->SetSelLength(5);
  form.ArgInsert("F(a, b)", "", 4);
  EXPECT_EQ(form.txtProcLine->Text(), "Report Text, F(a, _\r\n" + std::string(17, ' ') + "b), Level");
  // From column 10 of its line: 14 blanks.
  form.txtProcLine->SetText("Report Text, Count, Level");
  form.txtProcLine->SetSelStart(10);
  // Nothing is selected this time, so the value goes in between "Tex" and "t" and replaces
  // nothing; the rest of the line, "t, Count, Level", moves behind the y on the continuation line.
  form.ArgInsert("x, y", "", 4);
  EXPECT_EQ(form.txtProcLine->Text(), "Report Texx, _\r\n" + std::string(14, ' ') + "yt, Count, Level");
  ui::Unload(form);
}

// Insert through the menu, as a person does it: each row the builder's answers and the code after.
TEST_F(CodeLineBuilder, InsertWritesTheCallDeclaresWhatItNeedsAndPlacesTheCaret) {
  // The answers are functions and not a finished script, because user is replaced for each row:
  // the lambda reads the member when it is called and so queues its steps on the new one.
  struct Row {
    std::string name;
    int32_t line, column;
    std::function<void()> answers;
    std::vector<std::string> expected;  // lines 25 to the end
    int32_t caretLine, caretColumn;
  };
  const std::vector<Row> rows = {
      {"a blank line at column 1: one unit; Number declared by the convention, numbered; Ret declared",
       29,
       1,
       [&] { user->Set("lstProcs", "Twice").Click("cmdOk"); },
       {"Public Sub Work()", "    Dim lngNumber As Long", "    Dim blnDone As Boolean",
        "    Dim lngNumber1 As Long", "    Dim Ret", "", "    Ret = Twice(lngNumber1)", "        ",
        "    lngNumber = ", "End Sub"},
       31,
       28},
      {"a line of blanks at column 9: 8 blanks",
       30,
       9,
       [&] { user->Set("lstProcs", "Report").Click("cmdOk"); },
       {"Public Sub Work()", "    Dim lngNumber As Long", "    Dim blnDone As Boolean",
        "    Dim strText As String", "    Dim lngCount As Long", "    Dim lngLevel As Long", "", "",
        "        Report strText, lngCount, lngLevel", "    lngNumber = ", "End Sub"},
       33,
       43},
      {"after \"=\" only the call, and no Ret",
       31,
       17,
       [&] { user->Set("lstProcs", "Mood").Click("cmdOk"); },
       {"Public Sub Work()", "    Dim lngNumber As Long", "    Dim blnDone As Boolean", "", "", "        ",
        "    lngNumber = Mood()", "End Sub"},
       31,
       23},
      {"each argument on a new line, under the first",
       29,
       1,
       [&] { user->Set("lstProcs", "Paint").Set("chkEachArgumentNewLine", "1").Click("cmdOk"); },
       {"Public Sub Work()", "    Dim lngNumber As Long", "    Dim blnDone As Boolean",
        "    Dim Color As Shade", "    Dim blnStrong As Boolean", "    Dim Ret", "",
        "    Ret = Paint(Color, _", std::string(16, ' ') + "blnStrong)", "        ",
        "    lngNumber = ", "End Sub"},
       33,
       27},
      {"an array argument is declared as an array",
       29,
       1,
       [&] { user->Set("lstProcs", "OrderTotal").Click("cmdOk"); },
       {"Public Sub Work()", "    Dim lngNumber As Long", "    Dim blnDone As Boolean",
        "    Dim Lines() As OrderLine", "    Dim Ret", "", "    Ret = OrderTotal(Lines)", "        ",
        "    lngNumber = ", "End Sub"},
       31,
       28},
      {"a function called as a Sub",
       29,
       1,
       [&] { user->Set("lstProcs", "Twice").Set("chkCallFunctionAsSub", "1").Click("cmdOk"); },
       {"Public Sub Work()", "    Dim lngNumber As Long", "    Dim blnDone As Boolean",
        "    Dim lngNumber1 As Long", "", "    Twice lngNumber1", "        ", "    lngNumber = ", "End Sub"},
       30,
       21},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    user = std::make_shared<tests::WatchingUser>();
    ui::SetUser(user);
    // The module is written afresh for each row, or the declarations of the row before would
    // change the numbering of names and the lines. The caret has to follow, since the text it
    // stood in is gone.
    Calls()->DeleteLines(1, Calls()->CountOfLines());
    Calls()->InsertLines(1, vb::Join(kCalls, "\r\n"));
    At(row.line, row.column);
    row.answers();
    tests::ErrorLog log;
    FromMenu();
    const auto lines = CallsLines();
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 24, lines.end()), row.expected);
    EXPECT_EQ(Selection(), (Caret{row.caretLine, row.caretColumn, row.caretLine, row.caretColumn}));
    EXPECT_EQ(log.entries, std::vector<std::string>{});
    EXPECT_EQ(user->Pending(), 0u);
    EXPECT_FALSE(user->Failure()) << (user->Failure() ? user->Failure()->Description() : "");
  }
}

// Between a Select Case and its first Case VB takes no statement: from a blank, comment or directive
// line there the call goes on a line of its own below the first Case, inside its #If branch.
TEST_F(CodeLineBuilder, FromTheGapAfterSelectCaseTheCallGoesBelowTheFirstCase) {
  std::vector<std::string> module(kCalls.begin(), kCalls.begin() + 27);
  module.insert(module.end(), {"    Select Case lngNumber",     // 28
                               "",                              // 29
                               "    ' the first Case follows",  // 30
                               "#If THEMED Then",               // 31
                               "    Case 1",                    // 32
                               "#End If",                       // 33
                               "    End Select"});              // 34
  module.push_back("End Sub");
  for (const int32_t line : {29, 30, 31}) {
    SCOPED_TRACE(line);
    user = std::make_shared<tests::WatchingUser>();
    ui::SetUser(user);
    Calls()->DeleteLines(1, Calls()->CountOfLines());
    Calls()->InsertLines(1, vb::Join(module, "\r\n"));
    At(line, line == 30 ? 5 : 1);
    user->Set("lstProcs", "Twice").Click("cmdOk");
    tests::ErrorLog log;
    FromMenu();
    std::vector<std::string> expected = module;
    expected.insert(expected.begin() + 32, "    Ret = Twice(lngNumber1)");
    expected.insert(expected.begin() + 27, {"    Dim lngNumber1 As Long", "    Dim Ret"});
    EXPECT_EQ(CallsLines(), expected);
    EXPECT_EQ(Selection(), (Caret{35, 28, 35, 28}));
    EXPECT_TRUE(tests::ParsesAsVb(CallsText()));
    EXPECT_EQ(log.entries, std::vector<std::string>{});
    EXPECT_EQ(user->Pending(), 0u);
  }
}

// Inside a directive, in front of its comment, a call would make it another condition ("#If BeepDBG
// Then"): nothing is written, the return variable not declared either, and the developer told. In the
// directive's comment the call goes in as in any comment.
TEST_F(CodeLineBuilder, InsideADirectiveNothingIsWritten) {
  std::vector<std::string> module(kCalls.begin(), kCalls.begin() + 27);
  module.insert(module.end(), {"#If DBG Then ' debug",  // 28
                               "    lngNumber = 2",     // 29
                               "#End If"});             // 30
  module.push_back("End Sub");
  const std::string told = "Nothing was written: at the caret the call would stand inside the directive ";
  // In "#If DBG Then ' debug" the quote is character 14, so column 14 is still in front of the
  // comment and counts as the directive. "#End If" has 7 characters, and column 8, right at its
  // end, counts as well.
  struct Case {
    int32_t line, column;
    std::string prompt;
  } cases[] = {
      {28, 5, told + "#If DBG Then ' debug."},
      {28, 1, told + "#If DBG Then ' debug."},
      {28, 14, told + "#If DBG Then ' debug."},
      {30, 8, told + "#End If."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.line) + ":" + std::to_string(c.column));
    user = std::make_shared<tests::WatchingUser>();
    ui::SetUser(user);
    Calls()->DeleteLines(1, Calls()->CountOfLines());
    Calls()->InsertLines(1, vb::Join(module, "\r\n"));
    At(c.line, c.column);
    // The click on Insert comes before the answer, since the message appears only when the call is
    // about to be written.
    user->Set("lstProcs", "Twice").Click("cmdOk");
    user->Answer(ui::vbOK);
    tests::ErrorLog log;
    FromMenu();
    EXPECT_EQ(CallsLines(), module);
    ASSERT_EQ(user->boxes.size(), 1u);
    EXPECT_EQ(user->boxes[0].prompt, c.prompt);
    // The refusal does not keep the dialog open: it is gone although the code did not change, so
    // no cancel has to be queued.
    EXPECT_FALSE(Builder().Loaded());
    EXPECT_EQ(log.entries, std::vector<std::string>{});
    EXPECT_EQ(user->Pending(), 0u);
  }
  // In the comment, past its quote.
  user = std::make_shared<tests::WatchingUser>();
  ui::SetUser(user);
  Calls()->DeleteLines(1, Calls()->CountOfLines());
  Calls()->InsertLines(1, vb::Join(module, "\r\n"));
  // Column 21 is the end of the line of 20 characters, well inside the comment. Here it is enough
  // that the text changed and that no message came.
  At(28, 21);
  user->Set("lstProcs", "Twice").Click("cmdOk");
  FromMenu();
  EXPECT_NE(CallsLines(), module);
  EXPECT_TRUE(user->boxes.empty());
}

TEST_F(CodeLineBuilder, RetIsDeclaredOnceAndALibraryProcedureCopiedOnce) {
  At(29, 1);
  user->Set("lstGroups", "basTextTools").Set("lstProcs", "IsBlank").Click("cmdOk");
  FromMenu();
  // The first call needed two declarations, strText and Ret, so the blank line that was 28 is now
  // 30, still inside the same procedure. Both calls thus share one set of local names.
  At(30, 1);  // the blank line the declarations pushed down
  user->Set("lstGroups", "basTextTools").Set("lstProcs", "IsBlank").Click("cmdOk");
  FromMenu();
  const std::string code = CallsText();
  EXPECT_EQ(basGlobal::CountOccurrences(code, "Dim Ret"), 1);
  // The text searched for stops before the closing bracket, so that the second call is counted
  // even if its variable got a number, as in strText1.
  EXPECT_EQ(basGlobal::CountOccurrences(code, "Ret = IsBlank(strText"), 2);
  const auto library = Component("basTextTools")->CodeModule();
  const std::string copied = library->Lines(1, library->CountOfLines());
  // Once, one blank line below the new module's header, above the blank line the new module ends with.
  EXPECT_EQ(basGlobal::CountOccurrences(copied, "Public Function IsBlank(ByVal Text As String) As Boolean"),
            1);
  EXPECT_TRUE(
      copied.ends_with("-\r\n\r\nPublic Function IsBlank(ByVal Text As String) As Boolean\r\n"
                       "    IsBlank = Len(Trim$(Text)) = 0\r\nEnd Function\r\n"))
      << copied;
  EXPECT_TRUE(tests::ParsesAsVb(copied));
  EXPECT_EQ(user->Pending(), 0u);
}

TEST_F(CodeLineBuilder, BadInputIsReportedAndLosesNothing) {
  const std::string before = CallsText();
  {
    SCOPED_TRACE("Insert with an empty list: reported, the dialog stays");
    tests::ErrorLog log;
    std::vector<std::string> shownAfterInsert;
    // The group has no procedures, so Insert finds no entry to read and fails with error 381. The
    // cancel at the end is needed because the dialog is still open after that.
    user->Set("lstGroups", "basEmpty").Click("cmdOk").Click("cmdCancel");
    user->watch = [&](ui::Form& dialog) { shownAfterInsert.push_back(dialog.Name()); };
    FromMenu();
    EXPECT_EQ(log.entries, (std::vector<std::string>{"381 frmCodeLineTLI.cmdOk_Click"}));
    // The watcher runs once for each of the three queued steps. The third run, for the cancel,
    // shows that a dialog was still there after the failed Insert.
    EXPECT_EQ(shownAfterInsert.size(), 3u);
    EXPECT_EQ(CallsText(), before);
  }
  {
    SCOPED_TRACE("a child builder and a nested one cancelled");
    tests::ErrorLog log;
    std::string line;
    // Both builders have the same form name, but Builder gives the shared one, so line is the text
    // of the outer builder even while the nested one is up. After the last step it holds what the
    // two cancelled dialogs left: the placeholder Number, untouched.
    user->watch = [&](ui::Form& dialog) {
      if (dialog.Name() == "frmCodeLineTLI") line = Builder().txtProcLine->Text();
    };
    user->Set("lstProcs", "Twice")
        .Click("txtProcLine")
        .Keys("{TAB}")
        .Set("lstVars", "<New Variable>")
        .Keys("~");
    user->Click("cmdCancel");  // the Variable Builder
    // Number is still selected after the first cancel, and an unchanged selection does not open
    // the list. Shift+Tab to Ret and Tab back changes it, and so the list comes up again.
    user->Keys("+{TAB}{TAB}").Set("lstVars", "<Expression>").Keys("~");
    user->Click("cmdCancel");  // the nested builder
    user->Click("cmdCancel");
    FromMenu();
    EXPECT_EQ(line, "Ret = Twice(Number)");
    EXPECT_EQ(CallsText(), before);
    EXPECT_EQ(log.entries, std::vector<std::string>{});
    EXPECT_EQ(user->Pending(), 0u);
  }
  {
    SCOPED_TRACE("a library module name the IDE refuses");
    // The watcher above holds a reference to line, which ended with its block, so it must be taken
    // off before another dialog is shown.
    user->watch = nullptr;
    // The answer is for the message about the refused name. The procedure is copied all the same,
    // into the module under the name the IDE gave it, and the steps go on without a cancel.
    user->Set("lstGroups", "bad-name").Set("lstProcs", "Beep3").Click("cmdOk").Answer(ui::vbOK);
    FromMenu();
    ASSERT_EQ(user->boxes.size(), 1u);
    EXPECT_EQ(user->boxes[0].prompt,
              "It is impossible to give the name 'bad-name'.\r\nThe new module has a name 'Module1'.");
    const auto module = Component("Module1")->CodeModule();
    EXPECT_NE(module->Lines(1, module->CountOfLines()).find("Public Sub Beep3()\r\n    Beep\r\nEnd Sub"),
              std::string::npos);
    EXPECT_EQ(user->Pending(), 0u);
  }
}

TEST_F(CodeLineBuilder, AnExpressionOfTheSelectCaseChooser) {
  At(29, 1);
  user->Set("lstList", "<Expression>").Click("cmdOK");
  // The nested builder: Twice, its Number from the candidates.
  user->Set("lstProcs", "Twice").Click("txtProcLine").Keys("{TAB}").Set("lstVars", "lngNumber").Keys("~");
  user->Click("cmdOk");
  user->Input("");  // no Case values
  tests::ErrorLog log;
  Click({"&Quillo", "&Select", "Ca&se..."});
  const auto lines = CallsLines();
  EXPECT_EQ(lines[28], "    Select Case Twice(lngNumber)");
  EXPECT_EQ(lines[29], "    End Select");
  EXPECT_EQ(log.entries, std::vector<std::string>{});
  EXPECT_EQ(user->Pending(), 0u);
  EXPECT_FALSE(user->Failure()) << (user->Failure() ? user->Failure()->Description() : "");
}

TEST_F(CodeLineBuilder, Timer2OpensTheBuilderOnTheFunctionWithTheListsLocked) {
  At(29, 1);
  user->Set("lstList", "Shade").Set("cboVarlist", "Mood").Click("cmdOK");
  // This click is done before the builder appears: the builder is opened later by a timer, which
  // runs when the event loop is advanced below.
  Click({"&Quillo", "&Select", "&From Enum..."});
  bool locked = false;
  std::string chosen, line;
  // The watcher and the cancel are set up before the clock moves, because the builder opens modal
  // inside Advance and has to be closed from the queue. The states are copied out while the form
  // is up, as they cannot be read from it in the same way after it has closed.
  user->watch = [&](ui::Form& dialog) {
    if (dialog.Name() != "frmCodeLineTLI") return;
    auto& form = Builder();
    locked = !form.lstGroups->Enabled() && !form.lstProcs->Enabled();
    chosen = form.lstProcs->Text();
    line = form.txtProcLine->Text();
  };
  user->Click("cmdCancel");
  ui::EventLoop::Advance(50);
  EXPECT_TRUE(locked);
  EXPECT_EQ(chosen, "Mood");
  EXPECT_EQ(line, "Ret = Mood()");
  EXPECT_EQ(user->Pending(), 0u);
}

TEST_F(CodeLineBuilder, TheHelpLookupAsksForTheNameAndLeavesTheCodeAsItWas) {
  const std::string before = CallsText();
  // The button, and F1 on the procedure.
  for (const char* way : {"button", "F1"}) {
    SCOPED_TRACE(way);
    At(29, 1);
    user->Set("lstGroups", "Strings").Set("lstProcs", "Len");
    // Both ways leave the builder open, so one cancel ends either of them. HelpAsked keeps the
    // names over the whole test: its last entry is checked in each round, and the two entries
    // together at the end, one for each way.
    way == std::string("F1") ? user->Keys("{F1}") : user->Click("cmdHelpFile");
    user->Click("cmdCancel");
    FromMenu();
    EXPECT_EQ(vbe->HelpAsked().back(), "Len");
    EXPECT_EQ(CallsText(), before);
    EXPECT_EQ(Selection(), (Caret{29, 1, 29, 1}));
    EXPECT_EQ(user->Pending(), 0u);
  }
  EXPECT_EQ(vbe->HelpAsked().size(), 2u);
}

TEST_F(CodeLineBuilder, OutsideEveryProcedureTheDeclarationsGoAfterTheModuleDeclarations) {
  At(7, 1);  // the blank line between the Enum and the first Function: no procedure's
  user->Set("lstProcs", "Twice").Click("cmdOk");
  tests::ErrorLog log;
  FromMenu();
  const auto lines = CallsLines();
  // The procedure's variable is no module's: the argument keeps the convention's name.
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 5, lines.begin() + 10),
            (std::vector<std::string>{"End Enum", "Dim lngNumber As Long", "    Ret = Twice(lngNumber)",
                                      "Dim Ret", "Public Function Twice(ByVal Number As Long) As Long"}));
  EXPECT_EQ(log.entries, std::vector<std::string>{});
}

TEST_F(CodeLineBuilder, ALibraryProcedureTheModuleHasIsNotCopied) {
  // The procedure is added to the calling module itself, under the name of one in the library. The
  // text begins with a line break, which leaves a blank line between it and the End Sub above.
  Calls()->InsertLines(Calls()->CountOfLines() + 1,
                       "\r\nPrivate Sub AppendLine(ByRef Buffer As String, ByVal Text As String)\r\nEnd Sub");
  At(29, 1);
  user->Set("lstGroups", "basTextTools").Set("lstProcs", "AppendLine").Click("cmdOk");
  FromMenu();
  // A copy would have brought a module basTextTools into the project; its absence shows that
  // nothing was copied, not even an empty module.
  EXPECT_EQ(Sample()->VBComponents()->Find("basTextTools"), nullptr);
  EXPECT_EQ(user->Pending(), 0u);
}

TEST_F(CodeLineBuilder, AFailingHelpStepStillTakesTheLineAwayAndRestoresTheCaret) {
  At(29, 1);
  const std::string before = CallsText();
  // The fault is set after the module and the caret are in place, so that it strikes in the help
  // lookup and not in the preparation. It raises error 5 at the moment the code window is to get
  // the focus, in the middle of the lookup.
  vb::InjectFault("ide.Window.SetFocus", 5, {}, 1);
  tests::ErrorLog log;
  user->Set("lstGroups", "Strings").Set("lstProcs", "Len").Click("cmdHelpFile").Click("cmdCancel");
  FromMenu();
  // Faults are cleared before the results are read, so that the checks themselves cannot run into
  // one.
  vb::ClearFaults();
  EXPECT_EQ(CallsText(), before);
  EXPECT_EQ(Selection(), (Caret{29, 1, 29, 1}));
  EXPECT_EQ(log.entries, (std::vector<std::string>{"5 frmCodeLineTLI.cmdHelpFile_Click"}));
  EXPECT_EQ(user->Pending(), 0u);
}

TEST_F(CodeLineBuilder, AnArgumentFilledWithItsOwnNameIsNoUnfilledOne) {
  auto& form = Shown();
  Pick(form, "<Current Project>", "Twice");
  form.txtProcLine->SetFocus();
  form.txtProcLine->SetSelStart(0);
  ui::SendKeys("{TAB}");
  EXPECT_EQ(form.txtProcLine->SelText(), "Number");
  // The text typed is the same as the placeholder it replaces. Whether an argument is filled can
  // therefore not be told by comparing the line with the parameter's name; the builder has to
  // remember that a value went in.
  user->Set("txtInput", "Number").Keys("~");
  ui::Perform(form, {ui::DialogAction::Set, "lstVars", "<Start Typing>"});
  ui::SendKeys("~");
  form.cmdOk_Click();
  const auto lines = CallsLines();
  EXPECT_EQ(lines[29], "    Ret = Twice(Number)");
  EXPECT_EQ(CallsText().find("lngNumber1"), std::string::npos);
}

TEST_F(CodeLineBuilder, TheReturnVariableIsTheNameBeforeTheEqualsAlsoWithTextAfterTheCaret) {
  Calls()->ReplaceLine(31, "    lngNumber = + 1");
  // "    lngNumber = " has 16 characters, so column 17 stands right before the plus sign. The call
  // goes in there without a blank of its own, which gives "Twice(lngNumber1)+ 1" in the line
  // below.
  At(31, 17);  // before "+"
  auto& form = Shown();
  Pick(form, "<Current Project>", "Twice");
  EXPECT_EQ(form.txtProcLine->Text(), "lngNumber = Twice(Number)");
  form.cmdOk_Click();
  const auto lines = CallsLines();
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 24, lines.end()),
            (std::vector<std::string>{"Public Sub Work()", "    Dim lngNumber As Long",
                                      "    Dim blnDone As Boolean", "    Dim lngNumber1 As Long", "", "",
                                      "        ", "    lngNumber = Twice(lngNumber1)+ 1", "End Sub"}));
}

TEST_F(CodeLineBuilder, AnUnfilledParamArrayIsLeftOutOfTheCall) {
  // The module has 32 lines, so 33 puts the two procedures behind its end and leaves the line
  // numbers of Work as they are.
  Calls()->InsertLines(33,
                       "\r\nPublic Sub Log(ByVal Text As String, ParamArray Values())\r\nEnd Sub\r\n"
                       "Public Function Total(Optional ByVal Start As Long, ParamArray Values()) As Long\r\n"
                       "End Function");
  struct Case {
    const char* proc;
    const char* edited;
    std::vector<std::string> written;  // lines 25 to 32
  } cases[] = {
      {"Log",
       "Log Text, Values",
       {"Public Sub Work()", "    Dim lngNumber As Long", "    Dim blnDone As Boolean",
        "    Dim strText As String", "", "    Log strText", "        ", "    lngNumber = "}},
      {"Total",
       "Ret = Total([Start], Values)",
       {"Public Sub Work()", "    Dim lngNumber As Long", "    Dim blnDone As Boolean", "    Dim Ret", "",
        "    Ret = Total()", "        ", "    lngNumber = "}},
  };
  // The text is taken after the two procedures were added, so that writing it back for each case
  // brings them along.
  const std::string before = CallsText();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.proc);
    Calls()->DeleteLines(1, Calls()->CountOfLines());
    Calls()->InsertLines(1, before);
    At(29, 1);
    auto& form = Shown();
    Pick(form, "<Current Project>", c.proc);
    EXPECT_EQ(form.txtProcLine->Text(), c.edited);
    form.cmdOk_Click();
    const auto lines = CallsLines();
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 24, lines.begin() + 32), c.written);
  }
}

TEST_F(CodeLineBuilder, OptionsFollowTheSettingsUntilTheUserSetsThem) {
  // The setting is changed before the builder is first opened in this test, since it gives the
  // starting value of the box: Report has three arguments and shows it ticked.
  SettingValues[Setting::ExplicitArguments] = vb::Variant(true);
  auto& form = Shown();
  Pick(form, "<Current Project>", "Report");
  EXPECT_EQ(form.chkExplicit->Value(), ui::vbChecked);
  EXPECT_EQ(form.chkEachArgumentNewLine->Value(), ui::vbUnchecked);
  // Unticked through Perform, as a person would do it, so it counts as the user's own choice and
  // from then on goes before the setting.
  ui::Perform(form, {ui::DialogAction::Set, "chkExplicit", "0"});
  ui::Perform(form, {ui::DialogAction::Set, "lstProcs", "Twice"});  // one argument: disabled, unticked
  EXPECT_FALSE(form.chkExplicit->Enabled());
  EXPECT_EQ(form.chkExplicit->Value(), ui::vbUnchecked);
  // Paint has more than one argument, so the box can be used again. It stays unticked although the
  // setting still says otherwise; going by the setting alone, it would be ticked as it first was
  // for Report.
  ui::Perform(form, {ui::DialogAction::Set, "lstProcs", "Paint"});
  EXPECT_EQ(form.chkExplicit->Value(), ui::vbUnchecked);
  ui::Unload(form);
  // The shared dialog remembers the choice over an unload.
  auto& again = Shown();
  // The form was unloaded in between, and the setting is still on. Report showed the box ticked at
  // first and now does not, so it is the remembered choice that decides.
  Pick(again, "<Current Project>", "Report");
  EXPECT_EQ(again.chkExplicit->Value(), ui::vbUnchecked);
  ui::Unload(again);
}

}  // namespace
}  // namespace statements_test
