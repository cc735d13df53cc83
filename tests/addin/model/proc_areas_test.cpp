/*
 * Checks how the text of a VB procedure is divided: where its declarations lie and which line
 * leaves it. The table tests join a list of lines into one text, pass it to ProcDeclAreaGet or
 * ProcExitLineGet and compare the line numbers that come back, counted from 1. The first function
 * answers through reference arguments, the second through its return value, and it also trims the
 * text it is given.
 */
#include "addin/model/proc_areas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/vb/text.h"
#include "tests/support/support.h"

namespace basGlobal {
namespace {

// Element i of the list becomes line i + 1 of the text, and no line break follows the last one.
std::string Code(const std::vector<std::string>& lines) {
  return vb::Join(lines, vb::vbCrLf);
}

TEST(ProcDeclAreaGet, AreaOfAProcedureText) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    bool with_on_error;
    // An empty area has end = start - 1, so start still tells where a first declaration would go:
    // a header over two lines with no body gives start 3, end 2.
    int32_t start, end, header_count;
  } cases[] = {
      {"On Error only, flag set",
       {"Sub A()", "    On Error GoTo Err_Handler", "    x = 1", "End Sub"},
       true,
       2,
       2,
       1},
      {"On Error only, flag clear",
       {"Sub A()", "    On Error GoTo Err_Handler", "    x = 1", "End Sub"},
       false,
       2,
       1,
       1},
      {"declarations around On Error",
       {"Sub A()", "    Dim a", "", "    On Error GoTo E", "    Dim b", "    x = 1", "End Sub"},
       false,
       2,
       5,
       1},
      {"On Error closes the area when flagged",
       {"Sub A()", "    Dim a", "", "    On Error GoTo E", "    x = 1", "End Sub"},
       true,
       2,
       4,
       1},
      {"same without the flag",
       {"Sub A()", "    Dim a", "", "    On Error GoTo E", "    x = 1", "End Sub"},
       false,
       2,
       2,
       1},
      {"header over three lines",
       {"Public Function Total(ByVal a As Long, _", "        ByVal b As Long, _",
        "        ByVal c As Long) As Long", "    Dim s As Long", "    Total = s", "End Function"},
       false,
       4,
       4,
       3},
      {"comments, continued Dim, trailing blank",
       {"Sub A()", "    ' does x", "", "    Dim a As Long", "    Static b _", "        As Long", "",
        "    x = 1", "End Sub"},
       false,
       4,
       6,
       1},
      {"Rem ends the leading comments", {"Sub A()", "    Rem note", "    Dim a", "End Sub"}, false, 2, 1, 1},
      {"no declarations", {"Sub A()", "    x = 1", "End Sub"}, true, 2, 1, 1},
      {"comments and nothing declared: a declaration goes right below them",
       {"Sub A()", "    ' does x", "", "    x = 1", "End Sub"},
       true,
       3,
       2,
       1},
      {"keywords in any case",
       {"Sub A()", "    DIM a", "    const K = 1", "    on error resume next", "End Sub"},
       true,
       2,
       4,
       1},
      {"Dimension is no declaration", {"Sub A()", "    Dimension = 1", "End Sub"}, false, 2, 1, 1},
      {"a name ending in _ continues nothing",
       {"Sub A()", "    Dim b_", "As Long", "    ReDim a(3)", "End Sub"},
       false,
       2,
       2,
       1},
      {"a continued On Error",
       {"Sub A()", "    On Error _", "        GoTo E", "    x = 1", "End Sub"},
       true,
       2,
       3,
       1},
      {"a header over two lines and no body: code goes below all of it",
       {"Private _", "  Sub Broken(ByVal n As Long)", "End Sub"},
       true,
       3,
       2,
       2},
  };
  for (const auto& c : cases) {
    tests::ErrorLog log;
    std::string text = Code(c.lines);
    // No case expects -1, so an output that the call leaves unset fails its check.
    int32_t start = -1, end = -1, header_count = -1;
    ProcDeclAreaGet(start, end, 0, header_count, c.with_on_error, text);
    EXPECT_EQ(start, c.start) << c.what;
    EXPECT_EQ(end, c.end) << c.what;
    EXPECT_EQ(header_count, c.header_count) << c.what;
    EXPECT_TRUE(log.entries.empty()) << c.what;
  }
}

// A procedure typed without its End line, or cut short: its area runs to its last line, and no error
// is reported.
TEST(ProcDeclAreaGet, AProcedureWithoutItsEndLine) {
  // Here start may lie one past the last line: Sub A() alone gives start 2 in a text of one line,
  // so a caller must not assume that the line at start exists.
  struct Case {
    std::vector<std::string> lines;
    int32_t start, end, header_count;
  } cases[] = {
      {{"Sub A()", "    Dim a"}, 2, 2, 1},
      {{"Sub A()", "    Dim a", "    x = 1"}, 2, 2, 1},
      {{"Sub A()"}, 2, 1, 1},
      {{"Sub A(a, _", "  b)"}, 3, 2, 2},
  };
  for (const auto& c : cases) {
    tests::ErrorLog log;
    std::string text = Code(c.lines);
    int32_t start = -1, end = -1, header_count = -1;
    ProcDeclAreaGet(start, end, 0, header_count, false, text);
    EXPECT_EQ(start, c.start) << text;
    EXPECT_EQ(end, c.end) << text;
    EXPECT_EQ(header_count, c.header_count) << text;
    // Comparing with an empty list, instead of testing empty(), makes a failure print the logged
    // entries.
    EXPECT_EQ(log.entries, std::vector<std::string>{}) << text;
  }
}

// Where no Exit statement counts, the result is the End line. The first line is not searched, so
// an Exit Sub there gives 2, the line of End Sub.
TEST(ProcExitLineGet, ExitStatementOfAProcedureText) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    bool check_if;
    int32_t line;
  } cases[] = {
      {"single-line If, checked", {"Sub A()", "    If x Then Exit Sub", "    y = 1", "End Sub"}, true, 4},
      {"single-line If, not checked",
       {"Sub A()", "    If x Then Exit Sub", "    y = 1", "End Sub"},
       false,
       2},
      {"comments in front, and a Rem inside a word that is none",
       {"Sub A()", "    ' Exit Sub", "    x = 1 ' Exit Sub", "DoRemove: Exit Sub", "End Sub"},
       false,
       4},
      {"in a literal or a Rem comment",
       {"Sub A()", "    MsgBox \"Exit Sub\"", "    Rem Exit Sub", "End Sub"},
       false,
       4},
      {"exit section",
       {"Sub A()", "    On Error GoTo E", "    x = 1", "    Exit Sub", "E:", "    y = 2", "End Sub"},
       true,
       4},
      {"inside an If block",
       {"Sub A()", "    If x Then", "        Exit Sub", "    End If", "    y = 1", "End Sub"},
       true,
       6},
      {"inside an If block, not checked",
       {"Sub A()", "    If x Then", "        Exit Sub", "    End If", "    y = 1", "End Sub"},
       false,
       3},
      {"after a closed If block",
       {"Sub A()", "    If x Then ' why", "        y = 1", "    End If", "    exit sub", "E:", "End Sub"},
       true,
       5},
      {"inside an outer block",
       {"Sub A()", "    If a Then", "        If b Then c", "        Exit Sub", "    End If", "End Sub"},
       true,
       6},
      {"on the first line", {"Exit Sub", "End Sub"}, false, 2},
      {"another kind", {"Function F()", "    Exit Function", "End Function"}, false, 2},
      {"the end of a continued one-line If",
       {"Sub A()", "    If x Then _", "        Exit Sub", "    y = 1", "End Sub"},
       true,
       5},
      {"inside a block If whose condition goes on over two lines",
       {"Sub A()", "    If a And _", "       b Then", "        Exit Sub", "    End If", "End Sub"},
       true,
       6},
      {"words of a header broken over two lines",
       {"Private _", "  Sub Broken(BExit Sub)", "    y = 1", "End Sub"},
       false,
       4},
      {"after a Case and a colon: the line, to be split before the Exit",
       {"Sub A()", "    Select Case a", "    Case 1: Exit Sub", "    End Select", "    y = 1", "End Sub"},
       true,
       3},
      {"after a statement and a colon", {"Sub A()", "    y = 1: Exit Sub", "End Sub"}, true, 2},
      {"in a one-line If after a colon: it runs on its condition",
       {"Sub A()", "    y = 1: If x Then Exit Sub", "    y = 2", "End Sub"},
       true,
       4},
      {"after a one-line If's colon, its own still",
       {"Sub A()", "    If x Then: Exit Sub", "    y = 2", "End Sub"},
       true,
       4},
  };
  for (const auto& c : cases) {
    std::string text = Code(c.lines);
    // The last line of each case must be an End line without indentation: cutting the four
    // characters of "End " leaves the kind whose Exit is looked for.
    const std::string kind = c.lines.back().substr(4);
    EXPECT_EQ(ProcExitLineGet(0, 0, kind, text, c.check_if), c.line) << c.what;
  }
}

TEST(ProcExitLineGet, TextLosesItsOuterLineBreaks) {
  std::string text = "\r\n\r\nSub A()\r\n    Exit Sub\r\n    x = 1\r\nEnd Sub\r\n";
  EXPECT_EQ(ProcExitLineGet(0, 0, "Sub", text, false), 2);
  EXPECT_EQ(text, "Sub A()\r\n    Exit Sub\r\n    x = 1\r\nEnd Sub");
}

}  // namespace
}  // namespace basGlobal
