// Text put into inline modules at the caret: into the line, as lines, in place of a selection.
#include "addin/codegen/line_insertion.h"
#include "addin/codegen/globals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "addin/services/globals.h"
#include "platform/ide/code_module.h"
#include "platform/ide/code_pane.h"
#include "platform/ide/fixture.h"
#include "platform/ide/vbe.h"
#include "platform/ui/keys.h"
#include "platform/ui/window.h"
#include "tests/support/support.h"

namespace {

class LineInsertion : public tests::Sandbox {
 protected:
  void TearDown() override {
    basGlobal::CodegenStateReset();
    tests::Sandbox::TearDown();
  }
  void Open(const std::string& code, ide::FixtureSelection selection) {
    selection.component = "basMain";
    VBInstance = ide::MakeVBE({{ide::vbext_ct_StdModule, "basMain", code}}, selection);
  }
  std::shared_ptr<ide::CodePane> Pane() { return VBInstance->ActiveCodePane(); }
  std::string Code() {
    auto code = Pane()->CodeModule();
    return code->Lines(1, code->CountOfLines());
  }
  std::vector<int32_t> Caret() {
    int32_t l1, c1, l2, c2;
    Pane()->GetSelection(l1, c1, l2, c2);
    return {l1, c1, l2, c2};
  }
};

TEST_F(LineInsertion, InstanceAddBlankRules) {
  struct Case {
    const char* line;
    int32_t start, end;
    const char* text;
    const char* result;
    int32_t caret;
  };
  const Case cases[] = {
      {"    Call Go(", 13, 13, "x", "    Call Go(x ", 15},       // after "(" at the end of a line
      {"    Call Go()", 13, 13, "x", "    Call Go(x)", 14},      // before ")": between x and ")"
      {"    y = a", 10, 10, "b", "    y = a b ", 13},            // after a word
      {"    y = old + 1", 9, 12, "new", "    y = new + 1", 12},  // the selection is replaced
      {"", 1, 1, "x", " x ", 4},                                 // an empty line: blanks on both sides
      {"    Go (", 9, 9, "(a)", "    Go ((a)", 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    Open(std::string(c.line) + "\r\nEnd Sub",
         {.component = "basMain", .startLine = 1, .startColumn = c.start, .endLine = 1, .endColumn = c.end});
    std::string text = c.text;
    basGlobal::InstanceAdd(Pane(), text, true, false);
    EXPECT_EQ(Code(), std::string(c.result) + "\r\nEnd Sub");
    EXPECT_EQ(Caret(), (std::vector<int32_t>{1, c.caret, 1, c.caret}));
  }
}

TEST_F(LineInsertion, InstanceAddLeavesTheCodeAlone) {
  const std::string code = "    y = a\r\n    z = b";
  std::string text = "x";
  Open(code, {.component = "basMain", .startLine = 1, .startColumn = 5});
  basGlobal::InstanceAdd(Pane(), text, false, false);  // a caret, and a selection is needed
  EXPECT_EQ(Code(), code);
  Open(code, {.component = "basMain", .startLine = 1, .startColumn = 5, .endLine = 2, .endColumn = 6});
  basGlobal::InstanceAdd(Pane(), text, true, false);  // over two lines
  EXPECT_EQ(Code(), code);
  // Before the text of a line between a Select Case and its first Case (blank, a comment, a directive),
  // where the text would begin a statement.
  const std::string gap =
      "Sub Go(n)\r\n    Select Case n\r\n\r\n    ' note\r\n#If A Then\r\n    Case 1\r\n#End If\r\n"
      "    End Select\r\nEnd Sub";
  for (const auto& [line, column] :
       std::vector<std::pair<int32_t, int32_t>>{{3, 1}, {4, 1}, {4, 5}, {5, 1}}) {
    SCOPED_TRACE(std::to_string(line) + ":" + std::to_string(column));
    Open(gap, {.component = "basMain", .startLine = line, .startColumn = column});
    basGlobal::InstanceAdd(Pane(), text, true, false);
    EXPECT_EQ(Code(), gap);
    EXPECT_EQ(text, "x");
  }
}

// A statement before the Select Case on its line opens the gap as a Select Case alone does; a directive
// takes nothing in front of its comment, in a body or outside one. InstanceAdd says why it typed
// nothing; in the comment of either, or below the first Case, the name goes in.
TEST_F(LineInsertion, InstanceAddSaysWhyTheGapOrADirectiveTakesNothing) {
  const std::string gap =
      "Sub Go(n)\r\n    x = 1: Select Case n\r\n    ' note\r\n\r\n    Case 1\r\n"
      "    End Select\r\n#If DBG Then ' debug\r\n    x = 2\r\n#End If\r\nEnd Sub\r\n"
      "#Const DBG = 1";
  const std::string inGap =
      "it would begin a statement between a Select Case and its first Case, where VB takes none";
  struct Case {
    int32_t line, column;
    std::string refused;  // "" where the name goes in
  } cases[] = {
      {3, 1, inGap},
      {3, 5, inGap},
      {4, 1, inGap},
      {3, 12, ""},  // in the comment
      {7, 5, "it would stand inside the directive #If DBG Then ' debug"},
      {7, 1, "it would stand inside the directive #If DBG Then ' debug"},
      {7, 14, "it would stand inside the directive #If DBG Then ' debug"},  // in front of its comment
      {7, 17, ""},                                                          // in it
      {9, 8, "it would stand inside the directive #End If"},
      {11, 9, "it would stand inside the directive #Const DBG = 1"},
      {6, 5, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.line) + ":" + std::to_string(c.column));
    Open(gap, {.component = "basMain", .startLine = c.line, .startColumn = c.column});
    std::string text = "lngX";
    EXPECT_EQ(basGlobal::InstanceAdd(Pane(), text, true, false), c.refused);
    if (c.refused.empty())
      EXPECT_NE(Code(), gap);
    else
      EXPECT_EQ(Code(), gap);
  }
}

TEST_F(LineInsertion, InstanceAddInAnEmptyModuleAndRetyping) {
  struct Recorder : ui::Window {
    Recorder() : ui::Window("Recorder") { CreateWindow(); }
    void KeyInput(const ui::KeyStroke& key) override { keys.push_back(key.KeyCode); }
    std::vector<int16_t> keys;
  } recorder;
  Open("", {.component = "basMain", .startLine = 1, .startColumn = 1});
  ui::Desktop::Focus(&recorder);
  std::string text = "Name";
  basGlobal::InstanceAdd(Pane(), text, true, true);
  EXPECT_EQ(Code(), " Name ");
  EXPECT_EQ(text, " Name ");
  EXPECT_EQ(recorder.keys, (std::vector<int16_t>{ui::vbKeySpace, ui::vbKeyBack}));
}

TEST_F(LineInsertion, CurrentLineReplaceOnABlankAndANonBlankLine) {
  const std::string lines = "Sub Go()\r\n    x = 1\r\n    y = 2\r\n\r\n    z = 3\r\nEnd Sub";
  Open(lines, {.component = "basMain",
               .startLine = 2,
               .startColumn = 1,
               .endLine = 4,
               .endColumn = 5});  // ends on the blank line 4
  basGlobal::CurrentLineReplace("    If a Then\r\n    End If", 8);
  EXPECT_EQ(Code(),
            "Sub Go()\r\n    x = 1\r\n    y = 2\r\n    If a Then\r\n    End If\r\n    z = 3\r\nEnd Sub");
  EXPECT_EQ(Caret(), (std::vector<int32_t>{4, 8, 4, 8}));

  Open(lines, {.component = "basMain", .startLine = 3, .startColumn = 3});
  basGlobal::CurrentLineReplace("    If a Then\r\n    End If", 0);
  EXPECT_EQ(Code(),
            "Sub Go()\r\n    x = 1\r\n    y = 2\r\n    If a Then\r\n    End If\r\n\r\n    z = 3\r\nEnd Sub");
  EXPECT_EQ(Caret(), (std::vector<int32_t>{3, 3, 3, 3}));  // column 0: the caret stays

  Open("", {.component = "basMain", .startLine = 1, .startColumn = 1});
  basGlobal::CurrentLineReplace("a\r\nb", 1);
  EXPECT_EQ(Code(), "a\r\nb");
}

TEST_F(LineInsertion, CodeReplaceOverFourLinesAndWithinOne) {
  Open("line one\r\nab  cdefgh\r\nthree\r\nfour\r\n1234567890xy\r\nlast",
       {.component = "basMain", .startLine = 2, .startColumn = 5, .endLine = 5, .endColumn = 9});
  std::string text = "NEW";
  basGlobal::CodeReplace(text);
  EXPECT_EQ(text, "ab  NEW90xy");
  EXPECT_EQ(Code(), "line one\r\nab  NEW90xy\r\nlast");
  EXPECT_EQ(Caret(), (std::vector<int32_t>{2, 8, 2, 8}));

  Open("    x = old",
       {.component = "basMain", .startLine = 1, .startColumn = 9, .endLine = 1, .endColumn = 12});
  text = "new";
  basGlobal::CodeReplace(text);
  EXPECT_EQ(Code(), "    x = new");
  EXPECT_EQ(Caret(), (std::vector<int32_t>{1, 12, 1, 12}));
}

}  // namespace
