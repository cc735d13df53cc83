// Line numbers: which lines get one, the doubled base, removal, and what a failure leaves behind.
#include "addin/fragments/modNumbering.h"
#include "addin/fragments/fragment_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "addin/commands/basCommands.h"
#include "addin/services/globals.h"
#include "platform/ide/code_module.h"
#include "platform/ide/code_pane.h"
#include "platform/ide/component.h"
#include "platform/ide/components.h"
#include "platform/ide/fixture.h"
#include "platform/ide/project.h"
#include "platform/ide/vbe.h"
#include "platform/vb/faults.h"
#include "platform/vb/text.h"
#include "tests/support/awkward_module.h"
#include "tests/support/support.h"
#include "tests/support/vb6_grammar.h"

namespace {

// Each test puts one module, basMain, into a made-up IDE through the global VBInstance, runs
// modNumbering on the pane's selection and reads the module back. The helpers are static because
// what they reach hangs off VBInstance and not off the fixture.
class Numbering : public tests::Sandbox {
 protected:
  // The add-in's global state is reset before the base class tears the sandbox down, so a module
  // opened by one test does not carry over into the next.
  void TearDown() override {
    basGlobal::FragmentsStateReset();
    tests::Sandbox::TearDown();
  }
  // Lines and columns count from 1. An end line and end column left at 0 leave a bare caret at the
  // start position. A second call within a test replaces the whole IDE, so earlier edits are gone.
  void Open(const std::vector<std::string>& lines, int32_t startLine, int32_t endLine = 0,
            int32_t startColumn = 1, int32_t endColumn = 0) {
    std::string code;
    for (const auto& line : lines) code += line + "\r\n";
    VBInstance = ide::MakeVBE({{ide::vbext_ct_StdModule, "basMain", code}}, {.component = "basMain",
                                                                             .startLine = startLine,
                                                                             .startColumn = startColumn,
                                                                             .endLine = endLine,
                                                                             .endColumn = endColumn});
  }
  // Looked up afresh on each call, so it follows VBInstance after another Open; a pointer kept
  // from before would still show the old module.
  static std::shared_ptr<ide::CodeModule> Module() {
    return VBInstance->ActiveVBProject()->VBComponents()->Item("basMain")->CodeModule();
  }
  static std::vector<std::string> Lines() {
    auto code = Module();
    return vb::Split(code->Lines(1, code->CountOfLines()), "\r\n");
  }
  // In order: start line, start column, end line, end column, as GetSelection fills them by
  // reference.
  static std::vector<int32_t> Selection() {
    int32_t l1, c1, l2, c2;
    VBInstance->ActiveCodePane()->GetSelection(l1, c1, l2, c2);
    return {l1, c1, l2, c2};
  }
  static int32_t Number() {
    int32_t base = 0;
    modNumbering::ReplaceLines(base);
    return base;
  }
};

// The whole module selected: which lines carry a number, and the module given back by removal.
TEST_F(Numbering, NumbersOnlyStatementsInsideProcedureBodiesAndRemovalGivesTheCodeBack) {
  struct Row {
    std::string text;
    bool numbered;
  };
  // The expectations pin some less obvious cases. Assignments to names that begin with Dim, End,
  // Next or With go without a number, as do DoEvents, GoTo, Resume and Exit Sub. A Rem line takes
  // a number where an apostrophe comment does not, and a continued statement takes one on its
  // first line alone.
  const std::vector<Row> rows = {
      {"Option Explicit", false},
      {"Private mlngTotal As Long", false},
      {"Private Enum eSize", false},
      {"    esSmall = 1", false},
      {"End Enum", false},
      {"Private Type tPoint", false},
      {"    X As Long", false},
      {"End Type", false},
      {"", false},
      {"' the module's comment", false},
      {"Private Sub Go()", false},
      {"    x = 1", true},
      {"    Dimension = 1", false},
      {"    EndPoint = 0", false},
      {"    Nextval = 2", false},
      {"    Without = 3", false},
      {"    Rem note", true},
      {"    Debug.Print x", true},
      {"    ' comment", false},
      {"    x = 1 ' comment", true},
      {"    s = \"it's\"", true},
      {"    MsgBox \"a\" & _", true},
      {"        \"b\"", false},
      {"", false},
      {"    y = 2", true},
      {"    If x Then", true},
      {"    ElseIf y Then", false},
      {"    Else", false},
      {"    End If", false},
      {"    DoEvents", false},
      {"    GoTo ErrorHandler", false},
      {"ErrorHandler:", false},
      {"    Resume Next", false},
      {"    z = 3", true},
      {"    Subtotal = 1", true},  // a statement, not a header: no Sub follows as a whole word
      // A number is a label, which VB takes nowhere between a Select Case and its first Case.
      {"    Select Case x", true},
      {"    Rem the first Case follows", false},
      {"    Case 1", false},
      {"        Rem in the Case", true},
      {"    End Select", false},
      {"    x = 2: Select Case x", true},
      {"", false},
      {"    Rem after a colon", false},
      {"    Case 2", false},
      {"    End Select", false},
      {"    Exit Sub", false},
      {"End Sub", false},
      {"' between procedures", false},
      {"Friend Function F() As Long", false},
      {"    F = 1", true},
      {"End Function", false},
      {"Private Static Sub S(ByVal a As Long, _", false},
      {"        ByVal b As Long)", false},
      {"    q = a + b", true},
      {"End Sub", false},
      {"Public Property Get P() As Long", false},
      {"    P = 1", true},
      {"End Property", false},
  };
  std::vector<std::string> lines;
  for (const auto& row : rows) lines.push_back(row.text);
  const int32_t count = static_cast<int32_t>(lines.size());
  // The selection ends at column 4 of the last line rather than at its edge, so the later checks
  // show that both columns survive the rewriting of the lines.
  Open(lines, 1, count, 1, 4);
  tests::ErrorLog log;
  EXPECT_EQ(Number(), 1);
  auto numbered = Lines();
  ASSERT_EQ(numbered.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    // Numbering takes old numbers off first, which leaves an empty line one blank.
    const std::string text = rows[i].text.empty() ? " " : rows[i].text;
    const std::string expected = rows[i].numbered ? std::to_string(i + 2) + "0 " + text : text;
    EXPECT_EQ(numbered[i], expected) << "line " << i + 1;
  }
  EXPECT_EQ(Selection(), (std::vector<int32_t>{1, 1, count, 4}));

  // Removal can give the text back in full here because no jump in the rows names a number; GoTo
  // ErrorHandler names a word label.
  modNumbering::UnReplaceLines();
  auto back = Lines();
  for (size_t i = 0; i < rows.size(); ++i)
    EXPECT_EQ(back[i], rows[i].text.empty() ? " " : rows[i].text) << "line " << i + 1;
  EXPECT_EQ(Selection(), (std::vector<int32_t>{1, 1, count, 4}));
  EXPECT_EQ(log.entries, std::vector<std::string>{});
}

// A module as real projects write them, selected whole to the start of the line after its last (the
// selection a drag to the end makes): numbers only where VB takes
// them (no directive, Type member, declaration, label or later line of a statement gets one), and
// removal gives the module back, an empty line as one blank.
TEST_F(Numbering, AWholeRealModuleAndBack) {
  const std::vector<std::string>& module = tests::AwkwardModule();
  // Module lines counted from 1, tied to the text of AwkwardModule: a line added or taken out
  // there shifts the entries after it.
  const std::vector<int32_t> numbered = {30, 33, 35, 37, 40, 42, 44, 46, 50, 54, 57};
  // One past the last line, with column 1, so numbering has to cope with an end line that the
  // module does not hold and still put the selection back there.
  const int32_t end = static_cast<int32_t>(module.size()) + 1;
  Open(module, 1, end, 1, 1);
  tests::ErrorLog log;
  EXPECT_EQ(Number(), 1);
  std::vector<std::string> expected;
  for (size_t i = 0; i < module.size(); ++i) {
    const int32_t line = static_cast<int32_t>(i) + 1;
    const std::string text = module[i].empty() ? " " : module[i];
    const bool takes = std::find(numbered.begin(), numbered.end(), line) != numbered.end();
    expected.push_back(takes ? std::to_string(line + 1) + "0 " + text : text);
  }
  EXPECT_EQ(Lines(), expected);
  EXPECT_TRUE(tests::ParsesAsVb(vb::Join(Lines(), "\r\n")));
  EXPECT_EQ(Selection(), (std::vector<int32_t>{1, 1, end, 1}));
  modNumbering::UnReplaceLines();
  std::vector<std::string> back = module;
  for (auto& line : back)
    if (line.empty()) line = " ";
  EXPECT_EQ(Lines(), back);
  EXPECT_EQ(log.entries, std::vector<std::string>{});
}

// Several tests address these lines by position: 7 to 9 are the three assignments they select or
// put the caret on. A line added above them changes the expected numbers as well as the indexes.
const std::vector<std::string> kPlain = {"Option Explicit",
                                         "",
                                         "Private Sub Form_Load()",
                                         "    Dim x As Long",
                                         "    x = 0",
                                         "    ' three plain statements",
                                         "    x = 1",
                                         "    x = 2",
                                         "    x = 3",
                                         "End Sub"};

TEST_F(Numbering, TheBaseIsTheFirstLineAddedToEachLineAndAddingTwiceChangesNothing) {
  Open(kPlain, 7, 9, 5, 10);
  EXPECT_EQ(Number(), 7);
  const std::vector<std::string> once = Lines();
  EXPECT_EQ(std::vector<std::string>(once.begin() + 6, once.begin() + 9),
            (std::vector<std::string>{"140     x = 1", "150     x = 2", "160     x = 3"}));
  Number();
  EXPECT_EQ(Lines(), once);
  EXPECT_EQ(Selection(), (std::vector<int32_t>{7, 5, 9, 10}));
  // A base given by the caller is kept.
  int32_t base = 100;
  modNumbering::ReplaceLines(base);
  EXPECT_EQ(base, 100);
  EXPECT_EQ(Lines()[6], "1070     x = 1");
}

TEST_F(Numbering, ACaretWithoutSelectionTakesItsLineOnly) {
  Open(kPlain, 8, 0, 7);
  Number();
  auto lines = Lines();
  EXPECT_EQ(lines[6], "    x = 1");
  EXPECT_EQ(lines[7], "160     x = 2");
  EXPECT_EQ(lines[8], "    x = 3");
  modNumbering::UnReplaceLines();
  EXPECT_EQ(Lines()[7], "    x = 2");
  EXPECT_EQ(Selection(), (std::vector<int32_t>{8, 7, 8, 7}));
}

// A selection that starts inside a body or inside a statement knows where it is from the lines above.
TEST_F(Numbering, ASelectionStartingInsideABodyOrAStatement) {
  const std::vector<std::string> code = {
      "Sub Go()", "    x = 1 + _",     "        2",   "    y = 2", "End Sub",
      "",         "Dim mlngA As Long", "Sub Other()", "    z = 3", "End Sub"};
  Open(code, 3, 4);
  Number();
  EXPECT_EQ(Lines()[2], "        2");
  EXPECT_EQ(Lines()[3], "70     y = 2");
  Open(code, 5, 7);  // from the end of one procedure into the declarations between two
  Number();
  EXPECT_EQ(Lines()[4], "End Sub");
  EXPECT_EQ(Lines()[6], "Dim mlngA As Long");
}

TEST_F(Numbering, RemovalTakesDigitsThenOneColonThenOneBlank) {
  // The colon and the blank go only after digits: ":x" keeps its colon, and "140  x = 1" keeps the
  // second of its two blanks. Digits further along, as in "x = 10", stay.
  const std::vector<std::pair<std::string, std::string>> cases = {{"140 x = 1", "x = 1"},
                                                                  {"140: x = 1", "x = 1"},
                                                                  {"140  x = 1", " x = 1"},
                                                                  {"100:", ""},
                                                                  {"", ""},
                                                                  {"x = 10", "x = 10"},
                                                                  {":x", ":x"},
                                                                  {"7 ", ""}};
  for (const auto& [line, expected] : cases)
    EXPECT_EQ(modNumbering::GetLineWithoutNumber(line), expected) << line;
  // GetLineWithoutNumber returns an empty string for "100:", but in the module that line, like the
  // one already empty, ends up as one blank.
  Open({"Sub Go()", "140 x = 1", "100:", "", "    x = 10", "End Sub"}, 2, 5);
  modNumbering::UnReplaceLines();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Sub Go()", "x = 1", " ", " ", "    x = 10", "End Sub"}));
}

TEST_F(Numbering, AnOverflowIsReportedAndLeavesTheLinesAlreadyNumbered) {
  Open(kPlain, 7, 9, 5, 5);
  tests::ErrorLog log;
  int32_t base = INT32_MAX - 7;
  modNumbering::ReplaceLines(base);
  // An ASSERT, since the lines below index the first report and must not run on an empty list.
  ASSERT_EQ(log.reports.size(), 1u);
  EXPECT_EQ(log.reports[0].number, 6);
  EXPECT_EQ(log.reports[0].source, "modNumbering.ReplaceLines");
  auto lines = Lines();
  EXPECT_EQ(lines[6], "21474836470     x = 1");
  EXPECT_EQ(lines[7], "    x = 2");
}

// Removal and numbering write each line once: the first write failing stops both.
TEST_F(Numbering, AFailedWriteStopsTheNumbering) {
  Open({"Sub Go()", "140 x = 1", "    y = 2", "End Sub"}, 2, 3);
  vb::InjectFault("ide.CodeModule.ReplaceLine", 5, {}, 1);
  tests::ErrorLog log;
  Number();
  EXPECT_EQ(log.entries, std::vector<std::string>{"5 modNumbering.ReplaceLines"});
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Sub Go()", "140 x = 1", "    y = 2", "End Sub"}));
}

// A number a jump names stays on removal, and when Add gives its line a new one, the jumps of the
// procedure follow it: GoTo, GoSub, Resume, On Error GoTo, On ... GoTo and GoSub, and the Then and
// Else of a one-line If. Another procedure's jumps are its own.
TEST_F(Numbering, JumpsKeepTheNumbersTheyName) {
  // Both 100 and 200 are named by jumps in Go. The GoTo 100 inside the string and the one in the
  // comment are plain text and must not change, and Other uses 100 for a label of its own.
  const std::vector<std::string> code = {"Sub Go()",                           // 1
                                         "    On Error GoTo 100",              // 2
                                         "    x = 1",                          // 3
                                         "    If x Then GoTo 100 Else 200",    // 4
                                         "    On x GoTo 100, 200 ' GoTo 100",  // 5
                                         "100 y = \"GoTo 100\"",               // 6
                                         "    GoSub 200",                      // 7
                                         "    Resume 100",                     // 8
                                         "200:",                               // 9
                                         "    Exit Sub",                       // 10
                                         "End Sub",                            // 11
                                         "Sub Other()",                        // 12
                                         "    GoTo 100",                       // 13
                                         "100 z = 1",                          // 14
                                         "End Sub"};                           // 15
  Open(code, 1, 11);
  // The module parses, but for line 5: the grammar knows no On ... GoTo.
  auto Parses = [&] {
    std::vector<std::string> lines = Lines();
    lines.erase(lines.begin() + 4);
    return tests::ParsesAsVb(vb::Join(lines, "\r\n"));
  };
  tests::ErrorLog log;
  EXPECT_EQ(Number(), 1);
  const std::vector<std::string> numbered = {"Sub Go()",
                                             "30     On Error GoTo 70",
                                             "40     x = 1",
                                             "50     If x Then GoTo 70 Else 100",
                                             "60     On x GoTo 70, 100 ' GoTo 100",
                                             "70 y = \"GoTo 100\"",
                                             "    GoSub 100",
                                             "    Resume 70",
                                             "100:",
                                             "    Exit Sub",
                                             "End Sub",
                                             "Sub Other()",
                                             "    GoTo 100",
                                             "100 z = 1",
                                             "End Sub"};
  EXPECT_EQ(Lines(), numbered);
  EXPECT_TRUE(Parses());
  Number();
  EXPECT_EQ(Lines(), numbered);
  modNumbering::UnReplaceLines();
  std::vector<std::string> removed = numbered;
  for (const int32_t line : {2, 3, 4, 5}) removed[line - 1] = numbered[line - 1].substr(3);
  EXPECT_EQ(Lines(), removed);
  EXPECT_TRUE(Parses());
  EXPECT_EQ(log.entries, std::vector<std::string>{});
}

// The menu's way in: nothing without a code pane, the numbers with one.
TEST_F(Numbering, TheCommandNeedsACodePane) {
  // Registration comes first because the test goes through basCommands and does not call
  // modNumbering directly.
  modNumbering::Register();
  // No pane options are passed, so this IDE has a module but no active code pane, and the command
  // must return without reporting an error.
  VBInstance = ide::MakeVBE({{ide::vbext_ct_StdModule, "basMain", "Sub Go()\r\n    x = 1\r\nEnd Sub\r\n"}});
  tests::ErrorLog log;
  basCommands::LineNumbers(0);
  EXPECT_EQ(log.entries, std::vector<std::string>{});
  Open({"Sub Go()", "    x = 1", "End Sub"}, 2);
  basCommands::LineNumbers(0);
  EXPECT_EQ(Lines()[1], "40     x = 1");
  basCommands::LineNumbers(1);
  EXPECT_EQ(Lines()[1], "    x = 1");
  EXPECT_EQ(log.entries, std::vector<std::string>{});
}

}  // namespace
