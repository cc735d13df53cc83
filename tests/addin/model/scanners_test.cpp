// Tests addin/model/clsScanModule.cpp, clsScanProc.cpp, model_upkeep.cpp.
#include <gtest/gtest.h>

#include "addin/model/clsScanModule.h"
#include "addin/model/clsScanProc.h"
#include "addin/model/model_upkeep.h"
#include "addin/model/project_model.h"
#include "addin/services/globals.h"
#include "platform/ide/fixture.h"
#include "platform/ide/project.h"
#include "platform/ide/vbe.h"
#include "platform/vb/faults.h"
#include "platform/vb/text.h"
#include "platform/win/paths.h"
#include "tests/support/support.h"

namespace {

// Tests find their lines in this text through LineOf, so lines can be added without renumbering
// the tests. What matters is that each text searched for first occurs on the line meant.
const char* const kForm =
    "Option Explicit\r\n"
    "Private WithEvents mButton As CommandButton\r\n"
    "Dim WithEvents mTimer As Timer, mLabel As Label\r\n"
    "Private mCount As Long, mNames(1 To 5) As String\r\n"
    "Const FORM_TITLE = \"Main, form\" ' the caption\r\n"
    "Private Const MAX_ITEMS As Long = 100\r\n"
    "Public Total As Long\r\n"
    "Private Enum State\r\n"
    "  stIdle\r\n"
    "  stBusy = 2\r\n"
    "End Enum\r\n"
    "Public Enum Shown\r\n"
    "  shOne\r\n"
    "End Enum\r\n"
    "Private Type Pair\r\n"
    "  A As Long\r\n"
    "End Type\r\n"
    "#If Win32 Then\r\n"
    "Private Declare Function GetTickCount Lib \"kernel32\" () As Long\r\n"
    "#Else\r\n"
    "Private Declare Function GetTickCount Lib \"kernel16\" () As Integer\r\n"
    "#End If\r\n"
    "\r\n"
    "Private Sub Form_Load()\r\n"
    "  mCount = 0\r\n"
    "End Sub\r\n"
    "\r\n"
    "Public Property Get Count() As Long\r\n"
    "  Count = mCount\r\n"
    "End Property\r\n"
    "\r\n"
    "Public Property Let Count(ByVal value As Long)\r\n"
    "  mCount = value\r\n"
    "End Property\r\n"
    "\r\n"
    "' Works out the total.\r\n"
    "Private Function Compute(ByVal a As Long, Optional b() As String) As Long\r\n"
    "    ' locals\r\n"
    "    Dim x As Long, y(1 To 3) As String\r\n"
    "    Static s As Integer\r\n"
    "    Const K = 1, L As String = \"a, b\"\r\n"
    "10  Dim n As Long\r\n"
    "    ReDim x(5)\r\n"
    "    On Error GoTo ErrHandler\r\n"
    "    If a > 0 Then Exit Function\r\n"
    "    GoSub Work\r\n"
    "    Compute = a\r\n"
    "    Exit Function\r\n"
    "Work: x = 1\r\n"
    "    Return\r\n"
    "ErrHandler:\r\n"
    "    Dim z As Long, _\r\n"
    "        w As Double\r\n"
    "End Function\r\n"
    "\r\n"
    "Static Sub Counter()\r\n"
    "  Dim c As Long\r\n"
    "End Sub\r\n"
    "\r\n"
    "\r\n";

// Public and private items are mixed because a scan of a standard module keeps only the private
// ones. Secret has a Get and a Let to show that a pair is listed once.
const char* const kStandard =
    "Option Explicit\r\n"
    "Public Enum Colors\r\n"
    "  Red\r\n"
    "End Enum\r\n"
    "Global gCount As Long\r\n"
    "Dim mLocal As Long\r\n"
    "Public Function Visible() As Long\r\n"
    "End Function\r\n"
    "Private Property Get Secret() As Long\r\n"
    "End Property\r\n"
    "Private Property Let Secret(ByVal v As Long)\r\n"
    "End Property\r\n"
    "Private Sub Hidden()\r\n"
    "End Sub\r\n";

// Counts the line breaks before the first match, so a match in the first line gives 1, the
// numbering code modules use. The text searched for must occur in the code.
int32_t LineOf(std::string_view code, std::string_view needle) {
  const size_t at = code.find(needle);
  int32_t line = 1;
  for (size_t i = 0; i < at; ++i) line += code[i] == '\n';
  return line;
}

// Compares by item name and in stored order, since several tests below depend on which item comes
// first.
template <class Collection>
std::vector<std::string> Keys(const Collection& collection) {
  std::vector<std::string> names;
  for (const auto& item : collection) names.push_back(item->Name());
  return names;
}

class Scanners : public ::testing::Test {
 protected:
  // Makes frmMain the active module with the selection on the given lines, then builds the project
  // model that the scans work with.
  void Open(int32_t line, int32_t end_line = 0) {
    VBInstance = ide::MakeVBE(
        {{ide::vbext_ct_VBForm, "frmMain", kForm}, {ide::vbext_ct_StdModule, "basMain", kStandard}},
        {.component = "frmMain", .startLine = line, .endLine = end_line});
    basGlobal::ProjectInitialize();
  }
  // The scans refresh global state, which would otherwise leak into the next test.
  void TearDown() override { basGlobal::ModelStateReset(); }
};

TEST_F(Scanners, ModuleScanOfAForm) {
  Open(1);
  tests::ErrorLog log;
  clsScanModule scan;
  // An empty name stands for the module in the active code pane, here frmMain.
  scan.init("");
  EXPECT_TRUE(log.entries.empty()) << log.entries.front();
  // WithEvents variables by their own names; Public ones belong to no module scan.
  EXPECT_EQ(Keys(*scan.ModuleVars),
            (std::vector<std::string>{"mButton", "mTimer", "mLabel", "mCount", "mNames"}));
  EXPECT_EQ(scan.ModuleVars->Item("mButton")->Type_(), "CommandButton");
  EXPECT_EQ(scan.ModuleVars->Item("mNames")->Bounds(), "(1 To 5)");
  // Enum members follow the declared constants. shOne is among them although its enum is declared
  // Public, because a form's scan keeps its public enums too.
  EXPECT_EQ(Keys(*scan.ModuleConsts),
            (std::vector<std::string>{"FORM_TITLE", "MAX_ITEMS", "stIdle", "stBusy", "shOne"}));
  EXPECT_EQ(scan.ModuleConsts->Item("FORM_TITLE")->Value(), "\"Main, form\"");
  EXPECT_EQ(Keys(*scan.ModuleEnums), (std::vector<std::string>{"State", "Shown"}));
  // The source says Public Enum, yet the scan of a form marks the enum as private to the module.
  EXPECT_TRUE(scan.ModuleEnums->Item("Shown")->IsPrivate());
  EXPECT_EQ(Keys(*scan.ModuleTypes), (std::vector<std::string>{"Pair"}));
  // Subs and Functions of a form, private ones included, no properties; then the Declare of the
  // first branch of the conditional compilation.
  EXPECT_EQ(Keys(*scan.ModuleProcs),
            (std::vector<std::string>{"Form_Load", "Compute", "Counter", "GetTickCount"}));
  // Both branches of the #If declare the function, one returning Long and one Integer. Long shows
  // that the first was kept, whatever the condition says.
  EXPECT_EQ(scan.ModuleProcs->Item("Project1.GetTickCount")->ProcReturnType(), "Long");
  // The refresh put the form's public enum into the project model.
  EXPECT_TRUE(ProjectEnums->Contains("Shown"));
}

TEST_F(Scanners, ModuleScanOfANamedStandardModule) {
  Open(1);
  clsScanModule scan;
  // A given name overrides the active pane, which still shows frmMain.
  scan.init("basMain");
  // gCount is declared Global and so belongs to the project, while Dim at module level makes
  // mLocal private.
  EXPECT_EQ(Keys(*scan.ModuleVars), (std::vector<std::string>{"mLocal"}));
  EXPECT_EQ(scan.ModuleEnums->Count(), 0);  // public: the project's
  EXPECT_EQ(scan.ModuleConsts->Count(), 0);
  // For a standard module the list holds private procedures, property procedures included. Get and
  // Let of Secret share one entry, and the public Visible is left to the project model.
  EXPECT_EQ(Keys(*scan.ModuleProcs), (std::vector<std::string>{"Secret", "Hidden"}));

  clsScanModule missing;
  // After an unknown name ModuleProcs is null while the other lists are merely empty, so code that
  // uses it has to check for null first.
  missing.init("basNone");
  EXPECT_EQ(missing.ModuleProcs, nullptr);
  EXPECT_EQ(missing.ModuleVars->Count(), 0);
}

TEST_F(Scanners, WithoutACodePaneOrAProject) {
  // No selection is given, so there is a project but no code pane.
  VBInstance = ide::MakeVBE({{ide::vbext_ct_StdModule, "basMain", kStandard}});
  tests::ErrorLog log;
  clsScanModule module_scan;
  module_scan.init("");  // no module to scan: a quiet stop
  EXPECT_EQ(module_scan.ModuleProcs, nullptr);
  EXPECT_TRUE(log.entries.empty());
  clsScanProc proc_scan;
  // Unlike the module scan, the procedure scan reports the lack of a pane, as VB's error 91 for an
  // object that is not set.
  proc_scan.init(false);
  EXPECT_EQ(proc_scan.ProcName, "");
  EXPECT_EQ(log.entries, (std::vector<std::string>{"91 clsScanProc.Init"}));

  // With no IDE at all the scan stops without a further report, so the log still has its one
  // entry, and ProcVars is an empty list that can be used.
  VBInstance = nullptr;
  clsScanProc no_ide;
  no_ide.init(true);
  EXPECT_EQ(no_ide.ProcVars->Count(), 0);
  EXPECT_EQ(log.entries.size(), 1u);
}

TEST_F(Scanners, ModuleScanOfAClassWithPropertiesAndEvents) {
  VBInstance = ide::VBE::Create();
  VBInstance->VBProjects()->AddFromFile(
      win::WindowsPath(QUILLO_FIXTURES "/../../examples/sample/Sample.vbp"));
  basGlobal::ProjectInitialize();
  clsScanModule scan;
  scan.init("clsCustomer");
  EXPECT_EQ(Keys(*scan.ModuleVars),
            (std::vector<std::string>{"mlngCustomerID", "mstrName", "mcurCreditLimit", "mdtmCreated"}));
  // The private Class_Initialize is listed because a class, like a form, gives its private Subs
  // and Functions as well; its property procedures are not in the list.
  EXPECT_EQ(Keys(*scan.ModuleProcs), (std::vector<std::string>{"Class_Initialize", "CanOrder"}));
  EXPECT_EQ(scan.ModuleConsts->Count(), 0);
}

// Lines as VB reads them: "Public enums" declares a variable, not an Enum named As; a directive in an
// Enum is no member; a quote in a literal is no comment; a header that names an argument twice (as one
// being typed may) is left out and the others stay, in the module's scan and the project's.
TEST_F(Scanners, ModuleScansReadLinesAsVbDoes) {
  const std::string code =
      "Option Explicit\r\n"
      "Public enums As New Collection\r\n"
      "Private Const MSG As String = \"Don't\" ' why\r\n"
      "Public Enum eKind\r\n"
      "    ekOne\r\n"
      "#If ImplServer Then\r\n"
      "    ekServer\r\n"
      "#End If\r\n"
      "End Enum\r\n"
      "Public Sub X(a, a)\r\n"
      "End Sub\r\n"
      "Public Sub Y()\r\n"
      "End Sub\r\n";
  // The same text goes into a class and a standard module: the class is scanned as the active
  // module, and the standard one supplies the public procedures and variables of the project.
  VBInstance = ide::MakeVBE(
      {{ide::vbext_ct_ClassModule, "clsKinds", code}, {ide::vbext_ct_StdModule, "basKinds", code}},
      {.component = "clsKinds", .startLine = 1});
  tests::ErrorLog log;
  basGlobal::ProjectInitialize();
  clsScanModule scan;
  scan.init("");
  EXPECT_EQ(Keys(*scan.ModuleEnums), (std::vector<std::string>{"eKind"}));
  // The directives are skipped but the member between them counts, so ekServer is there without
  // the condition being evaluated.
  EXPECT_EQ(Keys(*scan.ModuleConsts), (std::vector<std::string>{"MSG", "ekOne", "ekServer"}));
  // The apostrophe in Don't lies inside the literal and stays, while the one after it starts the
  // comment that is cut off.
  EXPECT_EQ(scan.ModuleConsts->Item("MSG")->Value(), "\"Don't\"");
  EXPECT_EQ(Keys(*scan.ModuleProcs), (std::vector<std::string>{"Y"}));
  EXPECT_TRUE(ProjectProcs->Contains("Y"));
  EXPECT_FALSE(ProjectProcs->Contains("X"));
  EXPECT_TRUE(ProjectVariables->Contains("enums"));
  EXPECT_EQ(log.entries, std::vector<std::string>{});
}

TEST_F(Scanners, ProcedureScanOfALineNumberedFunctionWithLabels) {
  const int32_t header = LineOf(kForm, "Private Function Compute");
  // The caret is put in the middle of the function, so the scan has to find both ends from there.
  Open(LineOf(kForm, "GoSub Work"));
  tests::ErrorLog log;
  clsScanProc scan;
  scan.init(true);
  EXPECT_TRUE(log.entries.empty()) << log.entries.front();
  EXPECT_EQ(scan.ProcName, "Compute");
  EXPECT_EQ(scan.ProcTypeStr, "Function");
  // The number is 0 for the Sub tested further down as well; ProcTypeStr is what tells a Function
  // from a Sub.
  EXPECT_EQ(scan.ProcType, 0);
  EXPECT_EQ(scan.ProcStartLine, header - 2);  // the blank line and the comment above belong to it
  EXPECT_EQ(scan.ProcRealStartLine, header);
  EXPECT_EQ(scan.ProcRealEndLine, LineOf(kForm, "End Function\r\n\r\nStatic"));
  EXPECT_EQ(scan.ProcEndLine, scan.ProcRealEndLine);
  // The earlier Exit Function after Then has a single blank before it, so the four blanks make
  // LineOf pick the one that stands on its own line.
  EXPECT_EQ(scan.ProcExitLine, LineOf(kForm, "    Exit Function"));
  // The comment right under the header is not part of the declaration area, which begins with the
  // Dim two lines down. Dim, Static and Const make up its three lines, and the line-numbered Dim
  // after them is already outside.
  EXPECT_EQ(scan.ProcDeclAreaStartLine(), std::to_string(header + 2));
  EXPECT_EQ(scan.ProcDeclAreaEndLine(), std::to_string(LineOf(kForm, "    Const K")));
  EXPECT_EQ(scan.ProcDeclAreaLineCount(), "3");
  EXPECT_EQ(scan.ProcDefLineCount(), "1");
  // Declarations count wherever they stand in the body: n behind a line number, and z and w on a
  // continued line after a label. ReDim x(5) adds no second x, and the arguments come after the
  // locals.
  EXPECT_EQ(Keys(*scan.ProcVars), (std::vector<std::string>{"x", "y", "s", "n", "z", "w", "a", "b"}));
  EXPECT_TRUE(scan.ProcVars->Item("b")->IsArray());
  EXPECT_EQ(scan.ProcVars->Item("w")->Type_(), "Double");
  EXPECT_EQ(Keys(*scan.ProcConsts), (std::vector<std::string>{"K", "L"}));
  // The line number 10 is no label. Work has a Return before the next label begins, which sets
  // HasReturn, while ErrHandler has none.
  ASSERT_EQ(scan.ProcLabels->Count(), 2);
  EXPECT_EQ(scan.ProcLabels->Item(1)->Name, "Work");
  EXPECT_TRUE(scan.ProcLabels->Item(1)->HasReturn);
  EXPECT_EQ(scan.ProcLabels->Item(2)->Name, "ErrHandler");
  EXPECT_FALSE(scan.ProcLabels->Item(2)->HasReturn);

  clsScanProc without_arguments;
  // The flag decides whether the arguments join the local variables.
  without_arguments.init(false);
  EXPECT_FALSE(without_arguments.ProcVars->Contains("a"));
}

TEST_F(Scanners, ProcedureScanPlacesAndStaticHeaders) {
  const struct {
    const char* caret;  // the selection ends on this line
    const char* name;
    std::vector<std::string> vars;
  } cases[] = {
      {"Private mCount As Long", "", {}},     // declarations: no procedure
      {"  Dim c As Long", "Counter", {"c"}},  // a Static Sub declares no variable "Sub"
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caret);
    Open(1, LineOf(kForm, c.caret));
    clsScanProc scan;
    scan.init(true);
    EXPECT_EQ(scan.ProcName, c.name);
    EXPECT_EQ(Keys(*scan.ProcVars), c.vars);
    // Outside any procedure the positions are zero, not the values of a neighbouring procedure.
    if (std::string(c.name).empty()) {
      EXPECT_EQ(scan.ProcStartLine, 0);
      EXPECT_EQ(scan.ProcDeclAreaStartLine(), "0");
    }
  }
  // The last procedure owns the blank lines after it.
  Open(LineOf(kForm, "  Dim c As Long"));
  clsScanProc last;
  last.init(false);
  // The two empty lines in the search text single out the last End Sub; the earlier ones are
  // followed by only one.
  EXPECT_EQ(last.ProcRealEndLine, LineOf(kForm, "End Sub\r\n\r\n\r\n"));
  EXPECT_EQ(last.ProcEndLine, last.ProcRealEndLine + 2);
  EXPECT_EQ(last.ProcType, 0);
  EXPECT_EQ(last.ProcTypeStr, "Sub");
}

// The scans read the code as Lines reads it: a failing Lines is reported by the scan that read, whose
// lists stay empty, and once Lines reads again the same scans read the code afresh.
TEST_F(Scanners, AFailingLinesIsReportedByTheScanThatReadAndTheNextScanReadsAfresh) {
  // The project is built before the fault is set, so the failures below come from the scans
  // themselves.
  Open(LineOf(kForm, "GoSub Work"));
  tests::ErrorLog log;
  vb::InjectFault("ide.CodeModule.Lines", vb::errPermissionDenied, "frmMain");
  clsScanProc proc_scan;
  proc_scan.init(false);
  clsScanModule module_scan;
  module_scan.init("");
  vb::ClearFaults();
  ASSERT_FALSE(log.entries.empty());
  // The procedure scan reports under its own name. The module scan's failure shows up under the
  // project scan, which it calls to refresh the model. Each entry begins with the error number, 70
  // for permission denied.
  EXPECT_EQ(log.entries.front(), "70 clsScanProc.Init");
  EXPECT_EQ(log.entries.back(), "70 clsScanProject.ScanModule");
  EXPECT_EQ(proc_scan.ProcVars->Count(), 0);
  EXPECT_EQ(module_scan.ModuleVars->Count(), 0);

  // New scan objects on the same unchanged code must give full lists, so nothing from the failed
  // read may have been kept as the module's text.
  clsScanProc proc_again;
  proc_again.init(false);
  EXPECT_EQ(Keys(*proc_again.ProcVars), (std::vector<std::string>{"x", "y", "s", "n", "z", "w"}));
  clsScanModule module_again;
  module_again.init("");
  EXPECT_EQ(Keys(*module_again.ModuleVars),
            (std::vector<std::string>{"mButton", "mTimer", "mLabel", "mCount", "mNames"}));
}

}  // namespace
