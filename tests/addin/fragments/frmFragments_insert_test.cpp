// Where Insert puts a fragment: as whole lines outside a procedure, spread over the procedure inside
// one, with the caret where "<cursor>" stood.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "addin/fragments/frmFragments.h"
#include "platform/ide/component.h"
#include "platform/ide/components.h"
#include "platform/ide/project.h"
#include "tests/addin/fragments/builder_fixture.h"
#include "tests/support/vb6_grammar.h"

namespace fragments_test {
namespace {

const std::vector<std::string> kModule = {
    "Option Explicit",                          // 1
    "",                                         // 2
    "Private mlngTotal As Long",                // 3
    "        ",                                 // 4
    "Public Sub Work(ByVal lngCount As Long)",  // 5
    "    Dim strName As String",                // 6
    "",                                         // 7
    "    strName = \"x\"",                      // 8
    "",                                         // 9
    "End Sub",                                  // 10
};

// One case: the fragment, the caret before the insertion, the whole module expected afterwards and
// the selection expected then. Lines and columns count from 1.
struct Placement {
  const char* name;
  std::string fragment;
  int32_t line, column;
  std::vector<std::string> code;
  // Start line, start column, end line, end column. A plain caret repeats its pair, as in {4, 5,
  // 4, 5}.
  std::vector<int32_t> caret;
};

// Each case goes through the builder itself: a fragment file in the library, a module with its
// caret set, then OK. Comparing the whole module instead of the inserted lines also catches lines
// that were lost, doubled or moved elsewhere.
class Insertion : public BuilderTest {
 protected:
  // Runs one case from a fresh module, so cases in a loop don't build on each other. The lines are
  // used for basWork only; another module is left empty, whatever is passed.
  void Run(const Placement& p, const std::string& module = "basWork",
           const std::vector<std::string>& lines = kModule) {
    SCOPED_TRACE(p.name);
    Fragment("Case.bas", p.fragment);
    auto code = Component(module)->CodeModule();
    if (code->CountOfLines()) code->DeleteLines(1, code->CountOfLines());
    if (module == "basWork") code->InsertLines(1, vb::Join(lines, "\r\n"));
    Caret(module, p.line, p.column);
    // The log is in place before the builder opens, so an error while the fragment is loaded fails
    // the case too, not just one from OK.
    tests::ErrorLog log;
    auto& form = Open({}, Lib("Case.bas"));
    form.cmdOK_Click();
    // A successful insertion closes the builder by itself; a form still loaded means OK gave up.
    EXPECT_FALSE(form.Loaded());
    EXPECT_EQ(Code(module), vb::Join(p.code, "\r\n"));
    EXPECT_EQ(Selection(), p.caret);
    EXPECT_EQ(log.entries, std::vector<std::string>{});
  }
  // The modules are added after the base SetUp, which has to prepare the sample project first.
  void SetUp() override {
    BuilderTest::SetUp();
    for (const char* name : {"basWork", "basEmpty"})
      Sample()->VBComponents()->Add(ide::vbext_ct_StdModule)->SetName(name);
  }
};

TEST_F(Insertion, FragmentsGoWhereTheCaretIs) {
  const Placement cases[] = {
      {"one line outside a procedure: a line of its own above, not indented",
       "Const X = 1\r\n",
       3,
       5,
       {"Option Explicit", "", "Const X = 1", "Private mlngTotal As Long", "        ",
        "Public Sub Work(ByVal lngCount As Long)", "    Dim strName As String", "", "    strName = \"x\"", "",
        "End Sub"},
       {4, 5, 4, 5}},
      {"one line inside: into the caret line at the caret",
       "' note<cursor>",
       8,
       18,
       {"Option Explicit", "", "Private mlngTotal As Long", "        ",
        "Public Sub Work(ByVal lngCount As Long)", "    Dim strName As String", "",
        "    strName = \"x\" ' note ", "", "End Sub"},
       {8, 25, 8, 25}},
      {"several lines on an empty line outside: in its place",
       "Private a As Long\r\nPrivate b<cursor> As Long\r\n",
       2,
       1,
       {"Option Explicit", "    Private a As Long", "    Private b As Long", "Private mlngTotal As Long",
        "        ", "Public Sub Work(ByVal lngCount As Long)", "    Dim strName As String", "",
        "    strName = \"x\"", "", "End Sub"},
       {3, 14, 3, 14}},
      {"several lines on a line of blanks outside: above it, at the caret's column",
       "a = 1\r\nb = 2\r\n",
       4,
       9,
       {"Option Explicit", "", "Private mlngTotal As Long", "        a = 1", "        b = 2", "        ",
        "Public Sub Work(ByVal lngCount As Long)", "    Dim strName As String", "", "    strName = \"x\"", "",
        "End Sub"},
       {6, 9, 6, 9}},
      {"several lines inside: below the caret line, at its indentation",
       "If strName = \"\" Then\r\n    <cursor>\r\nEnd If\r\n",
       8,
       5,
       {"Option Explicit", "", "Private mlngTotal As Long", "        ",
        "Public Sub Work(ByVal lngCount As Long)", "    Dim strName As String", "", "    strName = \"x\"",
        "    If strName = \"\" Then", "        ", "    End If", "", "End Sub"},
       {10, 9, 10, 9}},
      {"outside, open fields and markers go in as text",
       "x = {LONG:lngA}\r\n<end_of_top><cursor>\r\n",
       2,
       1,
       {"Option Explicit", "    x = {LONG:lngA}", "    <end_of_top>", "Private mlngTotal As Long", "        ",
        "Public Sub Work(ByVal lngCount As Long)", "    Dim strName As String", "", "    strName = \"x\"", "",
        "End Sub"},
       {3, 17, 3, 17}},
      {"inside, open fields are declared: a default makes a constant",
       "For {LONG:lngIndex} = 1 To {LONG:lngLast=10}\r\n    <cursor>\r\nNext {LONG:lngIndex}\r\n",
       9,
       5,
       {"Option Explicit", "", "Private mlngTotal As Long", "        ",
        "Public Sub Work(ByVal lngCount As Long)", "    Const lngLast As Long = 10",
        "    Dim strName As String", "    Dim lngIndex As Long", "", "    strName = \"x\"",
        "    For lngIndex = 1 To lngLast", "        ", "    Next lngIndex", "End Sub"},
       {12, 9, 12, 9}},
      {"inside, an unclosed brace ends the fields; the text goes in as the preview shows it",
       "y = {LONG:lngB\r\nz = \"{\"<cursor>\r\n",
       9,
       5,
       {"Option Explicit", "", "Private mlngTotal As Long", "        ",
        "Public Sub Work(ByVal lngCount As Long)", "    Dim strName As String", "", "    strName = \"x\"",
        "    y = {Long:lngB", "    z = \"{\"", "End Sub"},
       {10, 12, 10, 12}},
      {"two markers: both go, the caret on the first",
       "x<cursor>y<cursor>\r\nz\r\n",
       2,
       1,
       {"Option Explicit", "    xy", "    z", "Private mlngTotal As Long", "        ",
        "Public Sub Work(ByVal lngCount As Long)", "    Dim strName As String", "", "    strName = \"x\"", "",
        "End Sub"},
       {2, 6, 2, 6}},
  };
  for (const auto& c : cases) Run(c);
}

// With the caret on the header, in the comments below it or among the declarations, the fragment
// goes just below the declarations, its own among them: code above them would use names not yet
// declared, which VB refuses.
TEST_F(Insertion, AboveTheEndOfTheDeclarationsAFragmentGoesBelowThem) {
  const std::vector<std::string> module = {
      "Option Explicit",                          // 1
      "",                                         // 2
      "Public Sub Work(ByVal lngCount As Long)",  // 3
      "    ' Works the items",                    // 4
      "    ' twice",                              // 5
      "    Dim strName As String",                // 6
      "",                                         // 7
      "    strName = \"x\"",                      // 8
      "End Sub",                                  // 9
  };
  auto with = [&](std::vector<std::string> below) {
    std::vector<std::string> lines(module.begin(), module.begin() + 6);
    lines.insert(lines.end(), below.begin(), below.end());
    lines.insert(lines.end(), module.begin() + 6, module.end());
    return lines;
  };
  const std::string loop =
      "For {LONG:lngIndex} = 1 To {LONG:lngLast=10}\r\n    <cursor>\r\nNext {LONG:lngIndex}\r\n";
  std::vector<std::string> looped =
      with({"    Dim lngIndex As Long", "    For lngIndex = 1 To lngLast", "        ", "    Next lngIndex"});
  looped.insert(looped.begin() + 5, "    Const lngLast As Long = 10");
  const std::string oneLine = "Debug.Print {LONG:lngStep}<cursor>";
  const std::vector<std::string> printed = with({"    Dim lngStep As Long", "    Debug.Print lngStep"});
  const std::string topped = "Debug.Print \"start\"<end_of_top>\r\nDebug.Print {LONG:lngStep}<cursor>\r\n";
  const std::vector<std::string> toppedLines =
      with({"    Dim lngStep As Long", "    Debug.Print \"start\"", "    Debug.Print lngStep"});
  const Placement cases[] = {
      {"several lines, the caret on the header", loop, 3, 5, looped, {10, 9, 10, 9}},
      {"several lines, the caret in the comments", loop, 4, 9, looped, {10, 9, 10, 9}},
      {"several lines, the caret on a declaration", loop, 6, 5, looped, {10, 9, 10, 9}},
      {"one line, the caret on the header: a line of its own", oneLine, 3, 12, printed, {8, 24, 8, 24}},
      {"a top part first, the rest below it", topped, 5, 5, toppedLines, {9, 24, 9, 24}},
      {"below the declarations a blank line takes it, as always",
       oneLine,
       7,
       5,
       {"Option Explicit", "", "Public Sub Work(ByVal lngCount As Long)", "    ' Works the items",
        "    ' twice", "    Dim strName As String", "    Dim lngStep As Long", "    Debug.Print lngStep",
        "    strName = \"x\"", "End Sub"},
       {8, 24, 8, 24}},
  };
  for (const auto& c : cases) Run(c, "basWork", module);
}

// VB takes no statement between a Select Case and its first Case, where blank, comment and directive
// lines may stand: a fragment from there, or from the Select Case line, goes below the first Case
// outside the #If (the Case Else, which every build compiles); from inside the branch of THEMED, below
// its Case.
TEST_F(Insertion, NothingGoesBetweenSelectCaseAndItsFirstCase) {
  const std::vector<std::string> module = {
      "Option Explicit",                          // 1
      "",                                         // 2
      "Public Sub Work(ByVal lngCount As Long)",  // 3
      "    Select Case lngCount",                 // 4
      "",                                         // 5
      "#If THEMED Then",                          // 6
      "    ' the first Case follows",             // 7
      "    Case 1",                               // 8
      "        lngCount = 2",                     // 9
      "#End If",                                  // 10
      "    Case Else",                            // 11
      "    End Select",                           // 12
      "End Sub",                                  // 13
  };
  // Gives the module with the lines put in so that the first becomes line at, counted from 1:
  // below(12, ...) places them right under Case Else.
  auto below = [&](int32_t at, std::vector<std::string> lines) {
    std::vector<std::string> code = module;
    code.insert(code.begin() + (at - 1), lines.begin(), lines.end());
    return code;
  };
  const std::string block = "If lngCount Then\r\n    <cursor>\r\nEnd If\r\n";
  // The block as it looks at an indentation of four. The marker had four blanks of its own before
  // it, so the caret's line holds eight and the caret is at column 9.
  const std::vector<std::string> written = {"    If lngCount Then", "        ", "    End If"};
  const Placement cases[] = {
      {"one line on the blank line",
       "Debug.Print lngCount<cursor>",
       5,
       5,
       below(12, {"    Debug.Print lngCount"}),
       {12, 25, 12, 25}},
      {"one line on the #If",
       "Debug.Print lngCount<cursor>",
       6,
       1,
       below(12, {"    Debug.Print lngCount"}),
       {12, 25, 12, 25}},
      {"several lines on the Select Case line", block, 4, 5, below(12, written), {13, 9, 13, 9}},
      {"several lines on the comment", block, 7, 5, below(9, written), {10, 9, 10, 9}},
      {"several lines on the #End If: below the Case Else, the first Case without THEMED, as deep as the "
       "body above",
       block,
       10,
       1,
       below(12, {"        If lngCount Then", "            ", "        End If"}),
       {13, 13, 13, 13}},
  };
  for (const auto& c : cases) {
    Run(c, "basWork", module);
    // The expected text is written by hand, so the result is also parsed: a wrong expectation that
    // matches wrong code would still fail here.
    EXPECT_TRUE(tests::ParsesAsVb(Code("basWork")));
  }
  // A statement before the Select Case on its line opens the gap all the same.
  std::vector<std::string> colon = module;
  colon[3] = "    lngCount = 0: Select Case lngCount";
  colon.erase(colon.begin() + 5, colon.begin() + 10);  // no #If: "Case Else" is line 6
  auto belowElse = [&](std::vector<std::string> lines) {
    std::vector<std::string> code = colon;
    code.insert(code.begin() + 6, lines.begin(), lines.end());
    return code;
  };
  // Column 39 is the end of the Select Case line, yet the block is expected at four blanks: the
  // indentation comes from the line and not from the caret's column. The second case shows the
  // same from column 1.
  const Placement after[] = {
      {"several lines on a Select Case line after a colon", block, 4, 39, belowElse(written), {8, 9, 8, 9}},
      {"one line on the blank line below it",
       "Debug.Print lngCount<cursor>",
       5,
       1,
       belowElse({"    Debug.Print lngCount"}),
       {7, 25, 7, 25}},
  };
  for (const auto& c : after) {
    Run(c, "basWork", colon);
    EXPECT_TRUE(tests::ParsesAsVb(Code("basWork")));
  }
}

// A fragment's bottom part goes above the exit line Add Error Handling's goes above: an Exit after a
// Case and a colon, or after another statement, is split off its line first, so the Case keeps its
// place and the statement before it still runs. Written over several lines, nothing goes in.
TEST_F(Insertion, TheBottomPartSplitsAnExitAfterAColon) {
  // The caret on the blank line 4, where the fragment's middle goes.
  auto work = [](std::vector<std::string> body) {
    std::vector<std::string> code = {"Option Explicit", "", "Public Sub Work(ByVal lngCount As Long)", ""};
    code.insert(code.end(), body.begin(), body.end());
    code.push_back("End Sub");
    return code;
  };
  // The middle takes the blank line (with the blanks of the line after it), the bottom is indented as
  // the caret.
  auto written = [&](std::vector<std::string> body) {
    std::vector<std::string> code = work(std::move(body));
    code[3] = "    Debug.Print \"in\"";
    code.insert(code.begin() + 4, "    ");
    return code;
  };
  // The marker line parts the fragment in two: "in" goes to the caret and "out" above the exit.
  // The marker itself leaves no line behind.
  const std::string fragment = "Debug.Print \"in\"<cursor>\r\n<begin_of_bottom>\r\nDebug.Print \"out\"\r\n";
  // Both lists hold only the procedure's body, before and after, as work and written add the lines
  // around it. An Exit split off a Case goes one level deeper than the Case; one split off another
  // statement keeps that statement's indentation.
  struct Shape {
    const char* name;
    std::vector<std::string> body, written;
  } shapes[] = {
      {"the first Case",
       {"    Select Case lngCount", "    Case 1: Exit Sub", "    Case 2", "        lngCount = 3",
        "    End Select"},
       {"    Select Case lngCount", "    Case 1", "    Debug.Print \"out\"", "        Exit Sub", "    Case 2",
        "        lngCount = 3", "    End Select"}},
      {"a later Case",
       {"    Select Case lngCount", "    Case 1", "        lngCount = 3", "    Case 2: Exit Sub",
        "    End Select"},
       {"    Select Case lngCount", "    Case 1", "        lngCount = 3", "    Case 2",
        "    Debug.Print \"out\"", "        Exit Sub", "    End Select"}},
      {"the body's last line",
       {"    lngCount = 1", "    Debug.Print lngCount: Exit Sub"},
       {"    lngCount = 1", "    Debug.Print lngCount", "    Debug.Print \"out\"", "    Exit Sub"}},
  };
  for (const Shape& shape : shapes) {
    Run({shape.name, fragment, 4, 1, written(shape.written), {4, 21, 4, 21}}, "basWork", work(shape.body));
    EXPECT_TRUE(tests::ParsesAsVb(Code("basWork")));
  }
  // Written over two lines, the statement holding the Exit is not split: nothing is written, and the
  // developer told.
  const std::vector<std::string> continued =
      work({"    Debug.Print lngCount, _", "        lngCount: Exit Sub", "    lngCount = 2"});
  // Run expects the builder to close and the caret to move, which does not fit a refused
  // insertion, so its steps are written out here.
  Fragment("Case.bas", fragment);
  auto code = Component("basWork")->CodeModule();
  code->DeleteLines(1, code->CountOfLines());
  code->InsertLines(1, vb::Join(continued, "\r\n"));
  Caret("basWork", 4, 1);
  // The answer is queued before OK is pressed, because the message box holds up the click until it
  // is answered.
  user->Answer(ui::vbOK);
  auto& form = Open({}, Lib("Case.bas"));
  form.cmdOK_Click();
  ui::Unload(form);
  // The middle part could have gone in on its own, but it must not: the module stays as it was,
  // with no half of the fragment written.
  EXPECT_EQ(Code("basWork"), vb::Join(continued, "\r\n"));
  ASSERT_EQ(user->boxes.size(), 1u);
  EXPECT_EQ(
      user->boxes[0].prompt,
      "The exit section of Work goes above its Exit Sub, which follows a colon on a statement written over "
      "several lines: nothing was written.");
}

TEST_F(Insertion, AnEmptyModuleGetsALineForTheFragment) {
  // The fragment's last line end adds no empty third line. The text is indented by four even in an
  // empty module, so the caret behind "a = 1" is at column 10.
  Run({"empty module", "a = 1<cursor>\r\nb = 2\r\n", 1, 1, {"    a = 1", "    b = 2"}, {1, 10, 1, 10}},
      "basEmpty");
}

TEST_F(Insertion, AFragmentWhoseIncludeFailsCannotBeInserted) {
  // The file includes itself, so expanding it would never finish unless the loop is noticed.
  WriteRaw("addin/self.txt", "again {INCLUDE self.txt}\r\n");
  WriteRaw("outside.txt", "secret\r\n");
  // The report is the expected number, source and description as one string, in the form the check
  // below puts together.
  struct Case {
    const char* include;
    const char* report;
  } cases[] = {
      {"self.txt", "28 basGlobal.Substitute: Include loops back to: self.txt"},
      {"..\\..\\outside.txt",
       "75 basGlobal.Substitute: Include outside the add-in's folder: ..\\..\\outside.txt"},
      {"missing.txt", "53 basGlobal.Substitute: Include not found: missing.txt"},
  };
  // The module is filled once for all the cases, since none of them may change it; the comparison
  // at the end of each pass holds them to that.
  auto code = Component("basWork")->CodeModule();
  code->InsertLines(1, vb::Join(kModule, "\r\n"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.include);
    // A good line stands before the include, so an empty preview shows that the whole fragment is
    // refused and not just the line that failed.
    Fragment("Case.bas", std::string("Dim x As Long\r\n{INCLUDE ") + c.include + "}\r\n");
    Caret("basWork", 7, 5);
    tests::ErrorLog log;
    auto& form = Open({}, Lib("Case.bas"));
    form.Show(ui::vbModeless);
    // Reported once, naming the file; nothing to insert, and the builder stays open.
    ASSERT_EQ(log.reports.size(), 1u);
    EXPECT_EQ(std::to_string(log.reports[0].number) + " " + log.reports[0].source + ": " +
                  log.reports[0].description,
              c.report);
    EXPECT_EQ(form.rtxtContent->Text(), "");
    // With OK disabled, a fragment that failed to expand can't reach the module through the
    // button.
    EXPECT_FALSE(form.cmdOK->Enabled());
    EXPECT_TRUE(form.Visible());
    EXPECT_EQ(Code("basWork"), vb::Join(kModule, "\r\n"));
    ui::Unload(form);
  }
}

}  // namespace
}  // namespace fragments_test
