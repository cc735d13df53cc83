// What the line reader says of each line of a module as real projects write them, and where it puts
// text below a line and a module-level declaration.
#include "addin/model/module_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ide/code_module.h"
#include "platform/ide/components.h"
#include "platform/ide/fixture.h"
#include "platform/ide/project.h"
#include "platform/ide/vbe.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"
#include "tests/support/awkward_module.h"
#include "tests/support/vb6_grammar.h"

namespace module_lines {
namespace {

using K = Kind;

TEST(ModuleLines, EveryLineOfTheAwkwardModule) {
  // What the writers' tests start from is VB6 as it stands.
  EXPECT_TRUE(tests::ParsesAsVb(tests::AwkwardModuleText()));
  const Lines lines(tests::AwkwardModuleText());
  ASSERT_EQ(lines.Count(), 59);
  struct Row {
    int32_t line;
    Kind kind;
    int32_t first, last;
    bool body, block, label, opening;
    int32_t depth;
  };
  // line, kind, first, last, in body, in block, label, opening, #If depth
  const std::vector<Row> rows = {
      {1, K::Comment, 1, 1, false, false, false, true, 0},
      {3, K::Comment, 3, 3, false, false, false, true, 0},
      {5, K::Blank, 5, 5, false, false, false, true, 0},
      {7, K::Blank, 7, 7, false, false, false, true, 0},
      {8, K::Option, 8, 8, false, false, false, false, 0},
      {9, K::Option, 9, 9, false, false, false, false, 0},
      {10, K::Blank, 10, 10, false, false, false, true, 0},
      {11, K::Directive, 11, 11, false, false, false, false, 0},
      {12, K::Directive, 12, 12, false, false, false, false, 0},
      {13, K::Declaration, 13, 13, false, false, false, false, 1},
      {14, K::Directive, 14, 14, false, false, false, false, 1},
      {16, K::Directive, 16, 16, false, false, false, false, 1},
      {17, K::Blank, 17, 17, false, false, false, false, 0},
      {18, K::BlockStart, 18, 18, false, false, false, false, 0},
      {19, K::BlockMember, 19, 19, false, true, false, false, 0},
      {20, K::BlockMember, 20, 20, false, true, false, false, 0},
      {21, K::BlockEnd, 21, 21, false, false, false, false, 0},
      {23, K::Declaration, 23, 23, false, false, false, false, 0},
      {26, K::ProcHeader, 26, 27, false, false, false, false, 0},
      {27, K::ProcHeader, 26, 27, false, false, false, false, 0},
      {28, K::Statement, 28, 28, true, false, false, false, 0},
      {29, K::Blank, 29, 29, true, false, false, false, 0},
      {31, K::Statement, 30, 31, true, false, false, false, 0},
      {32, K::Directive, 32, 32, true, false, false, false, 0},
      {33, K::Statement, 33, 33, true, false, false, false, 1},
      {34, K::Directive, 34, 34, true, false, false, false, 1},
      {35, K::Statement, 35, 36, true, false, false, false, 0},
      {39, K::Statement, 39, 39, true, false, true, false, 0},
      {41, K::Statement, 41, 41, true, false, false, false, 0},
      {45, K::Statement, 44, 45, true, false, false, false, 0},
      {47, K::ProcEnd, 47, 47, false, false, false, false, 0},
      {51, K::Blank, 51, 51, true, false, false, false, 0},
      {52, K::Directive, 52, 52, true, false, false, false, 0},
      {53, K::Statement, 53, 53, true, false, false, false, 1},
      {55, K::Directive, 55, 55, true, false, false, false, 1},
      {59, K::ProcEnd, 59, 59, false, false, false, false, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("line " + std::to_string(row.line) + ": " + std::string(lines.Text(row.line)));
    EXPECT_EQ(lines.KindOf(row.line), row.kind);
    EXPECT_EQ(lines.First(row.line), row.first);
    EXPECT_EQ(lines.Last(row.line), row.last);
    EXPECT_EQ(lines.InBody(row.line), row.body);
    EXPECT_EQ(lines.InBlock(row.line), row.block);
    EXPECT_EQ(lines.HasLabel(row.line), row.label);
    EXPECT_EQ(lines.Opening(row.line), row.opening);
    EXPECT_EQ(lines.DirectiveDepth(row.line), row.depth);
  }
  EXPECT_EQ(lines.Statement(45), "If lngA = 0 Then Exit Function");
  EXPECT_EQ(lines.Statement(39), "lngA = lngA + 1");
  EXPECT_EQ(lines.Statement(26), "Public Function Total(ByVal lngA As Long, ByVal lngB As Long) As Long");
  EXPECT_THROW(lines.KindOf(60), vb::Error);
  // Between "Select Case wMsg" and its first Case: the blank line and "#If THEMED Then"; and "#End If",
  // after which the Case Else is the first Case where THEMED is not set.
  std::vector<int32_t> gap;
  for (int32_t n = 1; n <= lines.Count(); ++n)
    if (lines.InSelectGap(n)) gap.push_back(n);
  EXPECT_EQ(gap, (std::vector<int32_t>{51, 52, 55}));
}

TEST(ModuleLines, LabelsAndSmallModules) {
  const Lines lines(vb::Join({"Sub A()", "10 x = 1", "Else: y = 2", "Retry:", "Done: ' out", "' a comment _",
                              "  that goes on", "End Sub", "x = 1 + _"},
                             "\r\n"));
  EXPECT_TRUE(lines.HasLabel(2));
  EXPECT_EQ(lines.Statement(2), "x = 1");
  EXPECT_FALSE(lines.HasLabel(3));
  EXPECT_TRUE(lines.LabelOnly(4));
  EXPECT_TRUE(lines.LabelOnly(5));
  EXPECT_EQ(lines.KindOf(7), Kind::Comment);
  EXPECT_EQ(lines.First(7), 6);
  EXPECT_EQ(lines.KindOf(8), Kind::ProcEnd);
  // A statement still continued at the end runs to the last line; text goes above it, not into it.
  EXPECT_EQ(lines.Last(9), 9);
  EXPECT_EQ(lines.Below(9), 9);
  // A line holding only its "_" adds nothing to the statement: the header starts on it.
  const Lines bare(vb::Join({"_", "Sub B", "End Sub"}, "\r\n"));
  ASSERT_NE(bare.ProcedureOf(2), nullptr);
  EXPECT_EQ(bare.ProcedureOf(2)->header, 1);
  EXPECT_EQ(bare.ProcedureOf(2)->name, "B");
  EXPECT_EQ(bare.Statement(1), "Sub B");
  EXPECT_EQ(bare.ProcedureOf(2)->end, 3);
  // A label stands only in a body: a numbered header or Type line opens nothing, as in the code window.
  const Lines numbered(vb::Join({"0 Sub R", "End Sub", "10 Type T", "Sub S", "End Sub"}, "\r\n"));
  EXPECT_EQ(numbered.ProcedureOf(1), nullptr);
  EXPECT_EQ(numbered.KindOf(3), Kind::Declaration);
  ASSERT_NE(numbered.ProcedureOf(4), nullptr);
  EXPECT_EQ(numbered.ProcedureOf(4)->name, "S");
  EXPECT_EQ(Lines("").Count(), 0);
  EXPECT_EQ(Lines("").DeclarationSlot(), 1);
  // A reading moves with its text, a short one too.
  Lines short_text("Sub A()");
  const Lines moved(std::move(short_text));
  EXPECT_EQ(moved.Text(1), "Sub A()");
  EXPECT_EQ(moved.ProcedureOf(1)->name, "A");
}

// Shapes real projects write: a procedure on one line, a call before a colon, End lines continued, and
// a procedure written whole once per #If branch (two procedures of one name).
TEST(ModuleLines, ProceduresAsRealProjectsWriteThem) {
  const Lines lines(vb::Join({"Public Function Px(ByVal t As Long) As Long: Px = t / 14: End Function",  // 1
                              "Sub Redraw()",                                                            // 2
                              "    DoEvents: Form1.Refresh",                                             // 3
                              "End _",                                                                   // 4
                              "Sub",                                                                     // 5
                              "' Dbg prints",                                                            // 6
                              "#If DEBUG_ Then",                                                         // 7
                              "Private Sub Dbg()",                                                       // 8
                              "Done: _",                                                                 // 9
                              "End Sub",                                                                 // 10
                              "#Else",                                                                   // 11
                              "Private Sub Dbg()",                                                       // 12
                              "End Sub",                                                                 // 13
                              "#End If"},
                             "\r\n"));
  struct Row {
    int32_t line;
    Kind kind;
    bool body, label;
    int32_t header, end, last;  // of the line's procedure; 0 for none
  };
  const std::vector<Row> rows = {
      {1, K::ProcHeader, false, false, 1, 1, 1},     {2, K::ProcHeader, false, false, 2, 4, 5},
      {3, K::Statement, true, false, 2, 4, 5},       {4, K::ProcEnd, false, false, 2, 4, 5},
      {5, K::ProcEnd, false, false, 2, 4, 5},        {6, K::Comment, false, false, 0, 0, 0},
      {7, K::Directive, false, false, 0, 0, 0},      {8, K::ProcHeader, false, false, 8, 9, 10},
      {10, K::ProcEnd, false, true, 8, 9, 10},       {11, K::Directive, false, false, 0, 0, 0},
      {12, K::ProcHeader, false, false, 12, 13, 13}, {14, K::Directive, false, false, 0, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("line " + std::to_string(row.line));
    EXPECT_EQ(lines.KindOf(row.line), row.kind);
    EXPECT_EQ(lines.InBody(row.line), row.body);
    EXPECT_EQ(lines.HasLabel(row.line), row.label);
    const Procedure* procedure = lines.ProcedureOf(row.line);
    EXPECT_EQ(procedure ? procedure->header : 0, row.header);
    EXPECT_EQ(procedure ? procedure->end : 0, row.end);
    EXPECT_EQ(procedure ? procedure->last : 0, row.last);
  }
  EXPECT_TRUE(lines.ProcedureOf(1)->OneLine());
  EXPECT_FALSE(lines.ProcedureOf(2)->OneLine());
  EXPECT_EQ(lines.Below(5), 4);
}

TEST(ModuleLines, BelowALine) {
  const Lines lines(tests::AwkwardModuleText());
  struct Row {
    int32_t line, below;
  };
  const std::vector<Row> rows = {
      {26, 28},
      {27, 28},  // a continued header: the top of the body
      {30, 32},
      {31, 32},  // a continued statement: below its last line
      {35, 37},
      {36, 37},
      {44, 46},
      {45, 46},
      {40, 42},  // Select Case: below its first Case
      {41, 42},
      {28, 29},
      {60, 60},
      {47, 47},  // End Function: above it, inside the procedure
      {50, 57},
      {51, 57},
      {52, 57},
      {55, 57},  // the gap after Select Case: below the first Case
                 // outside the #If blocks opened after it
      {59, 59},  // an End after a colon: above its line
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.line);
    EXPECT_EQ(lines.Below(row.line), row.below);
  }
  const Lines empty(vb::Join({"Sub A()", "    Select Case x", "    End Select", "End Sub"}, "\r\n"));
  EXPECT_EQ(empty.Below(2), 4);

  // Read through the code module one procedure at a time, every line gives what the whole reading gives.
  const auto vbe = ide::MakeVBE({{ide::vbext_ct_StdModule, "basAwkward", tests::AwkwardModuleText()}});
  const auto module = vbe->ActiveVBProject()->VBComponents()->Item("basAwkward")->CodeModule();
  const Lines read = Lines::Of(*module);
  for (int32_t line = 1; line <= read.Count() + 1; ++line)
    EXPECT_EQ(BelowIn(*module, line), read.Below(line)) << "line " << line;
}

// A statement before the Select Case on its line opens the gap as the Select Case alone does; a Case
// that follows on the line closes it. Below the Select Case and its gap text goes below the first
// Case outside the #If blocks opened since, when there is one: a branch "#If False Then" or any other
// is compiled in some builds only.
TEST(ModuleLines, BelowTheGapOfASelectCase) {
  const std::vector<std::string> module = {
      "Sub A(ByVal y As Long)",                // 1
      "    Dim x As Long",                     // 2
      "    x = 1: Select Case y",              // 3
      "    ' note",                            // 4
      "",                                      // 5
      "    Case 1",                            // 6
      "        x = 2: Select Case x: Case 2",  // 7
      "        End Select",                    // 8
      "    End Select",                        // 9
      "    Select Case x",                     // 10
      "#If False Then",                        // 11
      "    ' never",                           // 12
      "    Case 1",                            // 13
      "        x = 3",                         // 14
      "#Else",                                 // 15
      "    Case 2",                            // 16
      "#End If",                               // 17
      "    Case 3",                            // 18
      "        x = 4",                         // 19
      "    End Select",                        // 20
      "    Select Case x",                     // 21
      "#If A Then",                            // 22
      "    Case 1",                            // 23
      "#End If",                               // 24
      "    End Select",                        // 25
      "End Sub",                               // 26
  };
  const Lines lines(vb::Join(module, "\r\n"));
  std::vector<int32_t> gap, opens;
  for (int32_t n = 1; n <= lines.Count(); ++n) {
    if (lines.InSelectGap(n)) gap.push_back(n);
    if (lines.OpensSelectGap(n)) opens.push_back(n);
  }
  EXPECT_EQ(gap, (std::vector<int32_t>{4, 5, 11, 12, 15, 22, 24}));
  EXPECT_EQ(opens, (std::vector<int32_t>{3, 10, 21}));
  struct Row {
    int32_t line, below;
  };
  const std::vector<Row> rows = {
      {3, 7},   {4, 7},   {5, 7},    // below Case 1
      {7, 8},                        // a Case follows on the line: below it
      {10, 19}, {11, 19},            // below Case 3, outside the #If
      {12, 14}, {15, 17},            // in a branch: below its Case
      {17, 18},                      // every branch had its Case: no gap
      {21, 24}, {22, 24}, {24, 26},  // no Case outside the #If: its Case 1; from the #End If, End Select's
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.line);
    EXPECT_EQ(lines.Below(row.line), row.below);
  }
}

// Each line is read from the lines above it: the module cut after any statement reads the same up to
// the cut, so a writer may read no further than the statement it looks at.
TEST(ModuleLines, AModuleCutAfterAStatementReadsTheSameAboveTheCut) {
  const std::vector<std::string>& all = tests::AwkwardModule();
  const Lines whole(tests::AwkwardModuleText());
  for (int32_t cut = 1; cut <= whole.Count(); cut = whole.Last(cut) + 1) {
    const int32_t end = whole.Last(cut);
    const Lines part(vb::Join(std::vector<std::string>(all.begin(), all.begin() + end), "\r\n"));
    for (int32_t line = 1; line <= end; ++line) {
      SCOPED_TRACE(testing::Message() << "cut after " << end << ", line " << line);
      EXPECT_EQ(part.KindOf(line), whole.KindOf(line));
      EXPECT_EQ(part.First(line), whole.First(line));
      EXPECT_EQ(part.InBlock(line), whole.InBlock(line));
      EXPECT_EQ(part.InBody(line), whole.InBody(line));
    }
  }
}

// A header written once per #If branch: the #If block of headers is the procedure's header, its body
// follows #End If, and text below any of its lines goes there; a statement of a branch is in the body.
// A procedure without an End line runs to the next header or to the end.
TEST(ModuleLines, ConditionalHeadersAndUnfinishedProcedures) {
  const std::vector<std::string> module = {
      "Option Explicit",                                    // 1
      "#If VBA7 Then",                                      // 2
      "Private Function F(ByVal h As LongPtr) As LongPtr",  // 3
      "    Dim p As LongPtr",                               // 4
      "#Else",                                              // 5
      "Private Function F(ByVal h As Long) As Long",        // 6
      "#End If",                                            // 7
      "    F = h",                                          // 8
      "End Function",                                       // 9
      "",                                                   // 10
      "Sub Typed()",                                        // 11
      "    x = 1",                                          // 12
      "' above the next",                                   // 13
      "Sub Last(a, _",                                      // 14
      "         b)",                                        // 15
      "    y = 2",                                          // 16
  };
  const Lines lines(vb::Join(module, "\r\n"));
  struct Row {
    int32_t line;
    bool header, body;
    int32_t procedure, below;
  };
  // line, on the header, in the body, the procedure's header line (0: none), where text below goes
  const std::vector<Row> rows = {
      {2, false, false, 0, 3},   {3, true, false, 3, 8},    {4, false, true, 3, 5},
      {5, true, false, 3, 8},    {6, true, false, 3, 8},    {7, true, false, 3, 8},
      {8, false, true, 3, 9},    {9, false, false, 3, 9},   {10, false, false, 0, 11},
      {11, true, false, 11, 12}, {13, false, true, 11, 14}, {14, true, false, 14, 16},
      {15, true, false, 14, 16}, {16, false, true, 14, 17},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("line " + std::to_string(row.line));
    EXPECT_EQ(lines.OnHeader(row.line), row.header);
    EXPECT_EQ(lines.InBody(row.line), row.body);
    const Procedure* procedure = lines.ProcedureOf(row.line);
    EXPECT_EQ(procedure ? procedure->header : 0, row.procedure);
    EXPECT_EQ(lines.Below(row.line), row.below);
  }
  const Procedure& f = *lines.ProcedureOf(8);
  EXPECT_EQ(f.name, "F");
  EXPECT_EQ(f.kind, "Function");
  EXPECT_EQ(f.headerStart, 2);
  EXPECT_EQ(f.headerEnd, 7);
  EXPECT_EQ(lines.ProcedureOf(15)->headerStart, 14);
  EXPECT_EQ(f.end, 9);
  EXPECT_EQ(f.last, 9);
  EXPECT_EQ(lines.ProcedureOf(12)->end, 0);
  EXPECT_EQ(lines.ProcedureOf(12)->last, 13);
  EXPECT_EQ(lines.ProcedureOf(16)->last, 16);
  EXPECT_EQ(lines.DeclarationSlot(), 2);

  // Read from where the code window starts it, each procedure reads as in the whole module.
  const auto vbe = ide::MakeVBE({{ide::vbext_ct_StdModule, "basIf", vb::Join(module, "\r\n")}});
  const auto code = vbe->ActiveVBProject()->VBComponents()->Item("basIf")->CodeModule();
  for (int32_t line = 1; line <= lines.Count(); ++line) {
    const Lines alone = Lines::OfProcedure(*code, line);
    EXPECT_EQ(alone.Below(line), lines.Below(line)) << "line " << line;
    EXPECT_EQ(alone.OnHeader(line), lines.OnHeader(line)) << "line " << line;
    EXPECT_EQ(alone.InBody(line), lines.InBody(line)) << "line " << line;
  }
  EXPECT_EQ(Lines::OfProcedure(*code, 8).FirstLine(), 2);
}

TEST(ModuleLines, WhereAModuleLevelDeclarationGoes) {
  struct Row {
    const char* what;
    std::vector<std::string> lines;
    int32_t slot;
  };
  const std::vector<Row> rows = {
      {"the awkward module: below DefObj", tests::AwkwardModule(), 10},
      {"two Options, a comment and a blank line",
       {"Option Explicit", "Option Base 1", "' c", "", "Dim x"},
       4},
      {"no Option, no comment", {"Private x As Long"}, 1},
      {"nothing but a header the builder wrote, then a procedure",
       {"'-----", "' Module : basNew", "'-----", "Public Function F() As Long", "End Function"},
       4},
      {"the comment above the first procedure is the procedure's",
       {"Option Explicit", "", "' What Main does", "Sub Main()", "End Sub"},
       2},
      {"a licence, a blank line, then a procedure's comment",
       {"' Licence", "", "' What Main does", "Sub Main()", "End Sub"},
       2},
      {"an Option after a #Const", {"#Const X = 1", "Option Explicit", "Dim y"}, 3},
      {"an Option inside an #If", {"#If X Then", "Option Compare Text", "#End If", "Dim y"}, 4},
      {"an #If of declarations and the first procedure: above it",
       {"Option Explicit", "", "#If X Then", "Public a As Long", "Sub M()", "End Sub", "#End If"},
       2},
      {"a continued comment", {"' a _", "  b", "Dim y"}, 3},
      {"empty", {}, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(Lines(vb::Join(row.lines, "\r\n")).DeclarationSlot(), row.slot);
  }
}

}  // namespace
}  // namespace module_lines
