// Add Error Handling from the drop-down: the handler once per procedure, what the template asks for
// around it, and nothing outside a procedure or from a template that is not there.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "addin/services/modIniVarsQuillo.h"
#include "tests/addin/statements/statements_fixture.h"
#include "tests/support/vb6_rules.h"

namespace statements_test {
namespace {

const std::vector<std::string> kAddErrorHandling = {"&Quillo", "&Error", "&Add Error Handling",
                                                    "On Error GoTo HandleError"};

TEST_F(StatementsTest, ErrorHandlingIsAddedOnce) {
  Reset({21, 5, 21, 5});
  tests::ErrorLog log;
  Click(kAddErrorHandling);
  const std::string once = Text();
  EXPECT_EQ(once,
            Expected({{2, 0, {"Private Const cstrModule As String = \"basFixture\""}},
                      {15, 0, {"    Const cstrProcedure = \"Describe\""}},
                      {18, 0, {"    On Error GoTo HandleError"}},
                      {26,
                       0,
                       {"HandleExit:", "    Exit Function", "HandleError:",
                        "    ErrorHandle cstrModule & \".\" & cstrProcedure", "    Resume HandleExit"}}}));
  EXPECT_TRUE(Component("basErrorHandle"));
  // The second time the handler written is the procedure's own, and the developer is told.
  user->Answer(ui::vbOK);
  Click(kAddErrorHandling);
  EXPECT_EQ(Text(), once);
  ASSERT_EQ(user->boxes.size(), 1u);
  EXPECT_EQ(user->boxes[0].prompt,
            "Describe already has an error handler (On Error GoTo HandleError): nothing was written.");
  EXPECT_EQ(log.entries, std::vector<std::string>{});
}

TEST_F(StatementsTest, ErrorHandlingLeavesAProcedureWithItsLabelAlone) {
  // The label in any case counts, in code or not.
  Reset({21, 5, 21, 5});
  Code()->ReplaceLine(20, "handleerror:");
  const std::string before = Text();
  Click(kAddErrorHandling);
  EXPECT_EQ(Text(), before);
  Reset({2, 1, 2, 1});  // outside every procedure
  Click(kAddErrorHandling);
  EXPECT_EQ(Text(), Expected({}));
}

// The handler goes in as always; a Resume Next in code, and only there, is named in one line: a
// statement after a colon or a Then counts, a comment continued over a line does not.
TEST_F(StatementsTest, ErrorHandlingSaysWhenTheProcedureAlreadyResumesNext) {
  struct Case {
    std::vector<std::string> lines16;  // in place of the blank line 16
    bool told;
  } cases[] = {
      {{"    On Error Resume Next"}, true},
      {{"    on error resume next"}, true},
      {{"    Debug.Print \"x\": On Error Resume Next"}, true},
      {{"    If blnDone Then On Error Resume Next"}, true},
      {{"    On Local Error Resume Next"}, true},
      {{"    ' On Error Resume Next was here"}, false},
      {{"    ' it was: _", "    On Error Resume Next"}, false},
      {{"    strText = \"On Error Resume Next\""}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines16.back());
    user = std::make_shared<tests::WatchingUser>();
    ui::SetUser(user);
    Reset({21, 5, 21, 5});
    Code()->ReplaceLine(16, vb::Join(c.lines16, "\r\n"));
    if (c.told) user->Answer(ui::vbOK);
    Click(kAddErrorHandling);
    EXPECT_GT(vb::InStr(Text(), "    On Error GoTo HandleError\r\n"), 0);
    EXPECT_GT(vb::InStr(Text(), "\r\nHandleError:\r\n"), 0);
    ASSERT_EQ(user->boxes.size(), c.told ? 1u : 0u);
    if (c.told) {
      EXPECT_EQ(user->boxes[0].prompt,
                "Describe already has On Error Resume Next: the error handler was added all the same.");
      EXPECT_EQ(user->boxes[0].IconName(), "Exclamation");
    }
    EXPECT_TRUE(tests::ParsesAsVb(Text()));
  }
}

// A handler of the procedure's own would go dead below a new On Error line, and the procedure would
// do otherwise: it is left as it is, and the developer told. On Error GoTo 0 and -1 set no handler.
TEST_F(StatementsTest, ErrorHandlingLeavesAProcedureWithAHandlerOfItsOwn) {
  struct Case {
    const char* line16;
    const char* label;  // "" when the handler is added
  } cases[] = {
      {"    On Error GoTo oops", "oops"},
      {"    If blnDone Then On Error GoTo oops", "oops"},
      {"    On Local Error GoTo oops", "oops"},
      {"    On Error GoTo 100", "100"},
      {"    On Error GoTo 0", ""},
      {"    On Error GoTo -1", ""},
      {"    ' On Error GoTo oops", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line16);
    user = std::make_shared<tests::WatchingUser>();
    ui::SetUser(user);
    Reset({21, 5, 21, 5});
    Code()->ReplaceLine(16, c.line16);
    Code()->ReplaceLine(20, "oops: Describe = \"\"");
    const std::string before = Text();
    const bool stops = *c.label != '\0';
    if (stops) user->Answer(ui::vbOK);
    tests::ErrorLog log;
    Click(kAddErrorHandling);
    EXPECT_EQ(log.entries, std::vector<std::string>{});
    if (stops) {
      EXPECT_EQ(Text(), before);
      ASSERT_EQ(user->boxes.size(), 1u);
      EXPECT_EQ(user->boxes[0].prompt, "Describe already has an error handler (On Error GoTo " +
                                           std::string(c.label) + "): nothing was written.");
    } else {
      EXPECT_GT(vb::InStr(Text(), "\r\nHandleError:\r\n"), 0);
      EXPECT_TRUE(user->boxes.empty());
    }
  }
}

// A label the handler writes, or the constant it declares, already in the procedure would be a second
// one: the procedure is left as it is, and the developer told which. The very constant the handler
// would declare is no clash: it is kept, not written again.
TEST_F(StatementsTest, ErrorHandlingStopsAtALabelOrConstantOfTheHandlers) {
  const std::string label = "Describe already has the label HandleExit, which the error handler writes: ";
  const std::string constant = "Describe already declares cstrProcedure, which the error handler declares: ";
  struct Case {
    int32_t line;
    const char* text;
    std::string told;  // "" when the handler is added
  } cases[] = {
      {20, "HandleExit:", label + "nothing was written."},
      {20, "handleexit: Describe = strText", label + "nothing was written."},
      {16, "    Dim cstrProcedure As String", constant + "nothing was written."},
      {16, "    Const cstrProcedure = \"Other\"", constant + "nothing was written."},
      {16, "    Const cstrProcedure = \"Describe\"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    user = std::make_shared<tests::WatchingUser>();
    ui::SetUser(user);
    Reset({21, 5, 21, 5});
    Code()->ReplaceLine(c.line, c.text);
    const std::string before = Text();
    if (!c.told.empty()) user->Answer(ui::vbOK);
    tests::ErrorLog log;
    Click(kAddErrorHandling);
    EXPECT_EQ(log.entries, std::vector<std::string>{});
    if (c.told.empty()) {
      EXPECT_EQ(vb::InStr(Text(), "Const cstrProcedure"), vb::InStrRev(Text(), "Const cstrProcedure"));
      EXPECT_GT(vb::InStr(Text(), "\r\nHandleError:\r\n"), 0);
      EXPECT_TRUE(user->boxes.empty());
    } else {
      EXPECT_EQ(Text(), before);
      ASSERT_EQ(user->boxes.size(), 1u);
      EXPECT_EQ(user->boxes[0].prompt, c.told);
    }
    // A refusal adds nothing to the project either: no module of the handler's procedure to save.
    std::vector<std::string> members;
    for (const auto& component : *Sample()->VBComponents()) members.push_back(component->Name());
    EXPECT_EQ(std::count(members.begin(), members.end(), "basErrorHandle"), c.told.empty() ? 1 : 0);
    EXPECT_TRUE(tests::ParsesAsVb(Text()));
  }
}

// An End statement after another and a colon ends the procedure as an End line does: the line is split
// in two before the handler's bottom part goes above the End, so the statement before the colon still
// runs before it (once, on the way out as ever). A template without a bottom part leaves the line.
TEST_F(StatementsTest, ErrorHandlingSplitsAnEndLineAfterAColon) {
  module_ = {"Option Explicit",                  // 1
             "",                                 // 2
             "Public Function F6() As Long",     // 3
             "    Dim lngStep As Long",          // 4
             "    lngStep = 1",                  // 5
             "    F6 = lngStep: End Function"};  // 6
  struct Case {
    const char* handler;
    std::vector<std::string> code;
  } cases[] = {
      {"On Error GoTo HandleError",
       {"Option Explicit", "Private Const cstrModule As String = \"basFixture\"", "",
        "Public Function F6() As Long", "    Const cstrProcedure = \"F6\"", "    Dim lngStep As Long",
        "    On Error GoTo HandleError", "    lngStep = 1", "    F6 = lngStep", "HandleExit:",
        "    Exit Function", "HandleError:", "    ErrorHandle cstrModule & \".\" & cstrProcedure",
        "    Resume HandleExit", "End Function"}},
      {"On Error GoTo ExitLabel",
       {"Option Explicit", "", "Public Function F6() As Long", "    Dim lngStep As Long",
        "    On Error GoTo HandleExit", "    lngStep = 1", "    F6 = lngStep",
        "HandleExit:", "End Function"}},
      {"On Error Resume Next",
       {"Option Explicit", "", "Public Function F6() As Long", "    Dim lngStep As Long",
        "    On Error Resume Next", "    lngStep = 1", "    F6 = lngStep: End Function"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.handler);
    Reset({5, 5, 5, 5});
    tests::ErrorLog log;
    Click({"&Quillo", "&Error", "&Add Error Handling", c.handler});
    EXPECT_EQ(Text(), vb::Join(c.code, "\r\n"));
    EXPECT_TRUE(tests::ParsesAsVb(Text()));
    EXPECT_EQ(log.entries, std::vector<std::string>{});
    EXPECT_TRUE(user->boxes.empty());
  }
  // Written over two lines, the End statement is not split: nothing is written, and the developer told.
  module_.back() = "    F6 = lngStep: End _";
  module_.push_back("Function");
  Reset({5, 5, 5, 5});
  const std::string before = Text();
  user->Answer(ui::vbOK);
  Click(kAddErrorHandling);
  EXPECT_EQ(Text(), before);
  ASSERT_EQ(user->boxes.size(), 1u);
  EXPECT_EQ(
      user->boxes[0].prompt,
      "The procedure F6 ends with End Function after a colon, on a statement written over several lines: "
      "nothing was written.");
}

// An Exit statement after another and a colon, where the exit section goes above it, is split off its
// line first, under every template with a bottom part: a first Case keeps its place below the Select
// Case (no label between them), a later Case keeps its Exit for itself, and a statement before the
// Exit on the body's last line still runs, before the exit section. One only a one-line If takes is
// conditional: the exit section goes above End Sub, as for any Exit in an If.
TEST_F(StatementsTest, ErrorHandlingSplitsAnExitLineAfterAColon) {
  auto pick = [](std::vector<std::string> body) {
    std::vector<std::string> code = {"Option Explicit", "", "Public Sub Pick(ByVal a As Long)"};
    code.insert(code.end(), body.begin(), body.end());
    code.push_back("End Sub");
    return code;
  };
  const std::vector<std::string> handleError = {
      "HandleExit:", "    Exit Sub", "HandleError:", "    ErrorHandle cstrModule & \".\" & cstrProcedure",
      "    Resume HandleExit"};
  struct Shape {
    const char* name;
    std::vector<std::string> body;
    std::vector<std::string> before, after;  // the body above and below the exit section
  } shapes[] = {
      {"the first Case",
       {"    Select Case a", "    Case 1: Exit Sub", "    Case 2", "        Debug.Print 2", "    End Select",
        "    Debug.Print a"},
       {"    Select Case a", "    Case 1"},
       {"        Exit Sub", "    Case 2", "        Debug.Print 2", "    End Select", "    Debug.Print a"}},
      {"a later Case",
       {"    Select Case a", "    Case 1", "        Debug.Print 1", "    Case 2: Exit Sub", "    End Select",
        "    Debug.Print a"},
       {"    Select Case a", "    Case 1", "        Debug.Print 1", "    Case 2"},
       {"        Exit Sub", "    End Select", "    Debug.Print a"}},
      {"the body's last line", {"    Debug.Print a: Exit Sub"}, {"    Debug.Print a"}, {"    Exit Sub"}},
      {"a one-line If after a colon",
       {"    a = 1: If a > 0 Then Exit Sub", "    Debug.Print a"},
       {"    a = 1: If a > 0 Then Exit Sub", "    Debug.Print a"},
       {}},
  };
  // Written over two lines, the statement holding the Exit is not split: nothing is written, not the
  // module's constant nor the error module either, and the developer told.
  module_ = pick({"    Debug.Print a, _", "        a: Exit Sub", "    a = 2"});
  Reset({4, 5, 4, 5});
  const std::string before = Text();
  user->Answer(ui::vbOK);
  Click(kAddErrorHandling);
  EXPECT_EQ(Text(), before);
  ASSERT_EQ(user->boxes.size(), 1u);
  EXPECT_EQ(
      user->boxes[0].prompt,
      "The exit section of Pick goes above its Exit Sub, which follows a colon on a statement written over "
      "several lines: nothing was written.");
  std::vector<std::string> members;
  for (const auto& component : *Sample()->VBComponents()) members.push_back(component->Name());
  EXPECT_EQ(std::count(members.begin(), members.end(), "basErrorHandle"), 0);
  user = std::make_shared<tests::WatchingUser>();
  ui::SetUser(user);
  for (const Shape& shape : shapes) {
    module_ = pick(shape.body);
    struct Template {
      const char* name;
      std::vector<std::string> top, bottom;
      bool moduleConst;
    } templates[] = {
        {"On Error GoTo HandleError",
         {"    Const cstrProcedure = \"Pick\"", "    On Error GoTo HandleError"},
         handleError,
         true},
        {"On Error GoTo ExitLabel", {"    On Error GoTo HandleExit"}, {"HandleExit:"}, false},
        {"On Error Resume Next", {"    On Error Resume Next"}, {}, false},
    };
    for (const Template& t : templates) {
      SCOPED_TRACE(std::string(shape.name) + ", " + t.name);
      std::vector<std::string> code = {"Option Explicit"};
      if (t.moduleConst) code.push_back("Private Const cstrModule As String = \"basFixture\"");
      code.insert(code.end(), {"", "Public Sub Pick(ByVal a As Long)"});
      code.insert(code.end(), t.top.begin(), t.top.end());
      if (t.bottom.empty()) {
        code.insert(code.end(), shape.body.begin(), shape.body.end());
      } else {
        code.insert(code.end(), shape.before.begin(), shape.before.end());
        code.insert(code.end(), t.bottom.begin(), t.bottom.end());
        code.insert(code.end(), shape.after.begin(), shape.after.end());
      }
      code.push_back("End Sub");
      Reset({4, 5, 4, 5});
      tests::ErrorLog log;
      Click({"&Quillo", "&Error", "&Add Error Handling", t.name});
      EXPECT_EQ(Text(), vb::Join(code, "\r\n"));
      EXPECT_TRUE(tests::ParsesAsVb(Text()));
      EXPECT_TRUE(tests::KeepsVbRules(Text(), {tests::ModuleShape::Standard}));
      EXPECT_EQ(log.entries, std::vector<std::string>{});
      EXPECT_TRUE(user->boxes.empty());
    }
  }
}

// Declarations indented by a tab, or with a tab after Dim, are declarations: the On Error line goes
// below them, as below any.
TEST_F(StatementsTest, ErrorHandlingGoesBelowTabIndentedDeclarations) {
  module_[13] = "\tDim strText As String";
  module_[14] = "Dim\tblnDone As Boolean";
  Reset({21, 5, 21, 5});
  Click(kAddErrorHandling);
  EXPECT_EQ(Text(),
            Expected({{2, 0, {"Private Const cstrModule As String = \"basFixture\""}},
                      {15, 0, {"    Const cstrProcedure = \"Describe\""}},
                      {18, 0, {"    On Error GoTo HandleError"}},
                      {26,
                       0,
                       {"HandleExit:", "    Exit Function", "HandleError:",
                        "    ErrorHandle cstrModule & \".\" & cstrProcedure", "    Resume HandleExit"}}},
                     module_));
}

// A procedure that declares nothing yet gets its constant and On Error line below the comments that
// open its body, as it would below a Dim; the blank line before the code stays before the code.
TEST_F(StatementsTest, ErrorHandlingGoesBelowTheCommentsThatOpenTheBody) {
  const std::vector<std::string> handler = {"    Const cstrProcedure = \"Count\"",
                                            "    On Error GoTo HandleError"};
  const std::vector<std::string> bottom = {
      "HandleExit:", "    Exit Property",
      "HandleError:", "    ErrorHandle cstrModule & \".\" & cstrProcedure", "    Resume HandleExit"};
  const Edit moduleConst{2, 0, {"Private Const cstrModule As String = \"basFixture\""}};
  struct Case {
    const char* name;
    std::vector<std::string> body;  // in place of line 27, below the comment ' x
    int32_t caretLine;
    int32_t end;  // the End Property line once the handler's top lines are in
  } cases[] = {
      {"code right below the comments", {"    Count = 1 ' one"}, 27, 31},
      {"a blank line between", {"", "    Count = 1 ' one"}, 28, 32},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    module_ = kFixture;
    module_.erase(module_.begin() + 26);
    module_.insert(module_.begin() + 26, c.body.begin(), c.body.end());
    Reset({c.caretLine, 5, c.caretLine, 5});
    tests::ErrorLog log;
    Click(kAddErrorHandling);
    EXPECT_EQ(Text(), Expected({moduleConst, {28, 0, handler}, {c.end, 0, bottom}}, module_));
    EXPECT_TRUE(tests::ParsesAsVb(Text()));
    EXPECT_EQ(log.entries, std::vector<std::string>{});
  }
}

// The procedure at the caret, the end of the selection, is handled alone: a selection reaching up
// into another procedure is told so; one reaching into the declarations alone is not.
TEST_F(StatementsTest, ErrorHandlingSaysItHandlesTheProcedureAtTheCaretAlone) {
  struct Case {
    Caret selection;
    const char* handled;
    bool told;
  } cases[] = {
      {{17, 1, 27, 5}, "Count", true},
      {{2, 1, 21, 5}, "Describe", false},
      {{21, 1, 21, 5}, "Describe", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.handled);
    user = std::make_shared<tests::WatchingUser>();
    ui::SetUser(user);
    Reset(c.selection);
    if (c.told) user->Answer(ui::vbOK);
    Click(kAddErrorHandling);
    const std::string text = Text();
    EXPECT_GT(vb::InStr(text, std::string("Const cstrProcedure = \"") + c.handled + "\""), 0);
    EXPECT_EQ(vb::InStr(text, "HandleError:"), vb::InStrRev(text, "HandleError:")) << "handled once";
    ASSERT_EQ(user->boxes.size(), c.told ? 1u : 0u);
    if (c.told) {
      EXPECT_EQ(user->boxes[0].prompt,
                "Error handling was added to Count only: Add Error Handling handles the procedure at the "
                "caret, not each one the selection reaches.");
    }
  }
}

TEST_F(StatementsTest, ErrorHandlingWithoutTheProcedureConstant) {
  SettingValues[Setting::MakeProcedureConstantTrue] = vb::Variant(std::string("0"));
  Reset({21, 5, 21, 5});
  Click(kAddErrorHandling);
  EXPECT_EQ(vb::InStr(Text(), "Const cstrProcedure"), 0);
  EXPECT_GT(vb::InStr(Text(), "ErrorHandle cstrModule & \".Describe\""), 0);
}

TEST_F(StatementsTest, AMissingTemplateIsReportedByName) {
  std::filesystem::remove(Linux("addin/quillo/Fragments/ErrorHandlers/On Error GoTo HandleError.bas"));
  Reset({21, 5, 21, 5});
  tests::ErrorLog log;
  Click(kAddErrorHandling);
  EXPECT_EQ(Text(), Expected({}));
  ASSERT_EQ(log.reports.size(), 1u);
  EXPECT_EQ(log.reports[0].source, "basQuillo.ErrorHandlingAdd");
  EXPECT_NE(log.reports[0].description.find("On Error GoTo HandleError.bas"), std::string::npos);
}

}  // namespace
}  // namespace statements_test
