// Tests addin/statements/dispatcher.cpp and the inserters it calls.
// The statement commands clicked on the command bar over basFixture: the module byte for byte and
// the caret after each.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "addin/services/globals.h"
#include "addin/services/modIniVarsQuillo.h"
#include "addin/statements/basQuillo.h"
#include "platform/ide/command_bar.h"
#include "platform/ide/command_bar_control.h"
#include "platform/ide/windows.h"
#include "platform/vb/faults.h"
#include "tests/addin/statements/statements_fixture.h"

namespace statements_test {
namespace {

const std::string Q = "&Quillo";

// An If block at the indentation: the keyword lines, a body line after each but the last.
std::vector<std::string> IfBlock(int32_t ind, int32_t elseIfs, bool withElse, int32_t unit = 4) {
  const std::string pad(static_cast<size_t>(ind), ' '),
      body = pad + std::string(static_cast<size_t>(unit), ' ');
  std::vector<std::string> lines = {pad + "If  Then", body};
  for (int32_t i = 0; i < elseIfs; ++i) lines.insert(lines.end(), {pad + "ElseIf Then", body});
  if (withElse) lines.insert(lines.end(), {pad + "Else", body});
  lines.push_back(pad + "End If");
  return lines;
}

// Returns an action that gives one prompt answer when it is called. No value means the prompt is
// cancelled, which differs from an empty answer. The answer is captured by copy because the action
// outlives this call.
std::function<void(tests::WatchingUser&)> Input(std::optional<std::string> answer) {
  return [answer](tests::WatchingUser& user) { answer ? user.Input(*answer) : user.CancelInput(); };
}

const std::string kEight(8, ' ');

}  // namespace

// A row holds a name, the captions to click, the selection before, the expected edits and the
// selection after; some add the user's answers and edits that prepare the module. An edit is a
// line, the number of lines it replaces and the new lines, so a count of 0 inserts above that
// line. Later edits count the lines that earlier ones added: error handling puts single lines in
// at 2, 15 and 18, so its caret moves from 21 to 24 and its handler goes in at 26.
std::vector<Row> BlockAndLineRows() {
  const std::vector<std::string> If = {Q, "&If", "&Then"};
  // The answer is the number of ElseIf parts. An empty answer or plain text counts as none and
  // still writes the Else, while Cancel writes nothing. Halves round to the even number, as in
  // VB's integer conversion: 2.5 gives 2 and 3.5 gives 4.
  const std::vector<std::string> ElseIfElse = {Q, "&If", "Then ElseIf El&se..."};
  return {
      {"If on a line indented 8", If, {18, 9, 18, 9}, {{19, 0, IfBlock(8, 0, false)}}, {19, 12, 19, 12}},
      {"If on an empty line below an unindented one",
       If,
       {2, 1, 2, 1},
       {{2, 1, IfBlock(4, 0, false)}},
       {2, 8, 2, 8}},
      {"If on a blank line, the caret further right",
       If,
       {22, 9, 22, 9},
       {{22, 1, IfBlock(8, 0, false)}},
       {22, 12, 22, 12},
       {},
       {{22, 1, {kEight}}}},
      {"If Then Else",
       {Q, "&If", "Then &Else"},
       {18, 9, 18, 9},
       {{19, 0, IfBlock(8, 0, true)}},
       {19, 12, 19, 12}},
      {"If Then Else If, 1",
       {Q, "&If", "Then Else&If..."},
       {18, 9, 18, 9},
       {{19, 0, IfBlock(8, 1, false)}},
       {19, 12, 19, 12},
       Input("1")},
      {"ElseIf 2", ElseIfElse, {18, 9, 18, 9}, {{19, 0, IfBlock(8, 2, true)}}, {19, 12, 19, 12}, Input("2")},
      {"ElseIf empty",
       ElseIfElse,
       {18, 9, 18, 9},
       {{19, 0, IfBlock(8, 0, true)}},
       {19, 12, 19, 12},
       Input("")},
      {"ElseIf x", ElseIfElse, {18, 9, 18, 9}, {{19, 0, IfBlock(8, 0, true)}}, {19, 12, 19, 12}, Input("x")},
      {"ElseIf 2.5",
       ElseIfElse,
       {18, 9, 18, 9},
       {{19, 0, IfBlock(8, 2, true)}},
       {19, 12, 19, 12},
       Input("2.5")},
      {"ElseIf 3.5",
       ElseIfElse,
       {18, 9, 18, 9},
       {{19, 0, IfBlock(8, 4, true)}},
       {19, 12, 19, 12},
       Input("3.5")},
      {"ElseIf cancelled", ElseIfElse, {18, 9, 18, 9}, {}, {18, 9, 18, 9}, Input(std::nullopt)},
      {"Do While",
       {Q, "&For/While", "D&o", "Loop &While"},
       {18, 9, 18, 9},
       {{19, 0, {kEight + "Do While ", kEight + "    ", kEight + "Loop"}}},
       {19, 18, 19, 18}},
      {"Do Until",
       {Q, "&For/While", "D&o", "Loop &Until"},
       {18, 9, 18, 9},
       {{19, 0, {kEight + "Do Until ", kEight + "    ", kEight + "Loop"}}},
       {19, 18, 19, 18}},
      {"For Each",
       {Q, "&For/While", "&Each Next"},
       {18, 9, 18, 9},
       {{19, 0, {kEight + "For Each  In", kEight + "    ", kEight + "Next"}}},
       {19, 18, 19, 18}},
      {"For",
       {Q, "&For/While", "&Next"},
       {18, 9, 18, 9},
       {{19, 0, {kEight + "For  To", kEight + "    ", kEight + "Next"}}},
       {19, 13, 19, 13}},
      {"While",
       {Q, "&For/While", "W&hile"},
       {18, 9, 18, 9},
       {{19, 0, {kEight + "While ", kEight + "    ", kEight + "Wend"}}},
       {19, 15, 19, 15}},
      {"Comment three whole lines",
       {Q, "&Error", "&Comment Lines", "&Add"},
       {14, 1, 17, 1},
       {{14, 3, {"'    Dim strText As String", "'    Dim blnDone As Boolean", "'"}}},
       {14, 1, 17, 1}},
      {"Comment at a caret",
       {Q, "&Error", "&Comment Lines", "&Add"},
       {18, 5, 18, 5},
       {{18, 1, {"'        strText = \"positive\""}}},
       {18, 5, 18, 5}},
      {"Comment within lines",
       {Q, "&Error", "&Comment Lines", "&Add"},
       {17, 5, 18, 10},
       {{17, 2, {"'    If lngValue > 0 Then", "'        strText = \"positive\""}}},
       {17, 5, 18, 11}},
      {"Uncomment, a trailing comment stays",
       {Q, "&Error", "&Comment Lines", "&Remove"},
       {26, 1, 27, 5},
       {{26, 1, {"     x"}}},
       {26, 1, 27, 5}},
      {"Uncomment the last line",
       {Q, "&Error", "&Comment Lines", "&Remove"},
       {26, 3, 26, 8},
       {{26, 1, {"     x"}}},
       {26, 3, 26, 7}},
      {"On Error Resume Next on a blank line at column 5",
       {Q, "&Error", "On Error Resume &Next"},
       {22, 5, 22, 5},
       {{22, 1, {"    On Error Resume Next"}}},
       {22, 25, 22, 25},
       {},
       {{22, 1, {kEight}}}},
      {"On Error GoTo 0 below a line indented 8: one unit",
       {Q, "&Error", "On Error GoTo &0"},
       {18, 9, 18, 9},
       {{19, 0, {"    On Error GoTo 0"}}},
       {19, 20, 19, 20}},
      {"Exit in a Property Get, before other text",
       {Q, "E&xit Procedure"},
       {27, 5, 27, 5},
       {{28, 0, {"    Exit Property"}}},
       {28, 18, 28, 18}},
      {"Exit inline after the Then of a one-line If",
       {Q, "E&xit Procedure"},
       {22, 20, 22, 20},
       {{22, 1, {"    If blnDone Then Exit Function"}}},
       {22, 34, 22, 34},
       {},
       {{22, 1, {"    If blnDone Then"}}}},
      {"Exit in the declarations", {Q, "E&xit Procedure"}, {2, 1, 2, 1}, {}, {2, 1, 2, 1}},
      {"Add Error Handling",
       {Q, "&Error", "&Add Error Handling", "On Error GoTo HandleError"},
       {21, 5, 21, 5},
       {{2, 0, {"Private Const cstrModule As String = \"basFixture\""}},
        {15, 0, {"    Const cstrProcedure = \"Describe\""}},
        {18, 0, {"    On Error GoTo HandleError"}},
        {26,
         0,
         {"HandleExit:", "    Exit Function",
          "HandleError:", "    ErrorHandle cstrModule & \".\" & cstrProcedure", "    Resume HandleExit"}}},
       {24, 5, 24, 5}},
      {"Filename",
       {Q, "&Constant", "&Filename..."},
       {21, 16, 21, 16},
       {{21, 1, {"    Describe = \"C:\\Data\\Report.txt\""}}},
       {21, 36, 21, 36},
       [](tests::WatchingUser& u) { u.ChooseFile("C:\\Data\\Report.txt"); },
       {{21, 1, {"    Describe = "}}}},
      {"Filename cancelled",
       {Q, "&Constant", "&Filename..."},
       {21, 16, 21, 16},
       {},
       {21, 16, 21, 16},
       [](tests::WatchingUser& u) { u.CancelFile(); },
       {{21, 1, {"    Describe = "}}}},
      {"Folder, in place of the selection",
       {Q, "&Constant", "F&older..."},
       {21, 16, 21, 23},
       {{21, 1, {"    Describe = \"Z:\\tmp\""}}},
       {21, 24, 21, 24},
       [](tests::WatchingUser& u) { u.ChooseFolder("Z:\\tmp"); }},
      {"Folder cancelled",
       {Q, "&Constant", "F&older..."},
       {21, 16, 21, 23},
       {},
       {21, 16, 21, 23},
       [](tests::WatchingUser& u) { u.CancelFolder(); }},
  };
}

namespace {

// Where a row's click starts: the controls of the menus that hold statements (less their builders and
// the line numbers, which are no statements), and the statement items of the menu and the toolbar.
std::vector<std::vector<std::string>> StatementControls(const ide::CommandBars& bars) {
  // These controls stand outside the submenus walked below, so they are named by hand. Insert
  // Variable appears twice because it can be clicked with or without the Quillo menu in its path.
  std::vector<std::vector<std::string>> paths = {
      {"Insert Varia&ble..."}, {Q, "Insert Varia&ble..."}, {Q, "Explicit Arg&ument..."}, {Q, "&With..."},
      {Q, "&GoTo..."},         {Q, "E&xit Procedure"}};
  // Goes through the popups depth first and collects the path of each control that is not a popup.
  // It is a std::function so that it can call itself, and path is a copy, so a nested call cannot
  // disturb its caller's.
  const std::function<void(const ide::CommandBarControls&, std::vector<std::string>)> walk =
      [&](const ide::CommandBarControls& controls, std::vector<std::string> path) {
        for (const auto& control : controls) {
          const std::string caption = control->Caption();
          // Skipping happens before the caption is pushed, which keeps path balanced. "&Add Error
          // Handling" has no dots at its end and "&Add" no blank after it, so neither is skipped.
          if (caption == "&Line Numbers" || (caption.starts_with("&Add ") && caption.ends_with("...")))
            continue;
          path.push_back(caption);
          if (control->Type() == ide::msoControlPopup)
            walk(*control->Controls(), path);
          else
            paths.push_back(path);
          path.pop_back();
        }
      };
  auto menu = ide::FindControlPath(bars, {"Quillo", Q}).controls.back();
  // The walks start from Q and the submenu, the same root the rows use, so the two kinds of path
  // can be compared directly.
  for (const char* statements :
       {"&Variable", "&Constant", "&Property", "&If", "&Select", "&For/While", "&Error"})
    walk(*menu->Controls()->Item(statements)->Controls(), {Q, statements});
  return paths;
}

}  // namespace

// Runs the rows of both tables, then compares them with the live command bars. A statement control
// added to one of the walked menus fails here until a row clicks it.
TEST_F(StatementsTest, EveryStatementCommand) {
  std::vector<Row> rows = BlockAndLineRows();
  const std::vector<Row> dialogs = DialogRows();
  rows.insert(rows.end(), dialogs.begin(), dialogs.end());
  RunRows(rows);
  // A control without a row is a command nobody clicked.
  for (const auto& control : StatementControls(*vbe->CommandBars())) {
    bool clicked = false;
    // A row counts for a control when its path begins with the control's path. The size check must
    // come first, since std::equal would read past the end of a shorter row path.
    for (const auto& row : rows)
      clicked = clicked || (row.path.size() >= control.size() &&
                            std::equal(control.begin(), control.end(), row.path.begin()));
    EXPECT_TRUE(clicked) << vb::Join(control, " > ");
  }
}

namespace {

TEST_F(StatementsTest, IfWithTabWidthTwo) {
  TabWidth(2);
  Reset({2, 1, 2, 1});
  Click({Q, "&If", "&Then"});
  // With a unit of two the block starts at indentation 2 and its body at 4; the caret column is 2
  // plus the three characters of "If " plus one, which is 6.
  EXPECT_EQ(Text(), Expected({{2, 1, IfBlock(2, 0, false, 2)}}));
  EXPECT_EQ(Selection(), (Caret{2, 6, 2, 6}));
}

// 40000 is above 32767, the largest VB Integer, so the count fails with error 6, Overflow, and no
// part of the block is written.
TEST_F(StatementsTest, AnElseIfCountPast16BitsIsReportedAndWritesNothing) {
  Reset({18, 9, 18, 9});
  user->Input("40000");
  tests::ErrorLog log;
  Click({Q, "&If", "Then Else&If..."});
  EXPECT_EQ(Text(), Expected({}));
  EXPECT_EQ(log.entries, (std::vector<std::string>{"6 basQuillo.IfCodeInsert"}));
}

TEST_F(StatementsTest, CommandTextsCompareExactly) {
  // Without its blank "Debug.Print" is no command; nor is "dim".
  for (const char* text : {"Debug.Print", "dim", "if then"}) {
    Reset({18, 9, 18, 9});
    std::string parameter = "String";
    tests::ErrorLog log;
    basQuillo::QuilloHandle(text, parameter);
    EXPECT_EQ(Text(), Expected({}));
    EXPECT_EQ(log.entries, std::vector<std::string>{});
    // An unknown text is still recorded with its parameter, so LastCommand tells what was asked
    // for and not that something was done.
    EXPECT_EQ(LastCommand, std::string(text) + ".String");
  }
}

TEST_F(StatementsTest, OutsideACodeWindowNothingHappens) {
  Reset({18, 9, 18, 9});
  for (const auto& w : vbe->Windows()->List())
    if (w->Type() == ide::vbext_wt_ProjectWindow) w->SetFocus();
  LastCommand = "before";
  std::string parameter;
  basQuillo::QuilloHandle("If Then", parameter);
  EXPECT_EQ(Text(), Expected({}));
  EXPECT_EQ(LastCommand, "before");
  // LastCommandText takes the new text even here, while LastCommand keeps its old value, so the
  // two can differ after a command that did nothing.
  EXPECT_EQ(basQuillo::LastCommandText, "If Then");
}

TEST_F(StatementsTest, AFailingEditIsReportedUnderTheInserter) {
  Reset({21, 5, 21, 5});
  // Makes the insertion fail with a chosen number, which must come back in the log under
  // CodeInsert, the inserter, and not under the menu handler.
  vb::InjectFault("ide.CodeModule.InsertLines", 57, "basFixture");
  tests::ErrorLog log;
  Click({Q, "&Error", "On Error GoTo &0"});
  // Cleared straight after the click so that the fault cannot reach a later test.
  vb::ClearFaults();
  EXPECT_EQ(Text(), Expected({}));
  EXPECT_EQ(log.entries, (std::vector<std::string>{"57 basQuillo.CodeInsert"}));
}

}  // namespace
}  // namespace statements_test
