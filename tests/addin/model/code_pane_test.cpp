// The procedure at the caret, over inline modules.
#include <gtest/gtest.h>

#include "addin/model/code_pane.h"
#include "addin/model/project_model.h"
#include "addin/services/globals.h"
#include "platform/ide/code_module.h"
#include "platform/ide/code_pane.h"
#include "platform/ide/component.h"
#include "platform/ide/components.h"
#include "platform/ide/fixture.h"
#include "platform/ide/project.h"
#include "platform/ide/vbe.h"
#include "platform/win/registry.h"
#include "tests/support/support.h"

namespace {

const char* const kCode =
    "Option Explicit\r\n"             // 1
    "Dim x As Long\r\n"               // 2
    "' about Go\r\n"                  // 3
    "Public Sub Go(a As Long, _\r\n"  // 4
    "    b As Long)\r\n"              // 5
    "    x = a\r\n"                   // 6
    "End Sub\r\n"                     // 7
    "\r\n"                            // 8
    "Function F() As Long\r\n"        // 9
    "End Function";                   // 10

class CodePaneTest : public tests::Sandbox {
 protected:
  void TearDown() override {
    basGlobal::ModelStateReset();
    tests::Sandbox::TearDown();
  }
  void Caret(int32_t line) {
    VBInstance = ide::MakeVBE({{ide::vbext_ct_StdModule, "basMain", kCode}},
                              {.component = "basMain", .startLine = line});
  }
  void Select(const char* code, ide::FixtureSelection selection) {
    selection.component = "basMain";
    VBInstance = ide::MakeVBE({{ide::vbext_ct_StdModule, "basMain", code}}, selection);
  }
};

TEST_F(CodePaneTest, CurrentProcGetByCaretLine) {
  struct Case {
    int32_t line;
    bool any, inBody, onHeader;
    const char* name;  // with bodyOnly
  };
  const Case cases[] = {
      {2, false, false, false, ""},  // declarations
      {3, true, false, false, ""},   // the comment above the header belongs to Go, but is not its body
      {4, true, true, true, "Go"},   // header
      {5, true, true, true, "Go"},   // its continuation line
      {6, true, true, false, "Go"}, {7, true, true, false, "Go"},
      {8, true, false, false, ""},  // the blank line after End Sub counts to F, before its header
      {10, true, true, false, "F"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    Caret(c.line);
    std::string name = "before";
    int32_t body = 0;
    bool onHeader = false;
    EXPECT_EQ(basGlobal::CurrentProcGet(false, name, body), c.any);
    EXPECT_EQ(basGlobal::CurrentProcGet(true, name, body, &onHeader), c.inBody);
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(onHeader, c.onHeader);
  }
}

TEST_F(CodePaneTest, CurrentProcGetWithoutAPaneLeavesTheName) {
  VBInstance = ide::MakeVBE({{ide::vbext_ct_StdModule, "basMain", kCode}});
  std::string name = "kept";
  int32_t body = 0;
  EXPECT_FALSE(basGlobal::CurrentProcGet(true, name, body));
  EXPECT_EQ(name, "kept");
}

// The selection ends on line 6, inside Go, while it starts on the comment above Go's header.
TEST_F(CodePaneTest, CurrentProcGetGoesByTheLineWhereTheSelectionEnds) {
  Select(kCode, {.component = "basMain", .startLine = 3, .startColumn = 1, .endLine = 6, .endColumn = 3});
  std::string name;
  int32_t body = 0;
  EXPECT_TRUE(basGlobal::CurrentProcGet(true, name, body));
  EXPECT_EQ(name, "Go");
  EXPECT_EQ(body, 4);
  Select(kCode, {.component = "basMain", .startLine = 6, .startColumn = 1, .endLine = 8, .endColumn = 1});
  EXPECT_FALSE(basGlobal::CurrentProcGet(true, name, body));
}

TEST_F(CodePaneTest, CurrentLineGetGivesEitherEndOfTheSelection) {
  Select(kCode, {.component = "basMain", .startLine = 4, .startColumn = 8, .endLine = 6, .endColumn = 5});
  int32_t line = 0, column = 0;
  EXPECT_EQ(basGlobal::CurrentLineGet(line, column, false), "    x = a");
  EXPECT_EQ(line, 6);
  EXPECT_EQ(column, 5);
  EXPECT_EQ(basGlobal::CurrentLineGet(line, column, true), "Public Sub Go(a As Long, _");
  EXPECT_EQ(line, 4);
  EXPECT_EQ(column, 8);
  VBInstance = ide::MakeVBE({{ide::vbext_ct_StdModule, "basMain", kCode}});
  EXPECT_EQ(basGlobal::CurrentLineGet(line, column, false), "");  // no pane
}

TEST_F(CodePaneTest, TabIndentGetFollowsTheIdeTabWidth) {
  EXPECT_EQ(basGlobal::TabIndentGet(), "    ");  // no value: four
  // The editor's bounds: a width its Options dialog would not take indents by four, as the editor does.
  for (auto [width, unit] : {std::pair{2, "  "},
                             {1, " "},
                             {32, "                                "},
                             {33, "    "},
                             {32767, "    "},
                             {0, "    "},
                             {-3, "    "}}) {
    SCOPED_TRACE(width);
    win::registry::SetDword("Software\\Microsoft\\VBA\\Microsoft Visual Basic", "TabWidth",
                            static_cast<uint32_t>(width));
    EXPECT_EQ(basGlobal::TabIndentGet(), unit);
  }
}

TEST_F(CodePaneTest, IndentOfALineAndAtTheCaret) {
  const char* code =
      "Sub Go()\r\n"      // 1
      "    x = 1\r\n"     // 2
      "            \r\n"  // 3: blank, the caret can stand in column 13
      "y = 2\r\n"         // 4
      "End Sub\r\n"       // 5
      "\r\n";             // 6
  struct Case {
    int32_t line, column;
    int32_t lineIndent, caretIndent;
  };
  const Case cases[] = {
      {1, 1, 0, 4},  // line 1 starts in column 1 and has no line above; the caret gets one unit
      {2, 5, 4, 4}, {3, 13, 4, 12},  // blank, under a line indented by 4: the caret's own column counts
      {3, 2, 4, 4}, {4, 1, 0, 4},    // column 1 under a blank line
      {6, 1, 0, 4},                  // blank, under an unindented line
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    Select(code, {.component = "basMain", .startLine = c.line, .startColumn = c.column});
    EXPECT_EQ(basGlobal::LineIndentGet(c.line), c.lineIndent);
    EXPECT_EQ(basGlobal::CurrentIndentGet(), c.caretIndent);
  }
  win::registry::SetDword("Software\\Microsoft\\VBA\\Microsoft Visual Basic", "TabWidth", 3);
  Select(code, {.component = "basMain", .startLine = 6, .startColumn = 1});
  EXPECT_EQ(basGlobal::CurrentIndentGet(), 3);
}

TEST_F(CodePaneTest, CurrentWordGetCleansTheSelection) {
  struct Case {
    const char* line;
    int32_t start, end, endLine;
    const char* word;
    const char* selected;
  };
  const Case cases[] = {
      {"    Call DoIt(x)", 10, 17, 1, "DoItx", "DoIt(x)"},  // parentheses go, the raw text keeps them
      {"    my_name = 1", 5, 12, 1, "my_name", "my_name"},  // the underscore is no delimiter
      {"    x = \"a.b\"", 9, 14, 1, "ab", "\"a.b\""},
      {"    x = 1", 5, 5, 1, "", "kept"},  // a caret only
      {"    x = 1", 5, 3, 2, "", "kept"},  // two lines
      {"    abcdefghijklmnopqrstuvwxyz012345 = 1", 5, 37, 1, "", "abcdefghijklmnopqrstuvwxyz012345"},
      {"    abcdefghijklmnopqrstuvwxyz01234 = 1", 5, 36, 1, "abcdefghijklmnopqrstuvwxyz01234",
       "abcdefghijklmnopqrstuvwxyz01234"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    Select((std::string(c.line) + "\r\n    y = 2").c_str(), {.component = "basMain",
                                                             .startLine = 1,
                                                             .startColumn = c.start,
                                                             .endLine = c.endLine,
                                                             .endColumn = c.end});
    std::string selected = "kept";
    EXPECT_EQ(basGlobal::CurrentWordGet(selected), c.word);
    EXPECT_EQ(selected, c.selected);
  }
}

}  // namespace
