// Tests addin/model/module_lines.cpp, addin/statements/line_placement.cpp,
// addin/statements/error_handling.cpp and addin/codegen/fragment_merge.cpp.
// The statement commands over code as VB reads it: a header written once per #If branch is one
// procedure whose body follows #End If, a procedure without an End line runs to the next header or the
// end, "GoTo Done:" is a jump and no label. The module byte for byte, the caret after, and the module
// parsing as VB6 once a person typed what a skeleton waits for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ide/bars_view.h"
#include "platform/ui/listbox.h"
#include "tests/addin/statements/statements_fixture.h"
#include "tests/support/configuration.h"

namespace statements_test {
namespace {

const std::string Q = "&Quillo";
using U = tests::WatchingUser;

const std::vector<std::string> If = {Q, "&If", "&Then"};
const std::vector<std::string> GoTo0 = {Q, "&Error", "On Error GoTo &0"};
const std::vector<std::string> Exit = {Q, "E&xit Procedure"};
const std::vector<std::string> AddErrorHandling = {Q, "&Error", "&Add Error Handling",
                                                   "On Error GoTo HandleError"};

const std::vector<std::string> kConditional = {
    "Option Explicit",                                    // 1
    "",                                                   // 2
    "#If VBA7 Then",                                      // 3
    "Private Function F(ByVal h As LongPtr) As LongPtr",  // 4
    "#Else",                                              // 5
    "Private Function F(ByVal h As Long) As Long",        // 6
    "#End If",                                            // 7
    "    F = h",                                          // 8
    "End Function",                                       // 9
};

const std::vector<std::string> kHandler = {
    "HandleExit:", "    Exit Function", "HandleError:", "    ErrorHandle cstrModule & \".\" & cstrProcedure",
    "    Resume HandleExit"};

// What the chooser offers, read by the user when it opens.
void OfferedIn(U& user, std::vector<std::string>& offered) {
  user.watch = [&](ui::Form& dialog) {
    if (dialog.Name() != "frmSelectFromList") return;
    offered.clear();
    const auto& list = dynamic_cast<ui::ListControl&>(dialog.Controls().Item("lstList"));
    for (int32_t i = 0; i < list.ListCount(); ++i) offered.push_back(list.List(i));
  };
}

class ConditionalHeaders : public StatementsTest {
 protected:
  void SetUp() override {
    module_ = kConditional;
    StatementsTest::SetUp();
    Reset({8, 5, 8, 5});
    ui::EventLoop::Advance(500);
  }
};

TEST_F(ConditionalHeaders, TheModuleParses) {
  EXPECT_TRUE(tests::ParsesAsVb(Text()));
}

// From any line of the #If block of headers, code goes below #End If, never into a branch; the
// constants and the handler go where the procedure's own would.
TEST_F(ConditionalHeaders, CodeGoesBelowTheBlockOfHeaders) {
  std::vector<Row> rows = {
      {"If from the #Else line",
       If,
       {5, 1, 5, 1},
       {{8, 0, {"    If  Then", "        ", "    End If"}}},
       {8, 8, 8, 8}},
      {"On Error GoTo 0 from the first header",
       GoTo0,
       {4, 10, 4, 10},
       {{8, 0, {"    On Error GoTo 0"}}},
       {8, 20, 8, 20}},
      {"Exit from the second header", Exit, {6, 1, 6, 1}, {{8, 0, {"    Exit Function"}}}, {8, 18, 8, 18}},
      {"Exit from #End If", Exit, {7, 8, 7, 8}, {{8, 0, {"    Exit Function"}}}, {8, 18, 8, 18}},
      {"Add Error Handling from the body",
       AddErrorHandling,
       {8, 5, 8, 5},
       {{2, 0, {"Private Const cstrModule As String = \"basFixture\""}},
        {9, 0, {"    Const cstrProcedure = \"F\"", "    On Error GoTo HandleError"}},
        {12, 0, kHandler}},
       {11, 5, 11, 5}},
      {"A String property from the body, above the #If",
       {Q, "&Property", "&String..."},
       {8, 5, 8, 5},
       {{2,
         1,
         {"Private mstrSize As String", "", "Property Get Size() As String", "    Size = mstrSize",
          "End Property", "", "Property Let Size(rData As String)", "    mstrSize = rData", "End Property",
          ""}}},
       {17, 5, 17, 5},
       [](U& u) { u.Set("txtName", "Size").Click("cmdOK"); }},
  };
  for (Row& row : rows) row.completed = row.path == If ? "h > 0" : "";
  RunRows(rows);
}

// The watcher takes the body of such a procedure as a procedure's: its commands are there to click.
TEST_F(ConditionalHeaders, TheBodysCommandsAreEnabled) {
  for (const int32_t line : {5, 8}) {
    Reset({line, 1, line, 1});
    ui::EventLoop::Advance(500);
    std::vector<std::string> path = {"Quillo"};
    path.insert(path.end(), Exit.begin(), Exit.end());
    EXPECT_EQ(tests::ErrorOf([&] { ide::Clickable(*vbe->CommandBars(), path); }), 0) << "line " << line;
  }
}

const std::vector<std::string> kUnfinished = {
    "Option Explicit",           // 1
    "",                          // 2
    "Public Sub Done()",         // 3
    "    Debug.Print 1",         // 4
    "End Sub",                   // 5
    "",                          // 6
    "Public Sub Typed(b, b)",    // 7, an argument given twice, as one being typed may
    "    Dim a As Long",         // 8
    "    a = 1",                 // 9
    "    If a Then GoTo Done:",  // 10
    "Done:",                     // 11
    "    a = 2",                 // 12
};

class UnfinishedProcedure : public StatementsTest {
 protected:
  void SetUp() override {
    module_ = kUnfinished;
    StatementsTest::SetUp();
    Reset({9, 5, 9, 5});
    ui::EventLoop::Advance(500);
  }
  // The module with the End line a person types next.
  bool ParsesFinished() const { return tests::ParsesAsVb(Text() + "\r\nEnd Sub"); }
};

// A command that needs the End line says so, naming the procedure, and writes nothing; the others
// write into the procedure as they would into a finished one. No error is reported.
TEST_F(UnfinishedProcedure, OnlyWhatNeedsTheEndLineIsRefused) {
  struct Case {
    std::string name;
    std::vector<std::string> path;
    std::vector<Edit> edits;
    std::function<void(U&)> answers;
  };
  const std::vector<Case> cases = {
      {"Add Error Handling", AddErrorHandling, {}, [](U& u) { u.Answer(ui::vbOK); }},
      {"On Error GoTo a new label",
       {Q, "&Error", "On &Error GoTo..."},
       {},
       [](U& u) {
         u.Set("lstList", "<New Label>").Click("cmdOK");
         u.Answer(ui::vbOK);
       }},
      {"Exit", Exit, {{10, 0, {"    Exit Sub"}}}, {}},
      {"If", If, {{10, 0, {"    If  Then", "        ", "    End If"}}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    user = std::make_shared<U>();
    ui::SetUser(user);
    Reset({9, 5, 9, 5});
    if (c.answers) c.answers(*user);
    tests::ErrorLog log;
    Click(c.path);
    EXPECT_EQ(Text(), Expected(c.edits, module_));
    EXPECT_EQ(log.entries, std::vector<std::string>{});
    EXPECT_EQ(user->Pending(), 0u);
    if (c.edits.empty()) {
      ASSERT_EQ(user->boxes.size(), 1u);
      EXPECT_EQ(user->boxes[0].prompt, "The procedure Typed has no End Sub line: nothing was written.");
    } else {
      EXPECT_TRUE(user->boxes.empty());
    }
    if (c.path == If) ui::SendKeys("a > 0");
    EXPECT_TRUE(ParsesFinished());
  }
}

// "GoTo Done:" jumps: the label chooser offers Done, not GoTo or If.
TEST_F(UnfinishedProcedure, TheLabelsAreTheLabels) {
  std::vector<std::string> offered;
  OfferedIn(*user, offered);
  user->Set("lstList", "Done").Click("cmdOK");
  Click({Q, "&Error", "&Resume..."});
  EXPECT_EQ(offered, (std::vector<std::string>{"<New Label>", "Done"}));
  EXPECT_EQ(Text(), Expected({{10, 0, {"    Resume Done"}}}, module_));
}

const std::vector<std::string> kOneLine = {
    "Option Explicit",                                                         // 1
    "",                                                                        // 2
    "' Px turns twips into pixels",                                            // 3
    "Public Function Px(ByVal t As Long) As Long: Px = t / 14: End Function",  // 4
    "",                                                                        // 5
    "Public Sub Show()",                                                       // 6
    "    Debug.Print Px(140)",                                                 // 7
    "End Sub",                                                                 // 8
};

class OneLineProcedure : public StatementsTest {
 protected:
  void SetUp() override {
    module_ = kOneLine;
    StatementsTest::SetUp();
  }
};

// A procedure written on one line has no line for a body: a command that writes into one says so and
// writes nothing, neither between the procedures nor at module level.
TEST_F(OneLineProcedure, ACommandForItsBodySaysItHasNone) {
  const std::vector<std::vector<std::string>> commands = {If,
                                                          Exit,
                                                          GoTo0,
                                                          AddErrorHandling,
                                                          {Q, "&For/While", "&Next"},
                                                          {Q, "&Error", "On Error Resume &Next"},
                                                          {Q, "&GoTo..."},
                                                          {Q, "&Variable", "&Long..."}};
  for (const auto& command : commands) {
    SCOPED_TRACE(command.back());
    user = std::make_shared<U>();
    ui::SetUser(user);
    Reset({4, 50, 4, 50});
    ui::EventLoop::Advance(500);
    user->Answer(ui::vbOK);
    tests::ErrorLog log;
    Click(command);
    EXPECT_EQ(Text(), Expected({}, module_));
    EXPECT_EQ(log.entries, std::vector<std::string>{});
    EXPECT_EQ(user->Pending(), 0u);
    ASSERT_EQ(user->boxes.size(), 1u);
    EXPECT_EQ(user->boxes[0].prompt,
              "The procedure Px is written on one line, with no line for its body: nothing was written.");
    EXPECT_FALSE(user->Failure()) << "a dialog opened";
  }
  // The procedure below it is a procedure as ever.
  Reset({7, 5, 7, 5});
  Click(Exit);
  EXPECT_EQ(Text(), Expected({{8, 0, {"    Exit Sub"}}}, module_));
}

class EndAfterAColon : public StatementsTest {
 protected:
  void SetUp() override {
    module_ = {"Option Explicit",             // 1
               "",                            // 2
               "Public Sub Show()",           // 3
               "    Debug.Print 1: End Sub",  // 4
               "",                            // 5
               "Public Sub Other()",          // 6
               "    Debug.Print 2",           // 7
               "End Sub"};                    // 8
    StatementsTest::SetUp();
    Reset({4, 5, 4, 5});
    ui::EventLoop::Advance(500);
  }
};

// "Debug.Print 1: End Sub" closes the procedure as an End line does: what goes below it goes above
// it, inside the procedure, never between two procedures.
TEST_F(EndAfterAColon, TheLineIsTheProceduresEndLine) {
  RunRows({{"If",
            If,
            {4, 5, 4, 5},
            {{4, 0, {"    If  Then", "        ", "    End If"}}},
            {4, 8, 4, 8},
            {},
            {},
            0,
            {},
            "x > 0"},
           {"Exit", Exit, {4, 5, 4, 5}, {{4, 0, {"    Exit Sub"}}}, {4, 13, 4, 13}, {}, {}, 0, {}, ""},
           {"On Error GoTo 0",
            GoTo0,
            {4, 20, 4, 20},
            {{4, 0, {"    On Error GoTo 0"}}},
            {4, 20, 4, 20},
            {},
            {},
            0,
            {},
            ""},
           {"For",
            {Q, "&For/While", "&Next"},
            {4, 5, 4, 5},
            {{4, 0, {"    For  To", "        ", "    Next"}}},
            {4, 9, 4, 9},
            {},
            {},
            0,
            {},
            "i = 1{END} 2"}});
}

const std::vector<std::string> kCopies = {
    "Option Explicit",                     // 1
    "",                                    // 2
    "#If DEBUG_ Then",                     // 3
    "Private Sub Dbg(ByVal s As String)",  // 4
    "    Debug.Print s",                   // 5
    "End Sub",                             // 6
    "#Else",                               // 7
    "Private Sub Dbg(ByVal s As String)",  // 8
    "    Dim n As Long",                   // 9
    "    n = Len(s)",                      // 10
    "End Sub",                             // 11
    "#End If",                             // 12
};

class ProcedurePerIfBranch : public StatementsTest {
 protected:
  void SetUp() override {
    module_ = kCopies;
    StatementsTest::SetUp();
  }
};

// A procedure written whole once per #If branch is two procedures of one name: the caret's is the one
// whose lines hold it, in the second copy as in the first.
TEST_F(ProcedurePerIfBranch, TheCaretsCopyIsTheOneItStandsIn) {
  for (const int32_t line : {5, 10}) {
    Reset({line, 5, line, 5});
    ui::EventLoop::Advance(500);
    std::vector<std::string> path = {"Quillo"};
    path.insert(path.end(), Exit.begin(), Exit.end());
    EXPECT_EQ(tests::ErrorOf([&] { ide::Clickable(*vbe->CommandBars(), path); }), 0) << "line " << line;
  }
  RunRows({{"Exit in the second copy", Exit, {10, 5, 10, 5}, {{11, 0, {"    Exit Sub"}}}, {11, 13, 11, 13}},
           {"Dim in the second copy",
            {Q, "&Variable", "&Long..."},
            {10, 5, 10, 5},
            {{10, 0, {"    Dim lngSize As Long"}}},
            {11, 5, 11, 5},
            [](U& u) { u.Set("txtName", "lngSize").Click("cmdOK"); }},
           {"Dim in the first copy",
            {Q, "&Variable", "&Long..."},
            {5, 5, 5, 5},
            {{5, 0, {"    Dim lngSize As Long"}}},
            {6, 5, 6, 5},
            [](U& u) { u.Set("txtName", "lngSize").Click("cmdOK"); }}});
}

class ReservedBeforeAColon : public StatementsTest {
 protected:
  void SetUp() override {
    module_ = {"Public Sub Redraw()", "    DoEvents: Form1.Refresh", "    If Busy Then GoTo Done",
               "Done:", "End Sub"};
    StatementsTest::SetUp();
  }
};

// "DoEvents: Form1.Refresh" calls DoEvents, a word VB reserves, and labels nothing: the label choosers
// offer the labels only.
TEST_F(ReservedBeforeAColon, TheChoosersOfferNoLabelNamedDoEvents) {
  std::vector<std::string> offered;
  OfferedIn(*user, offered);
  for (const auto& command : std::vector<std::vector<std::string>>{
           {Q, "&GoTo..."}, {Q, "&Error", "&Resume..."}, {Q, "&Error", "On &Error GoTo..."}}) {
    SCOPED_TRACE(command.back());
    Reset({3, 5, 3, 5});
    offered.clear();
    user->Click("cmdCancel");
    Click(command);
    EXPECT_EQ(offered, (std::vector<std::string>{"<New Label>", "Done"}));
    EXPECT_EQ(Text(), Expected({}, module_));
  }
}

// The directives in an Enum are no members of it, and a member in an #If branch is left out where the
// branch is not compiled: Select From Enum writes the Case of such a member in that member's own
// directive lines, so the block compiles in every configuration.
TEST_F(StatementsTest, SelectFromEnumWrapsAMemberOfAnIfBranchInItsDirectives) {
  const std::vector<std::string> select = {"    Select Case enmColor", "    Case ecRed", "        "};
  auto lines = [&](std::vector<std::string> cases) {
    cases.insert(cases.begin(), select.begin(), select.end());
    cases.push_back("    End Select");
    return cases;
  };
  auto answers = [](const char* singleCase) {
    return [=](U& u) {
      u.Set("cboVarlist", "enmColor")
          .Set("chkSingleCase", singleCase)
          .Set("chkAddCaseElse", "0")
          .Click("cmdOK");
    };
  };
  RunRows({{"one Case for the members of no #If",
            {Q, "&Select", "&From Enum..."},
            {24, 1, 24, 1},
            {{24, 1, lines({"#If ImplServer Then", "    Case ecGreen", "        ", "#End If"})}},
            {24, 16, 24, 16},
            answers("1"),
            {{5, 0, {"#If ImplServer Then"}}, {7, 0, {"#End If"}}, {18, 1, {"    Dim enmColor As Colors"}}},
            0,
            {},
            ""},
           {"a Case per member, one in an #ElseIf branch",
            {Q, "&Select", "&From Enum..."},
            {26, 1, 26, 1},
            {{26, 1,
              lines({"#If ImplServer Then", "    Case ecGreen", "        ", "#End If", "#If ImplServer Then",
                     "#ElseIf ImplProxy Then", "    Case ecBlue", "        ", "#End If"})}},
            {26, 16, 26, 16},
            answers("0"),
            {{5, 0, {"#If ImplServer Then"}},
             {7, 0, {"#ElseIf ImplProxy Then", "    ecBlue", "#End If"}},
             {20, 1, {"    Dim enmColor As Colors"}}},
            0,
            {},
            ""}});
}

// An Enum declared once per #If branch is one enum whose members differ by configuration: Select From
// Enum writes every branch's Cases, each branch's in its directives.
TEST_F(StatementsTest, SelectFromEnumWrapsEachBranchOfAnEnumDeclaredPerBranch) {
  module_ = {"Option Explicit",          // 1
             "",                         // 2
             "#If VBA7 Then",            // 3
             "Private Enum Mode",        // 4
             "    mdOne",                // 5
             "    mdTwo",                // 6
             "End Enum",                 // 7
             "#Else",                    // 8
             "Private Enum Mode",        // 9
             "    mdThree",              // 10
             "End Enum",                 // 11
             "#End If",                  // 12
             "",                         // 13
             "Public Sub Pick()",        // 14
             "    Dim enmMode As Mode",  // 15
             "",                         // 16
             "End Sub"};                 // 17
  RunRows(
      {{"a Case per member",
        {Q, "&Select", "&From Enum..."},
        {16, 1, 16, 1},
        {{16,
          1,
          {"    Select Case enmMode", "#If VBA7 Then", "    Case mdOne", "        ", "    Case mdTwo",
           "        ", "#End If", "#If VBA7 Then", "#Else", "    Case mdThree", "        ", "#End If",
           "    End Select"}}},
        {16, 16, 16, 16},
        [](U& u) {
          u.Set("cboVarlist", "enmMode").Set("chkSingleCase", "0").Set("chkAddCaseElse", "0").Click("cmdOK");
        },
        {},
        0,
        {},
        ""}});
}

// A member declared in brackets is the name inside them; its Case names it as code does, in brackets
// where it is no plain name or a word VB reserves.
TEST_F(StatementsTest, SelectFromEnumNamesABracketedMemberAsCodeDoes) {
  module_ = {"Option Explicit",            // 1
             "",                           // 2
             "Private Enum Shade",         // 3
             "    [Red] = 1",              // 4
             "    [Dark Red]",             // 5
             "    [Next]",                 // 6
             "End Enum",                   // 7
             "",                           // 8
             "Public Sub Pick()",          // 9
             "    Dim enmShade As Shade",  // 10
             "",                           // 11
             "End Sub"};                   // 12
  RunRows(
      {{"one Case",
        {Q, "&Select", "&From Enum..."},
        {11, 1, 11, 1},
        {{11,
          1,
          {"    Select Case enmShade", "    Case Red, [Dark Red], [Next]", "        ", "    End Select"}}},
        {11, 16, 11, 16},
        [](U& u) {
          u.Set("cboVarlist", "enmShade").Set("chkSingleCase", "1").Set("chkAddCaseElse", "0").Click("cmdOK");
        },
        {},
        0,
        {},
        ""}});
}

// An Enum declared once per #If branch under the same names, some of them in one branch only: a name
// of every branch gets a plain Case, one of some branches only its Case in each of them, so each
// configuration compiles a Case for each of its members, once.
TEST_F(StatementsTest, SelectFromEnumGivesANameOfEveryBranchAPlainCase) {
  module_ = {"Option Explicit",               // 1
             "",                              // 2
             "#If Win64 Then",                // 3
             "Private Enum Offsets",          // 4
             "    ofHandle = 0",              // 5
             "    ofSize = 8",                // 6
             "    ofWide = 16",               // 7
             "End Enum",                      // 8
             "#Else",                         // 9
             "Private Enum Offsets",          // 10
             "    ofHandle = 0",              // 11
             "    ofSize = 4",                // 12
             "    ofNarrow = 8",              // 13
             "End Enum",                      // 14
             "#End If",                       // 15
             "",                              // 16
             "Public Sub Pick()",             // 17
             "    Dim enmOffset As Offsets",  // 18
             "",                              // 19
             "End Sub"};                      // 20
  const std::vector<std::string> wide = {"#If Win64 Then", "    Case ofWide", "        ", "#End If"};
  const std::vector<std::string> narrow = {"#If Win64 Then", "#Else", "    Case ofNarrow", "        ",
                                           "#End If"};
  auto select = [&](std::vector<std::string> cases) {
    cases.insert(cases.begin(), "    Select Case enmOffset");
    cases.insert(cases.end(), wide.begin(), wide.end());
    cases.insert(cases.end(), narrow.begin(), narrow.end());
    cases.push_back("    End Select");
    return cases;
  };
  auto answers = [](const char* singleCase) {
    return [=](U& u) {
      u.Set("cboVarlist", "enmOffset")
          .Set("chkSingleCase", singleCase)
          .Set("chkAddCaseElse", "0")
          .Click("cmdOK");
    };
  };
  const std::vector<Row> rows = {
      {"a Case per member",
       {Q, "&Select", "&From Enum..."},
       {19, 1, 19, 1},
       {{19, 1, select({"    Case ofHandle", "        ", "    Case ofSize", "        "})}},
       {19, 16, 19, 16},
       answers("0"),
       {},
       0,
       {},
       ""},
      {"one Case for the names of every branch",
       {Q, "&Select", "&From Enum..."},
       {19, 1, 19, 1},
       {{19, 1, select({"    Case ofHandle, ofSize", "        "})}},
       {19, 16, 19, 16},
       answers("1"),
       {},
       0,
       {},
       ""}};
  struct Configuration {
    std::vector<std::string> set;
    std::vector<std::string> members;
  };
  const std::vector<Configuration> configurations = {{{"Win64"}, {"ofHandle", "ofSize", "ofWide"}},
                                                     {{}, {"ofHandle", "ofSize", "ofNarrow"}}};
  for (const Row& row : rows) {
    RunRows({row});
    // Read in each configuration, the Select Case block has a Case for each member of it, once.
    for (const Configuration& c : configurations) {
      SCOPED_TRACE(row.name + (c.set.empty() ? ", without Win64" : ", with Win64"));
      const std::string code = tests::Configured(Text(), c.set);
      EXPECT_TRUE(tests::ParsesAsVb(code));
      std::vector<std::string> cased;
      for (const std::string& line : vb::Split(code, "\r\n")) {
        std::string_view s = vb::TrimBlanks(line);
        if (!vb::TakeWord(s, "Case")) continue;
        for (const std::string& name : vb::Split(std::string(s), ", ")) cased.push_back(name);
      }
      EXPECT_EQ(cased, c.members);
    }
  }
}

// The last procedure commented through its End line and back, and an #If left open in a body: the
// commands go on as ever, and nothing is reported.
TEST_F(StatementsTest, CommentedEndLinesAndOpenIfsReportNothing) {
  tests::ErrorLog log;
  Reset({25, 1, 28, 13});
  Click({Q, "&Error", "&Comment Lines", "&Add"});
  ui::EventLoop::Advance(500);
  Code()->CodePane()->SetSelection(26, 2, 26, 2);
  ui::EventLoop::Advance(500);
  Code()->CodePane()->SetSelection(25, 1, 28, 14);
  Click({Q, "&Error", "&Comment Lines", "&Remove"});
  ui::EventLoop::Advance(500);
  EXPECT_EQ(Text(), Expected({}));

  Reset({21, 5, 21, 5});
  Code()->ReplaceLine(16, "#If DEBUG_ Then");
  ui::EventLoop::Advance(500);
  Click(If);
  EXPECT_EQ(Text(),
            Expected({{16, 1, {"#If DEBUG_ Then"}}, {22, 0, {"    If  Then", "        ", "    End If"}}}));
  EXPECT_EQ(log.entries, std::vector<std::string>{});
}

}  // namespace
}  // namespace statements_test
