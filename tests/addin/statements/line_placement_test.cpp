// Where the statement commands put their text in a module as real projects write them
// (tests/fixtures/lines/awkward.bas): below the whole of a continued statement, at the top of the
// body below a continued header, below the first Case of a Select Case, and declarations that never
// split a statement or land in a Type block. The module byte for byte and the caret after each.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/addin/statements/statements_fixture.h"
#include "tests/support/awkward_module.h"

namespace statements_test {
namespace {

const std::string Q = "&Quillo";
using U = tests::WatchingUser;

const std::vector<std::string> If = {Q, "&If", "&Then"};
const std::vector<std::string> ForNext = {Q, "&For/While", "&Next"};
const std::vector<std::string> DoWhile = {Q, "&For/While", "D&o", "Loop &While"};
const std::vector<std::string> ResumeNext = {Q, "&Error", "On Error Resume &Next"};
const std::vector<std::string> GoTo0 = {Q, "&Error", "On Error GoTo &0"};
const std::vector<std::string> Exit = {Q, "E&xit Procedure"};
const std::vector<std::string> With = {Q, "&With..."};
const std::vector<std::string> SelectCase = {Q, "&Select", "Ca&se..."};
const std::vector<std::string> DebugPrint = {Q, "&Error", "&Debug.Print... "};

std::vector<std::string> IfBlock() {
  return {"    If  Then", "        ", "    End If"};
}

// Each row's module checked to parse as VB6 once a person has typed what the skeleton waits for.
std::vector<Row> Parsed(std::vector<Row> rows) {
  for (Row& row : rows) {
    row.completed = "";
    if (row.path == If || row.path == DoWhile) row.completed = "lngA > 0";
    if (row.path == ForNext) row.completed = "lngA = 1{END} 2";
    if (row.path == DebugPrint) row.completed = "lngA";
  }
  return rows;
}

class AwkwardModule : public StatementsTest {
 protected:
  void SetUp() override {
    module_ = tests::AwkwardModule();
    StatementsTest::SetUp();
    // The watcher shows the procedure's commands once it has seen the caret in one.
    Reset({37, 5, 37, 5});
    ui::EventLoop::Advance(500);
  }
};

TEST_F(AwkwardModule, InsertBelowCommandsAtContinuedLines) {
  // Line 26 "Public Function Total(ByVal lngA As Long, _" goes on in 27; 35 "If lngA > lngB And _" in 36;
  // 44 "If lngA = 0 Then _" in 45; 30 "varValues = Array(1, 2, _" in 31; 40 is "Select Case lngA".
  // The caret after the " _" of a line.
  auto end = [](int32_t line) { return vb::Len(tests::AwkwardModule()[static_cast<size_t>(line - 1)]) + 1; };
  const int32_t end26 = end(26), end35 = end(35), end44 = end(44);
  RunRows(Parsed({
      {"If on a continued header: the top of the body",
       If,
       {26, 1, 26, 1},
       {{28, 0, IfBlock()}},
       {28, 8, 28, 8}},
      {"If on the header's second line", If, {27, 30, 27, 30}, {{28, 0, IfBlock()}}, {28, 8, 28, 8}},
      {"If on a continued If", If, {35, 5, 35, 5}, {{37, 0, IfBlock()}}, {37, 8, 37, 8}},
      {"If on the continuation of an If, indented as its first line",
       If,
       {36, 8, 36, 8},
       {{37, 0, IfBlock()}},
       {37, 8, 37, 8}},
      {"If on a Select Case: below its first Case", If, {40, 5, 40, 5}, {{42, 0, IfBlock()}}, {42, 8, 42, 8}},
      {"For on a statement continued on a line of digits",
       ForNext,
       {30, 5, 30, 5},
       {{32, 0, {"    For  To", "        ", "    Next"}}},
       {32, 9, 32, 9}},
      {"Do While on a one-line If continued",
       DoWhile,
       {44, 5, 44, 5},
       {{46, 0, {"    Do While ", "        ", "    Loop"}}},
       {46, 14, 46, 14}},
      {"On Error Resume Next on a continued header",
       ResumeNext,
       {26, end26, 26, end26},
       {{28, 0, {"    On Error Resume Next"}}},
       {28, 25, 28, 25}},
      {"On Error GoTo 0 after the mark of a continued If",
       GoTo0,
       {35, end35, 35, end35},
       {{37, 0, {"        On Error GoTo 0"}}},  // as deep as the If block's body
       {37, 24, 37, 24}},
      {"On Error Resume Next on a Select Case",
       ResumeNext,
       {40, 21, 40, 21},
       {{42, 0, {"    On Error Resume Next"}}},
       {42, 25, 42, 25}},
      {"Exit after the mark of a continued one-line If: below it, not inline",
       Exit,
       {44, end44, 44, end44},
       {{46, 0, {"    Exit Function"}}},
       {46, 18, 46, 18}},
      {"GoTo after the mark of a continued one-line If: below it, not inline",
       {Q, "&GoTo..."},
       {44, end44, 44, end44},
       {{46, 0, {"    GoTo Retry"}}},
       {46, 15, 46, 15},
       [](U& u) { u.Set("lstList", "Retry").Click("cmdOK"); }},
      {"Resume on a continued If",
       {Q, "&Error", "&Resume..."},
       {35, 5, 35, 5},
       {{37, 0, {"        Resume Retry"}}},
       {37, 21, 37, 21},
       [](U& u) { u.Set("lstList", "Retry").Click("cmdOK"); }},
      {"Exit at the end of a continued header",
       Exit,
       {26, end26, 26, end26},
       {{28, 0, {"    Exit Function"}}},
       {28, 18, 28, 18}},
      {"Debug.Print typed at the start of a continuation line",
       DebugPrint,
       {27, 1, 27, 1},
       {{28, 0, {"    Debug.Print "}}},
       {28, 17, 28, 17},
       [](U& u) { u.Click("cmdOK"); }},
      {"Debug.Print typed in front of a statement: below it",
       DebugPrint,
       {46, 5, 46, 5},
       {{47, 0, {"    Debug.Print "}}},
       {47, 17, 47, 17},
       [](U& u) { u.Click("cmdOK"); }},
      {"Debug.Print typed in front of a Select Case: below its first Case",
       DebugPrint,
       {40, 5, 40, 5},
       {{42, 0, {"    Debug.Print "}}},
       {42, 17, 42, 17},
       [](U& u) { u.Click("cmdOK"); }},
      {"With on a continued header",
       With,
       {26, 1, 26, 1},
       {{28, 0, {"    With mudtKeys", "        ", "    End With"}}},
       {28, 18, 28, 18},
       [](U& u) { u.Set("lstList", "mudtKeys").Click("cmdOK"); }},
      {"With on a Select Case",
       With,
       {40, 5, 40, 5},
       {{42, 0, {"    With mudtKeys", "        ", "    End With"}}},
       {42, 18, 42, 18},
       [](U& u) { u.Set("lstList", "mudtKeys").Click("cmdOK"); }},
      {"Select Case on a continued If",
       SelectCase,
       {35, 5, 35, 5},
       {{37, 0, {"    Select Case lngB", "    Case 2", "        ", "    End Select"}}},
       {39, 9, 39, 9},
       [](U& u) { u.Click("cmdOK").Input("lngB").Input("2").Input(""); }},
  }));
}

// A blank or comment line between a Select Case and its first Case takes no statement: the commands
// write below the first Case, as from the Select Case line, and leave the line as it is.
TEST_F(AwkwardModule, NothingGoesBetweenSelectCaseAndItsFirstCase) {
  // Line 41 blank and 42 a comment, pushing "Case 1" to 43.
  const std::vector<Edit> gap = {{41, 0, {"", "        ' the first Case follows"}}};
  auto row = [&](const char* name, const std::vector<std::string>& path, int32_t line,
                 std::vector<std::string> written, int32_t caretColumn, std::function<void(U&)> answers = {},
                 int32_t caretLine = 44) {
    return Row{name,
               path,
               {line, 1, line, 1},
               {{44, 0, std::move(written)}},
               {caretLine, caretColumn, caretLine, caretColumn},
               answers,
               gap};
  };
  RunRows(Parsed({
      row("If on the blank line", If, 41, IfBlock(), 8),
      // A block takes the caret line's indentation, the comment's here.
      row("For on the comment", ForNext, 42, {"        For  To", "            ", "        Next"}, 13),
      row("Do While on the blank line", DoWhile, 41, {"    Do While ", "        ", "    Loop"}, 14),
      row("On Error Resume Next on the blank line", ResumeNext, 41, {"    On Error Resume Next"}, 25),
      row("On Error GoTo 0 on the comment", GoTo0, 42, {"    On Error GoTo 0"}, 20),
      row("Exit on the blank line", Exit, 41, {"    Exit Function"}, 18),
      row("GoTo on the comment", {Q, "&GoTo..."}, 42, {"    GoTo Retry"}, 15,
          [](U& u) { u.Set("lstList", "Retry").Click("cmdOK"); }),
      row("Debug.Print at the start of the comment", DebugPrint, 42, {"    Debug.Print "}, 17,
          [](U& u) { u.Click("cmdOK"); }),
      row("With on the blank line", With, 41, {"    With mudtKeys", "        ", "    End With"}, 18,
          [](U& u) { u.Set("lstList", "mudtKeys").Click("cmdOK"); }),
      row(
          "Select Case on the blank line", SelectCase, 41,
          {"    Select Case lngB", "    Case 2", "        ", "    End Select"}, 9,
          [](U& u) { u.Click("cmdOK").Input("lngB").Input("2").Input(""); }, 46),
  }));
}

// A statement before the Select Case on its line opens the gap as a Select Case alone does: from the
// Select Case line, the comment or the blank line below it, every command writes below the first Case
// (line 8), and the module keeps VB's rules.
const std::vector<std::string> kSelectAfterAColon = {
    "Option Explicit",                   // 1
    "",                                  // 2
    "Public Sub Pick(ByVal y As Long)",  // 3
    "    Dim x As Long",                 // 4
    "    x = 1: Select Case y",          // 5
    "    ' note",                        // 6
    "",                                  // 7
    "    Case 1",                        // 8
    "        Debug.Print x",             // 9
    "    End Select",                    // 10
    "End Sub",                           // 11
};

class SelectAfterAColon : public StatementsTest {
 protected:
  void SetUp() override {
    module_ = kSelectAfterAColon;
    StatementsTest::SetUp();
    Reset({9, 9, 9, 9});
    ui::EventLoop::Advance(500);
  }
};

TEST_F(SelectAfterAColon, NothingGoesBetweenTheSelectCaseAndItsFirstCase) {
  struct Command {
    const char* name;
    std::vector<std::string> path;
    std::vector<std::string> written;  // below line 8
    int32_t caretColumn;               // after, on line 9
    std::function<void(U&)> answers = {};
  };
  const std::vector<Command> commands = {
      {"If", If, IfBlock(), 8},
      {"For", ForNext, {"    For  To", "        ", "    Next"}, 9},
      {"Do While", DoWhile, {"    Do While ", "        ", "    Loop"}, 14},
      {"On Error Resume Next", ResumeNext, {"    On Error Resume Next"}, 25},
      {"On Error GoTo 0", GoTo0, {"    On Error GoTo 0"}, 20},
      {"Exit", Exit, {"    Exit Sub"}, 13},
      {"GoTo", {Q, "&GoTo..."}, {"    GoTo Again"}, 15, [](U& u) { u.Click("cmdOK").Input("Again"); }},
      {"Debug.Print", DebugPrint, {"    Debug.Print "}, 17, [](U& u) { u.Click("cmdOK"); }},
      {"Select Case",
       SelectCase,
       {"    Select Case x", "    Case 2", "        ", "    End Select"},
       9,
       [](U& u) { u.Click("cmdOK").Input("x").Input("2").Input(""); }},
  };
  struct Place {
    const char* name;
    int32_t line, column;
  };
  const std::vector<Place> carets = {
      {"at the end of the Select Case line", 5, 25},
      {"at the start of the Select Case line", 5, 1},
      {"on the comment", 6, 5},
      {"at the start of the comment", 6, 1},
      {"on the blank line", 7, 1},
  };
  std::vector<Row> rows;
  for (const Place& caret : carets)
    for (const Command& command : commands) {
      const bool select = command.path == SelectCase;
      rows.push_back({std::string(command.name) + " " + caret.name,
                      command.path,
                      {caret.line, caret.column, caret.line, caret.column},
                      {{9, 0, command.written}},
                      {select ? 11 : 9, command.caretColumn, select ? 11 : 9, command.caretColumn},
                      command.answers});
    }
  // The quick Variable declares the name and leaves it on the clipboard; at the caret it would begin a
  // statement in the gap.
  for (const Place& caret : {carets[3], carets[4]})
    rows.push_back({std::string("a Long variable ") + caret.name,
                    {Q, "&Variable", "&Long..."},
                    {caret.line, caret.column, caret.line, caret.column},
                    {{5, 0, {"    Dim lngSize As Long"}}},
                    {caret.line + 1, caret.column, caret.line + 1, caret.column},
                    [](U& u) { u.Set("txtName", "lngSize").Click("cmdOK"); },
                    {},
                    0,
                    "lngSize"});
  RunRows(Parsed(rows));
}

// Directive lines between a Select Case and its first Case belong to the gap as blank lines do (lines
// 50 to 53: "Select Case wMsg", a blank line, "#If THEMED Then", "Case 1"): from the Select Case line or
// any line of the gap, every command writes below the first Case outside the #If, the Case Else (56),
// which every build compiles, not inside the branch of THEMED. From "#End If" (55), where THEMED is not
// set the Case Else below is the first Case: below it too.
TEST_F(AwkwardModule, DirectivesAfterSelectCaseBelongToTheGap) {
  struct Command {
    const char* name;
    std::vector<std::string> path;
    std::vector<std::string> written;  // from a line indented 4
    int32_t caretColumn;               // after, on the first line written
    bool block;                        // indented as the caret's line (its body's, from #End If)
    std::function<void(U&)> answers = {};
  };
  const std::vector<Command> commands = {
      {"If", If, IfBlock(), 8, true},
      {"For", ForNext, {"    For  To", "        ", "    Next"}, 9, true},
      {"Do While", DoWhile, {"    Do While ", "        ", "    Loop"}, 14, true},
      {"On Error Resume Next", ResumeNext, {"    On Error Resume Next"}, 25, false},
      {"On Error GoTo 0", GoTo0, {"    On Error GoTo 0"}, 20, false},
      {"Exit", Exit, {"    Exit Function"}, 18, false},
      {"GoTo", {Q, "&GoTo..."}, {"    GoTo Again"}, 15, false, [](U& u) { u.Click("cmdOK").Input("Again"); }},
      {"Debug.Print", DebugPrint, {"    Debug.Print "}, 17, false, [](U& u) { u.Click("cmdOK"); }},
      {"With",
       With,
       {"    With mudtKeys", "        ", "    End With"},
       18,
       true,
       [](U& u) { u.Set("lstList", "mudtKeys").Click("cmdOK"); }},
  };
  struct Place {
    const char* name;
    int32_t line, column;
    int32_t at;      // where the command writes
    int32_t indent;  // of a block
  };
  const std::vector<Place> carets = {
      {"at the end of the Select Case line", 50, 21, 57, 4},
      {"on the blank line", 51, 1, 57, 4},
      {"on the #If", 52, 1, 57, 4},
      {"on the #End If", 55, 1, 57, 12},
  };
  std::vector<Row> rows;
  for (const Place& caret : carets)
    for (const Command& command : commands) {
      std::vector<std::string> written = command.written;
      int32_t column = command.caretColumn;
      if (command.block) {
        for (std::string& line : written)
          line = std::string(static_cast<size_t>(caret.indent), ' ') + line.substr(4);
        column += caret.indent - 4;
      }
      rows.push_back({std::string(command.name) + " " + caret.name,
                      command.path,
                      {caret.line, caret.column, caret.line, caret.column},
                      {{caret.at, 0, written}},
                      {caret.at, column, caret.at, column},
                      command.answers});
    }
  rows.push_back({"Select Case on the #If",
                  SelectCase,
                  {52, 1, 52, 1},
                  {{57, 0, {"    Select Case wMsg", "    Case 2", "        ", "    End Select"}}},
                  {59, 9, 59, 9},
                  [](U& u) { u.Click("cmdOK").Input("wMsg").Input("2").Input(""); }});
  // The quick Variable declares the name and leaves it on the clipboard; at the caret it would begin
  // a statement in the gap.
  rows.push_back({"a Long variable on the blank line",
                  {Q, "&Variable", "&Long..."},
                  {51, 1, 51, 1},
                  {{50, 0, {"    Dim lngSize As Long"}}},
                  {52, 1, 52, 1},
                  [](U& u) { u.Set("txtName", "lngSize").Click("cmdOK"); },
                  {},
                  0,
                  "lngSize"});
  RunRows(Parsed(rows));
}

TEST_F(AwkwardModule, NewLabelsAndVariablesAtTheirPlaces) {
  RunRows(Parsed({
      {"On Error GoTo a new label: the label's line above End Function",
       {Q, "&Error", "On &Error GoTo..."},
       {37, 9, 37, 9},
       {{47, 0, {"QLabel:"}}, {38, 0, {"    On Error GoTo QLabel"}}},
       {38, 25, 38, 25},
       [](U& u) { u.Click("cmdOK").Input("QLabel"); },
       {},
       0,
       "QLabel:"},
      // The caret stays on the rewritten header, so the block goes at the top of the body.
      {"With a new variable on a continued header: a new argument, the block at the top of the body",
       With,
       {26, 1, 26, 1},
       {{28, 0, {"    With colItems", "        ", "    End With"}},
        {27, 1, {"                      ByVal lngB As Long, colItems As Collection) As Long"}}},
       {28, 18, 28, 18},
       [](U& u) {
         u.Click("cmdOK").Set("cboDataType", "Collection").Set("txtName", "colItems").Click("cmdOK");
       }},
  }));
}

TEST_F(AwkwardModule, ErrorHandlingPutsTheExitLabelBeforeTheProceduresOwnExit) {
  // The Exit Function on line 45 ends a one-line If: the exit section goes above End Function, also
  // when a comment the IDE counts to the procedure follows it.
  const std::vector<Edit> handler = {
      {47,
       0,
       {"HandleExit:", "    Exit Function",
        "HandleError:", "    ErrorHandle cstrModule & \".\" & cstrProcedure", "    Resume HandleExit"}},
      {29, 0, {"    On Error GoTo HandleError"}},
      {28, 0, {"    Const cstrProcedure = \"Total\""}},
      {10, 0, {"Private Const cstrModule As String = \"basFixture\""}}};
  const std::vector<std::string> path = {Q, "&Error", "&Add Error Handling", "On Error GoTo HandleError"};
  RunRows(Parsed({{"Add Error Handling", path, {37, 5, 37, 5}, handler, {40, 5, 40, 5}},
                  {"Add Error Handling, a comment after End Function",
                   path,
                   {37, 5, 37, 5},
                   handler,
                   {40, 5, 40, 5},
                   {},
                   {{48, 0, {"", "' End of the module"}}}}}));
}

TEST_F(AwkwardModule, DeclarationsNeverSplitAStatementNorEnterAType) {
  RunRows(Parsed({
      {"Dim with the caret inside a declaration: after the declarations, the line left whole",
       {Q, "&Variable", "&Long..."},
       {23, 12, 23, 12},
       {{25, 0, {"Dim mlngCount As Long"}}},
       {23, 12, 23, 12},
       [](U& u) { u.Set("txtName", "mlngCount").Click("cmdOK"); }},
      {"Dim on a line holding only the selected word: the line becomes the declaration",
       {Q, "&Variable", "&Long..."},
       {22, 1, 22, 8},
       {{22, 1, {"Dim mlngCounter As Long"}}},
       {22, 24, 22, 24},
       [](U& u) { u.Click("cmdOK"); },
       {{22, 1, {"Counter"}}}},
      {"Const on a blank line inside a Type: below the block",
       {Q, "&Constant", "&String..."},
       {20, 1, 20, 1},
       {{23, 0, {"Public Const cstrName As String = \"top\""}}},
       {20, 1, 20, 1},
       [](U& u) { u.Set("txtName", "cstrName").Set("txtValue", "top").Click("cmdOK"); },
       {{20, 0, {""}}}},
  }));
}

// With a new variable on the header of a procedure with an empty body: the block inside the procedure.
TEST_F(StatementsTest, WithANewArgumentOnTheHeaderOfAnEmptyProcedure) {
  RunRows(
      Parsed({{"With a new variable on the header of an empty Property Get",
               With,
               {25, 1, 25, 1},
               {{25, 1, {"Public Property Get Count(colItems As Collection) As Long"}},
                {26, 0, {"    With colItems", "        ", "    End With"}}},
               {26, 18, 26, 18},
               [](U& u) {
                 u.Click("cmdOK").Set("cboDataType", "Collection").Set("txtName", "colItems").Click("cmdOK");
               },
               {{26, 3, {"End Property"}}}}}));
}

// Exit and GoTo go inline only where VB takes a statement: after a label's colon or the Then of a
// one-line If, and a GoTo after an "On Error " typed before it; never after a whole statement nor after
// the Then of an If block, which would lose its End If: below it they go as deep as its body. Nothing
// goes below a procedure's End line.
TEST_F(StatementsTest, InlineOnlyWhereVbTakesAStatement) {
  const std::vector<std::string> GoTo = {Q, "&GoTo..."};
  auto retry = [](U& u) { u.Set("lstList", "Retry").Click("cmdOK"); };
  RunRows(Parsed({
      {"Exit after the Then of an If block",
       Exit,
       {17, 25, 17, 25},
       {{18, 0, {"        Exit Function"}}},  // indented as the block's body
       {18, 22, 18, 22}},
      {"GoTo after the Then of an If block",
       GoTo,
       {17, 25, 17, 25},
       {{18, 0, {"        GoTo Retry"}}},
       {18, 19, 18, 19},
       retry},
      {"Exit after a whole statement",
       Exit,
       {21, 23, 21, 23},
       {{22, 0, {"    Exit Function"}}},
       {22, 18, 22, 18}},
      {"GoTo after a whole statement",
       GoTo,
       {21, 23, 21, 23},
       {{22, 0, {"    GoTo Retry"}}},
       {22, 15, 22, 15},
       retry},
      {"Exit after a label", Exit, {20, 7, 20, 7}, {{20, 1, {"Retry: Exit Function"}}}, {20, 21, 20, 21}},
      {"GoTo after an On Error typed before it",
       GoTo,
       {22, 14, 22, 14},
       {{22, 1, {"    On Error GoTo Retry"}}},
       {22, 24, 22, 24},
       retry,
       {{22, 1, {"    On Error "}}}},
      {"Exit on End Function: above it",
       Exit,
       {23, 1, 23, 1},
       {{23, 0, {"    Exit Function"}}},
       {23, 18, 23, 18}},
      {"If on End Function: above it", If, {23, 5, 23, 5}, {{23, 0, IfBlock()}}, {23, 8, 23, 8}},
  }));
}

// A constant that cannot stand where the caret is, on a blank line inside an Enum, goes below the Enum.
TEST_F(StatementsTest, AConstantThatCannotStandInAnEnumGoesBelowIt) {
  RunRows(Parsed({{"Const String on a blank line inside an Enum",
                   {Q, "&Constant", "&String..."},
                   {5, 1, 5, 1},
                   {{8, 0, {"Public Const cstrName As String = \"top\""}}},
                   {5, 1, 5, 1},
                   [](U& u) { u.Set("txtName", "cstrName").Set("txtValue", "top").Click("cmdOK"); },
                   {{5, 0, {""}}}}}));
}

}  // namespace
}  // namespace statements_test
