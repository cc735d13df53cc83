#include "platform/ide/code_module.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ide/fixture.h"
#include "platform/ide/ide.h"
#include "platform/vb/error.h"
#include "platform/vb/faults.h"
#include "tests/support/support.h"

namespace ide {
namespace {

// A module of its own IDE, which it keeps alive (a module refers to its component weakly).
struct TestModule {
  std::shared_ptr<VBE> vbe;
  std::shared_ptr<CodeModule> module;
  CodeModule* operator->() const { return module.get(); }
};

TestModule Module(const std::string& code, vbext_ComponentType type = vbext_ct_StdModule) {
  auto vbe = MakeVBE({{type, "modTest", code}});
  return {vbe, vbe->ActiveVBProject()->VBComponents()->Item("modTest")->CodeModule()};
}

using tests::ErrorOf;

// Line numbers are on the left for reading; the module holds the text after the bar.
const char* kProcedures =
    "Option Explicit\n"                                // 1
    "Private mName As String ' the name\n"             // 2
    "\n"                                               // 3
    "' Says hello.\n"                                  // 4
    "Public Sub Hello()\n"                             // 5
    "    MsgBox \"End Sub\"\n"                         // 6
    "End Sub\n"                                        // 7
    "\n"                                               // 8
    "'--- properties\n"                                // 9
    "Public Property Get Name() As String\n"           // 10
    "    Name = mName\n"                               // 11
    "End Property\n"                                   // 12
    "Public Property Let Name(ByVal v As String)\n"    // 13
    "    mName = v\n"                                  // 14
    "End Property\n"                                   // 15
    "\n"                                               // 16
    "Private Function Sum(ByVal a As Long, _\n"        // 17
    "                     ByVal b As Long) As Long\n"  // 18
    "    Sum = a + b ' End Function\n"                 // 19
    "End Function ' done\n"                            // 20
    "\n"                                               // 21
    "Friend Static Sub Last()\n"                       // 22
    "10  End Sub\n"                                    // 23
    "\n"                                               // 24
    "' trailing comment\n";                            // 25

TEST(CodeModule, ProcedureBoundaries) {
  auto m = Module(kProcedures);
  ASSERT_EQ(m->CountOfLines(), 25);
  EXPECT_EQ(m->CountOfDeclarationLines(), 2);
  struct Case {
    const char* name;
    vbext_ProcKind kind;
    int32_t start, body, count;
  } cases[] = {
      {"Hello", vbext_pk_Proc, 3, 5, 5},   // the blank line and comment above belong to it
      {"name", vbext_pk_Get, 8, 10, 5},    // names without case
      {"Name", vbext_pk_Let, 13, 13, 3},   // Get and Let of one name are two procedures
      {"Sum", vbext_pk_Proc, 16, 17, 5},   // a continued header: the body line is its first line
      {"Last", vbext_pk_Proc, 21, 22, 5},  // the last one owns the blank and comment lines after it
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(m->ProcStartLine(c.name, c.kind), c.start);
    EXPECT_EQ(m->ProcBodyLine(c.name, c.kind), c.body);
    EXPECT_EQ(m->ProcCountLines(c.name, c.kind), c.count);
  }
  struct LineCase {
    int32_t line;
    const char* name;
    vbext_ProcKind kind;
  } lines[] = {{1, "", vbext_pk_Proc},      {2, "", vbext_pk_Proc},     {3, "Hello", vbext_pk_Proc},
               {7, "Hello", vbext_pk_Proc}, {8, "Name", vbext_pk_Get},  {12, "Name", vbext_pk_Get},
               {13, "Name", vbext_pk_Let},  {18, "Sum", vbext_pk_Proc}, {25, "Last", vbext_pk_Proc}};
  for (const auto& c : lines) {
    vbext_ProcKind kind = vbext_pk_Set;
    EXPECT_EQ(m->ProcOfLine(c.line, kind), c.name) << "line " << c.line;
    EXPECT_EQ(kind, c.kind) << "line " << c.line;
  }
  EXPECT_EQ(ErrorOf([&] { m->ProcStartLine("Name", vbext_pk_Set); }), vb::errSubNotDefined);
  EXPECT_EQ(ErrorOf([&] { m->ProcBodyLine("Missing", vbext_pk_Proc); }), vb::errSubNotDefined);
}

TEST(CodeModule, AHeaderBrokenBeforeItsNameIsOne) {
  auto m = Module(
      "Option Explicit\n"
      "Private _\n"
      "  Sub Go()\n"
      "End Sub\n"
      "Public Function _\n"
      "    Total(a As Long) _\n"
      "    As Long\n"
      "End Function\n");
  EXPECT_EQ(m->CountOfDeclarationLines(), 1);
  EXPECT_EQ(m->ProcBodyLine("Go", vbext_pk_Proc), 2);
  EXPECT_EQ(m->ProcCountLines("Go", vbext_pk_Proc), 3);
  EXPECT_EQ(m->ProcBodyLine("Total", vbext_pk_Proc), 5);
  EXPECT_EQ(m->ProcCountLines("Total", vbext_pk_Proc), 4);
  vbext_ProcKind kind = vbext_pk_Set;
  EXPECT_EQ(m->ProcOfLine(3, kind), "Go");
}

// An End line is the whole statement: one continued over lines ends its procedure, and so does one on
// the header's own line. The comment above the next procedure is that one's.
TEST(CodeModule, EndLinesContinuedOrOnTheHeadersLine) {
  struct Case {
    const char* what;
    const char* code;
    const char* name;
    int32_t start, body, count;
  } cases[] = {
      {"End _ / Sub", "Sub A()\n    x = 1\nEnd _\nSub\n' B says hello\nSub B()\nEnd Sub\n", "A", 1, 1, 4},
      {"End _ / Sub, the next", "Sub A()\n    x = 1\nEnd _\nSub\n' B says hello\nSub B()\nEnd Sub\n", "B", 5,
       6, 3},
      {"Done: _ / End Sub", "Sub A()\nDone: _\nEnd Sub\n' B\nSub B()\nEnd Sub\n", "A", 1, 1, 3},
      {"a procedure on one line",
       "Option Explicit\n\n' Px\nPublic Function Px(ByVal t As Long) As Long: Px = t / 14: End Function\n\n"
       "' Show\nPublic Sub Show()\nEnd Sub\n",
       "Px", 2, 4, 3},
      {"a procedure on one line, the next",
       "Option Explicit\n\n' Px\nPublic Function Px(ByVal t As Long) As Long: Px = t / 14: End Function\n\n"
       "' Show\nPublic Sub Show()\nEnd Sub\n",
       "Show", 5, 7, 4},
      {"a procedure on one line with a label and a comment",
       "Private Sub Py(): Done: End Sub ' nothing\nSub Q()\nEnd Sub\n", "Py", 1, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto m = Module(c.code);
    EXPECT_EQ(m->ProcStartLine(c.name, vbext_pk_Proc), c.start);
    EXPECT_EQ(m->ProcBodyLine(c.name, vbext_pk_Proc), c.body);
    EXPECT_EQ(m->ProcCountLines(c.name, vbext_pk_Proc), c.count);
  }
}

// A header written once per #If branch opens one procedure, whose body follows #End If; the directives
// right above the first procedure belong to it, unless they go on with a block of the declarations.
TEST(CodeModule, ConditionalHeadersAreOneProcedure) {
  auto m = Module(
      "Option Explicit\n"                                    // 1
      "#If Win64 Then\n"                                     // 2
      "Private Const Size = 8\n"                             // 3
      "#Else\n"                                              // 4
      "Private Const Size = 4\n"                             // 5
      "#End If\n"                                            // 6
      "#If VBA7 Then\n"                                      // 7
      "Private Function F(ByVal h As LongPtr) As LongPtr\n"  // 8
      "#ElseIf Win16 Then\n"                                 // 9
      "Private Function F(ByVal h As Integer) As Integer\n"  // 10
      "#Else\n"                                              // 11
      "Private Function F(ByVal h As Long) As Long\n"        // 12
      "#End If\n"                                            // 13
      "    F = h\n"                                          // 14
      "End Function\n"                                       // 15
      "#If A Then\n"                                         // 16
      "Sub G()\n"                                            // 17
      "End Sub\n"                                            // 18
      "#Else\n"                                              // 19
      "Sub G()\n"                                            // 20
      "End Sub\n"                                            // 21
      "#End If\n"                                            // 22
      "Sub Unfinished()\n"                                   // 23
      "Sub H()\n"                                            // 24
      "End Sub");                                            // 25
  EXPECT_EQ(m->CountOfDeclarationLines(), 6);
  EXPECT_EQ(m->ProcStartLine("F", vbext_pk_Proc), 7);
  EXPECT_EQ(m->ProcBodyLine("F", vbext_pk_Proc), 8);
  EXPECT_EQ(m->ProcCountLines("F", vbext_pk_Proc), 9);
  for (int32_t line : {8, 10, 12, 14, 15}) {
    vbext_ProcKind kind = vbext_pk_Get;
    EXPECT_EQ(m->ProcOfLine(line, kind), "F") << "line " << line;
  }
  // Whole procedures in the branches stay two; a procedure without an End line ends at the next header.
  vbext_ProcKind kind = vbext_pk_Get;
  EXPECT_EQ(m->ProcOfLine(20, kind), "G");
  EXPECT_EQ(m->ProcBodyLine("G", vbext_pk_Proc), 17);
  EXPECT_EQ(m->ProcCountLines("G", vbext_pk_Proc), 3);
  EXPECT_EQ(m->ProcStartLine("Unfinished", vbext_pk_Proc), 22);
  EXPECT_EQ(m->ProcCountLines("Unfinished", vbext_pk_Proc), 2);
  EXPECT_EQ(m->ProcStartLine("H", vbext_pk_Proc), 24);
}

TEST(CodeModule, ModulesWithoutProceduresAndDeclareLines) {
  struct Case {
    const char* code;
    int32_t lines, declarations;
  } cases[] = {
      {"", 0, 0},
      {"Option Explicit\n\n\n", 3, 1},  // trailing blank lines are not declarations
      {"Private Declare Function GetFocus Lib \"user32\" () As Long\nPublic Event Changed()\n' Sub NotOne()",
       3, 3},
  };
  for (const auto& c : cases) {
    auto m = Module(c.code);
    EXPECT_EQ(m->CountOfLines(), c.lines) << c.code;
    EXPECT_EQ(m->CountOfDeclarationLines(), c.declarations) << c.code;
    vbext_ProcKind kind;
    if (c.lines) {
      EXPECT_EQ(m->ProcOfLine(c.lines, kind), "");
    }
  }
}

TEST(CodeModule, LinesAndEdits) {
  auto m = Module("a\nb\nc");
  // The whole module's length is kept as lines change rather than counted: it must follow every edit.
  auto whole_length = [&] { return m->LinesView(1, m->CountOfLines()).Length(); };
  EXPECT_EQ(m->Lines(1, 3), "a\r\nb\r\nc");
  EXPECT_EQ(m->Lines(2, 99), "b\r\nc");  // clamped at the end
  EXPECT_EQ(m->Lines(3, 0), "");
  m->InsertLines(2, "x\r\ny\nz\r");  // CR LF, LF and CR all break lines; a final break adds an empty line
  EXPECT_EQ(m->Lines(1, 99), "a\r\nx\r\ny\r\nz\r\n\r\nb\r\nc");
  EXPECT_EQ(whole_length(), m->Lines(1, 99).size());
  m->DeleteLines(2, 4);
  EXPECT_EQ(m->Lines(1, 99), "a\r\nb\r\nc");
  EXPECT_EQ(whole_length(), m->Lines(1, 99).size());
  m->InsertLines(2, "p\n\rq\r\r\nr");  // LF then CR is two breaks, CR then CR LF too
  EXPECT_EQ(m->Lines(2, 5), "p\r\n\r\nq\r\n\r\nr");
  m->DeleteLines(2, 5);
  m->ReplaceLine(2, "b1\r\nb2");
  EXPECT_EQ(m->Lines(1, 99), "a\r\nb1\r\nb2\r\nc");
  EXPECT_EQ(whole_length(), m->Lines(1, 99).size());
  m->InsertLines(99, "end");  // past the end appends
  EXPECT_EQ(m->Lines(m->CountOfLines(), 1), "end");
  m->DeleteLines(m->CountOfLines());
  EXPECT_EQ(m->CountOfLines(), 4);
  EXPECT_EQ(whole_length(), m->Lines(1, 99).size());

  struct Bad {
    const char* what;
    std::function<void()> call;
    int32_t error;
  } bad[] = {
      {"Lines(0)", [&] { m->Lines(0, 1); }, vb::errSubscript},
      {"Lines(past end)", [&] { m->Lines(5, 1); }, vb::errSubscript},
      {"Lines(negative count)", [&] { m->Lines(1, -1); }, vb::errInvalidCall},
      {"InsertLines(0)", [&] { m->InsertLines(0, "x"); }, vb::errSubscript},
      {"DeleteLines(past end)", [&] { m->DeleteLines(5); }, vb::errSubscript},
      {"DeleteLines(count past end)", [&] { m->DeleteLines(3, 3); }, vb::errInvalidCall},
      {"ReplaceLine(0)", [&] { m->ReplaceLine(0, "x"); }, vb::errSubscript},
  };
  for (const auto& b : bad) EXPECT_EQ(ErrorOf(b.call), b.error) << b.what;
  EXPECT_EQ(m->Lines(1, 99), "a\r\nb1\r\nb2\r\nc");  // nothing changed by the failures
  EXPECT_EQ(whole_length(), m->Lines(1, 99).size());
}

// The view reads what Lines reads, line by line: the same range, clamping and errors.
TEST(CodeModule, LinesViewReadsWhatLinesReads) {
  auto m = Module("a\nbb\n\nccc");
  struct Case {
    int32_t start, count;
    std::vector<std::string> lines;
    int32_t error;
  } cases[] = {
      {1, 4, {"a", "bb", "", "ccc"}, 0},
      {2, 2, {"bb", ""}, 0},
      {3, 99, {"", "ccc"}, 0},  // clamped at the end
      {4, 0, {}, 0},
      {9, 0, {}, 0},  // nothing asked, nothing checked
      {0, 1, {}, vb::errSubscript},
      {5, 1, {}, vb::errSubscript},
      {1, -1, {}, vb::errInvalidCall},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "LinesView(" << c.start << ", " << c.count << ")");
    EXPECT_EQ(ErrorOf([&] { m->Lines(c.start, c.count); }), c.error);
    if (c.error != 0) {
      EXPECT_EQ(ErrorOf([&] { m->LinesView(c.start, c.count); }), c.error);
      continue;
    }
    const CodeLines view = m->LinesView(c.start, c.count);
    std::vector<std::string> read;
    view.ForEach([&](int32_t line, std::string_view text) {
      EXPECT_EQ(line, view.First() + static_cast<int32_t>(read.size()));
      EXPECT_EQ(view[line], text);
      read.emplace_back(text);
    });
    EXPECT_EQ(read, c.lines);
    EXPECT_EQ(view.Count(), static_cast<int32_t>(c.lines.size()));
    EXPECT_EQ(view.Length(), m->Lines(c.start, c.count).size());
    EXPECT_EQ(ErrorOf([&] { (void)view[view.Last() + 1]; }), vb::errSubscript);
  }
}

// A view read after its module changed would give lines that are gone: the read fails (the assertion
// of a build with assertions, error 5 without).
TEST(CodeModule, AViewReadAfterAnEditFails) {
  auto m = Module("a\nb\nc");
  const CodeLines view = m->LinesView(1, 3);
  m->ReplaceLine(2, "x");
#ifdef NDEBUG
  EXPECT_EQ(ErrorOf([&] { (void)view[2]; }), vb::errInvalidCall);
  EXPECT_EQ(ErrorOf([&] { view.ForEach([](int32_t, std::string_view) {}); }), vb::errInvalidCall);
#else
  EXPECT_DEATH((void)view[2], "changed while a view of its lines was held");
  EXPECT_DEATH(view.ForEach([](int32_t, std::string_view) {}), "changed while a view");
#endif
  EXPECT_EQ(m->LinesView(1, 3)[2], "x");  // a view made after the edit reads it
}

// A read through the view is a read of Lines: a fault armed for Lines fails it, once.
TEST(CodeModule, LinesViewPassesTheFaultPointOfLines) {
  auto m = Module("a\nb");
  vb::InjectFault("ide.CodeModule.Lines", errUnspecified, "modTest", 1);
  EXPECT_EQ(ErrorOf([&] { m->LinesView(1, 2); }), errUnspecified);
  EXPECT_EQ(m->LinesView(1, 2)[2], "b");
  vb::InjectFault("ide.CodeModule.Lines", errUnspecified, "modOther");
  EXPECT_EQ(m->LinesView(1, 2).Count(), 2);  // armed for another module
  vb::ClearFaults();
}

TEST(CodeModule, EditsKeepTheProcedureIndexCurrent) {
  auto m = Module("Option Explicit\n\nSub A()\nEnd Sub\n\nSub B()\nEnd Sub");
  EXPECT_EQ(m->ProcStartLine("B", vbext_pk_Proc), 5);
  m->InsertLines(4, "    Debug.Print 1\r\n    Debug.Print 2");
  EXPECT_EQ(m->ProcStartLine("B", vbext_pk_Proc), 7);
  EXPECT_EQ(m->ProcCountLines("A", vbext_pk_Proc), 5);
  m->DeleteLines(3, 4);
  EXPECT_EQ(m->ProcStartLine("B", vbext_pk_Proc), 2);
  EXPECT_EQ(ErrorOf([&] { m->ProcStartLine("A", vbext_pk_Proc); }), vb::errSubNotDefined);
}

TEST(CodeModule, AddFromStringGoesBeforeTheFirstProcedure) {
  auto m = Module("Option Explicit\nDim x\n\n' about A\nSub A()\nEnd Sub");
  m->AddFromString("Dim y");
  EXPECT_EQ(m->Lines(1, 4), "Option Explicit\r\nDim x\r\nDim y\r\n");
  auto empty = Module("Option Explicit");
  empty->AddFromString("Sub B()\r\nEnd Sub");
  EXPECT_EQ(empty->Lines(1, 3), "Option Explicit\r\nSub B()\r\nEnd Sub");
  // Members of a Type or Enum named like a header word open no procedure.
  auto keyed =
      Module("Private Type tKeys\n    sUB As Long\n    Function As Long\nEnd Type\nSub C()\nEnd Sub");
  EXPECT_EQ(keyed->CountOfDeclarationLines(), 4);
  keyed->AddFromString("Sub D()\r\nEnd Sub");
  EXPECT_EQ(keyed->Lines(4, 3), "End Type\r\nSub D()\r\nEnd Sub");
  // "End Type!" ends nothing, as the add-in reads it too: the block runs on to the next End Type and
  // the header inside it is none, so the new procedure goes below the block, not into it.
  auto unended = Module("Type t\nEnd Type!\nFunction e\nEnd Type");
  unended->AddFromString("Sub F()\r\nEnd Sub");
  EXPECT_EQ(unended->Lines(4, 3), "End Type\r\nSub F()\r\nEnd Sub");
}

TEST(CodeModule, Find) {
  auto m = Module(
      "Dim strName As String\n"   // 1
      "Sub Hello() ' say NAME\n"  // 2
      "    Name = \"x\"\n"        // 3
      "End Sub");                 // 4
  struct Case {
    const char* target;
    int32_t sl, sc, el, ec;
    bool whole, matchCase, pattern;
    bool found;
    int32_t rsl, rsc, rel, rec;
  } cases[] = {
      {"name", 1, 1, -1, -1, false, false, false, true, 1, 8, 1, 12},
      {"name", 1, 1, -1, -1, true, false, false, true, 2, 19, 2, 23},   // whole word skips strName
      {"Name", 2, 1, -1, -1, true, true, false, true, 3, 5, 3, 9},      // case counts
      {"name", 1, 9, -1, -1, false, false, false, true, 2, 19, 2, 23},  // from a column on
      {"name", 1, 1, 2, 20, false, false, false, true, 1, 8, 1, 12},
      {"NAME", 2, 1, 2, 21, false, true, false, false, 0, 0, 0, 0},  // ends after the end column
      {"Su? H*(", 1, 1, 0, 0, false, false, true, true, 2, 1, 2,
       11},  // wildcards; zeros mean the whole module
      {"End Sub", 1, 1, 3, -1, false, false, false, false, 0, 0, 0, 0},
      {"", 1, 1, -1, -1, false, false, false, false, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    int32_t sl = c.sl, sc = c.sc, el = c.el, ec = c.ec;
    bool found = m->Find(c.target, sl, sc, el, ec, c.whole, c.matchCase, c.pattern);
    EXPECT_EQ(found, c.found) << c.target;
    if (c.found) {
      EXPECT_EQ(sl, c.rsl) << c.target;
      EXPECT_EQ(sc, c.rsc) << c.target;
      EXPECT_EQ(el, c.rel) << c.target;
      EXPECT_EQ(ec, c.rec) << c.target;
    } else {  // left as they were
      EXPECT_EQ(sl, c.sl);
      EXPECT_EQ(ec, c.ec);
    }
  }
}

TEST(CodeModule, MemberAttributesAreHiddenAndFollowTheirMember) {
  auto m = Module(
      "Private mCol As Collection, Counter As Long\n"
      "Attribute Counter.VB_VarDescription = \"How many\"\n"
      "Public Property Get Item(ByVal Index As Variant) As Object\n"
      "Attribute Item.VB_UserMemId = 0\n"
      "    Set Item = mCol(Index)\n"
      "End Property\n"
      "Public Function NewEnum() As IUnknown\n"
      "Attribute NewEnum.VB_UserMemId = -4\n"
      "Attribute NewEnum.VB_MemberFlags = \"40\"\n"
      "    Set NewEnum = mCol.[_NewEnum]\n"
      "End Function",
      vbext_ct_ClassModule);
  EXPECT_EQ(m->CountOfLines(), 7);
  EXPECT_EQ(m->SavedLines()[1], "Attribute Counter.VB_VarDescription = \"How many\"");  // the second of two
  int32_t sl = 1, sc = 1, el = -1, ec = -1;
  EXPECT_FALSE(m->Find("VB_UserMemId", sl, sc, el, ec));
  // Lines come and go around the members; each attribute stays with its member.
  m->InsertLines(1, "' header\r\n");
  m->InsertLines(5, "    ' first line of Item");
  m->DeleteLines(8, 3);  // NewEnum goes
  m->AddFromString("Public Function NewEnum() As IUnknown\r\n    Set NewEnum = Nothing\r\nEnd Function");
  auto saved = m->SavedLines();
  std::vector<std::string> expected = {
      "' header",
      "",
      "Private mCol As Collection, Counter As Long",
      "Attribute Counter.VB_VarDescription = \"How many\"",
      "Public Function NewEnum() As IUnknown",
      "Attribute NewEnum.VB_UserMemId = -4",
      "Attribute NewEnum.VB_MemberFlags = \"40\"",
      "    Set NewEnum = Nothing",
      "End Function",
      "Public Property Get Item(ByVal Index As Variant) As Object",
      "Attribute Item.VB_UserMemId = 0",
      "    ' first line of Item",
      "    Set Item = mCol(Index)",
      "End Property",
  };
  EXPECT_EQ(saved, expected);
}

TEST(CodeModule, CreateEventProc) {
  auto vbe = MakeVBE({{vbext_ct_VBForm, "frmMain", "Option Explicit",
                       "Begin VB.Form frmMain \n"
                       "   Caption         =   \"Main\"\n"
                       "   Begin VB.CommandButton cmdGo \n"
                       "      Caption         =   \"Go\"\n"
                       "   End\n"
                       "   Begin VB.OptionButton optKind \n"
                       "      Index           =   0\n"
                       "   End\n"
                       "End\n"}});
  auto m = vbe->ActiveVBProject()->VBComponents()->Item("frmMain")->CodeModule();
  int32_t n = m->CreateEventProc("Click", "cmdGo");
  EXPECT_EQ(n, 3);
  EXPECT_EQ(m->Lines(1, 99), "Option Explicit\r\n\r\nPrivate Sub cmdGo_Click()\r\n\r\nEnd Sub");
  EXPECT_EQ(m->CreateEventProc("click", "cmdGo"), 3);  // an existing one is left as it is
  n = m->CreateEventProc("Click", "optKind");
  EXPECT_EQ(m->Lines(n, 1), "Private Sub optKind_Click(Index As Integer)");
  n = m->CreateEventProc("Unload", "Form");
  EXPECT_EQ(m->Lines(n, 1), "Private Sub Form_Unload(Cancel As Integer)");
  EXPECT_EQ(ErrorOf([&] { m->CreateEventProc("Bogus", "cmdGo"); }), vb::errInvalidCall);
  EXPECT_EQ(ErrorOf([&] { m->CreateEventProc("Click", "cmdMissing"); }), vb::errInvalidCall);
}

TEST(CodeModule, FaultsAreInjectedPerComponent) {
  auto vbe = MakeVBE({{vbext_ct_StdModule, "basGood", "x"}, {vbext_ct_StdModule, "basBad", "y"}}, {},
                     {.failingCodeModules = {"basBad"}});
  auto components = vbe->ActiveVBProject()->VBComponents();
  EXPECT_EQ(components->Item("basGood")->CodeModule()->CountOfLines(), 1);
  EXPECT_EQ(ErrorOf([&] { components->Item("basBad")->CodeModule(); }), errUnspecified);
  vb::ClearFaults();
  vb::InjectFault("ide.CodeModule.Lines", errUnspecified, "basGood", 1);
  EXPECT_EQ(ErrorOf([&] { components->Item("basGood")->CodeModule()->Lines(1, 1); }), errUnspecified);
  EXPECT_EQ(components->Item("basGood")->CodeModule()->Lines(1, 1), "x");
  vb::ClearFaults();
}

}  // namespace
}  // namespace ide
