#include "cli/run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/host.h"
#include "platform/com/sqlite_script.h"
#include "platform/win/paths.h"
#include "platform/win/reset.h"
#include "tests/support/support.h"

namespace cli {
namespace {

namespace fs = std::filesystem;

class RunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = folder_.Linux();
    // The default add-in folder: complete settings, so connecting asks nothing.
    fs::copy(fs::path(ExamplesFolder()) / "addin", dir_ / "addin", fs::copy_options::recursive);
    options_.command = "run";
    options_.addinFolder = (dir_ / "addin").string();
    options_.projects.push_back((fs::path(ExamplesFolder()) / "sample" / "Sample.vbp").string());
  }
  void TearDown() override { win::Reset(); }
  int Go() {
    std::istringstream in;
    return cli::Run(options_, in, out_, err_);
  }

  tests::TempFolder folder_;
  fs::path dir_;
  Options options_;
  std::ostringstream out_, err_;
};

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(RunTest, ACopyOfAnUnchangedProjectIsByteForByteTheSame) {
  options_.outFolder = (dir_ / "out").string();
  options_.lines = {"code modMain", "caret 3 1", "print code modText"};
  ASSERT_EQ(Go(), kOk) << err_.str();
  EXPECT_NE(out_.str().find("Public Function WordCount"), std::string::npos);
  for (const auto& entry : fs::directory_iterator(fs::path(ExamplesFolder()) / "sample"))
    EXPECT_EQ(Bytes(entry.path()), Bytes(dir_ / "out" / entry.path().filename())) << entry.path();
}

TEST_F(RunTest, PrintModelSaysWhenTheModelIsBuilt) {
  options_.lines = {"print model", "tick", "print model"};
  ASSERT_EQ(Go(), kOk) << err_.str();
  const std::string out = out_.str();
  size_t notYet = out.find("no model yet: the add-in builds it on the IDE watcher's first tick");
  size_t built = out.find("procedure\tSample\tmodMain\tMain\t");
  ASSERT_NE(notYet, std::string::npos) << out;
  ASSERT_NE(built, std::string::npos) << out;
  EXPECT_LT(notYet, built);
}

TEST_F(RunTest, KeysTypeIntoTheCodeWindow) {
  options_.lines = {"code modText", "caret 3 1", "keys \"{END}{BACKSPACE}, reports and logs.{DOWN}{DOWN}+{TAB}\"",
                    "keys \"{HOME}{TAB}\"", "print code modText"};
  ASSERT_EQ(Go(), kOk) << err_.str();
  EXPECT_NE(out_.str().find("' Text helpers shared by the forms, reports and logs.\n\n"
                            "    Public Function PadLeft("),
            std::string::npos)
      << out_.str();
}

TEST_F(RunTest, FailuresNameTheCommandAndSetTheExitCode) {
  struct Case {
    std::vector<std::string> lines;
    int code;
    const char* says;
  } cases[] = {
      {{"print code NoSuchModule"}, kCommandFailed, "no component 'NoSuchModule'"},
      {{"press cmdOK"}, kCommandFailed, "none is open"},
      {{"code modMain", "caret x 1"}, kCommandFailed, "not a number"},
      {{"set \"unclosed"}, kBadCommandLine, "unclosed quote"},
      {{"print designer modMain"}, kCommandFailed, "'modMain' has no form designer"},
  };
  for (const auto& c : cases) {
    options_.lines = c.lines;
    err_.str("");
    EXPECT_EQ(Go(), c.code) << c.lines[0];
    EXPECT_NE(err_.str().find(c.says), std::string::npos) << err_.str();
  }
  options_.lines.clear();
  options_.projects = {(dir_ / "missing.vbp").string()};
  EXPECT_EQ(Go(), kSetupFailed);
}

TEST_F(RunTest, PrintDesignerShowsEachControlUnderItsContainer) {
  options_.lines = {"print designer frmMain"};
  ASSERT_EQ(Go(), kOk) << err_.str();
  EXPECT_NE(out_.str().find("[Form] frmMain caption=\"Sample Orders\" width="), std::string::npos) << out_.str();
  EXPECT_NE(out_.str().find("\n  [Frame] fraState left=3360 top=120 width=2655 height=1455 caption=\"&State\" "
                            "tabindex=6\n    [OptionButton] optState(0) left=240 top=360 width=2175 height=255 "
                            "caption=\"&New\" tabindex=7\n"),
            std::string::npos)
      << out_.str();
}

TEST_F(RunTest, TheModelListsTheMembersOfTheLibrariesFound) {
  options_.lines = {"tick", "print model"};
  ASSERT_EQ(Go(), kOk) << err_.str();
  // The sample's stdole reference is found through its description, and VBA's members are listed.
  EXPECT_NE(out_.str().find("reference\tstdole\t"), std::string::npos) << out_.str();
  EXPECT_NE(out_.str().find("library-procedure\tVBA\tInteraction\tMsgBox\tFunction(Prompt"),
            std::string::npos);
}

TEST_F(RunTest, SaveAsKeepsMemberPathsAsWrittenWhenTheDiskSpellsThemOtherwise) {
  fs::copy(fs::path(ExamplesFolder()) / "sample", dir_ / "sample");
  fs::rename(dir_ / "sample" / "modText.bas", dir_ / "sample" / "MODTEXT.bas");
  options_.projects = {(dir_ / "sample" / "Sample.vbp").string()};
  options_.lines = {"code modText", "saveas " + (dir_ / "copy").string()};
  ASSERT_EQ(Go(), kOk) << err_.str();
  std::string original = Bytes(fs::path(ExamplesFolder()) / "sample" / "Sample.vbp");
  EXPECT_EQ(Bytes(dir_ / "copy" / "Sample.vbp"), original);
  options_.lines = {"code modText"};
  options_.save = true;
  ASSERT_EQ(Go(), kOk) << err_.str();
  EXPECT_EQ(Bytes(dir_ / "sample" / "Sample.vbp"), original);
}

TEST_F(RunTest, TheBuildersDeclareAVariableAndAConstantFromTheMenu) {
  options_.lines = {"code modMain", "tick", "caret 65 5", "click \"&Quillo\" \"&Variable\" \"&Add Variable...\"",
                    "set cboDataType Long", "set txtName lngTries", "set txtDescription \"attempts so far\"",
                    "press cmdOK", "code modMain", "caret 66 5",
                    "click \"&Quillo\" \"&Constant\" \"&Add Constant...\"", "set cboAccessibility Private",
                    "set cboDataType Long", "set txtName MAX_TRIES", "set txtValue 3", "press cmdOK",
                    "print code modMain"};
  ASSERT_EQ(Go(), kOk) << err_.str();
  const std::string out = out_.str();
  EXPECT_NE(out.find("Dim mlngOrderCount As Long, mblnDirty As Boolean\nPrivate Const MAX_TRIES As Long = 3\n\n"
                     "Public Sub Main()\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("Public Function CurrentUser() As String\n    Dim strBuffer As String\n    Dim lngSize As Long\n"
                     "    Dim lngTries As Long    'attempts so far\n\n    strBuffer = String$(255, vbNullChar)\n"),
            std::string::npos)
      << out;
}

TEST_F(RunTest, TheProcedureBuilderWritesAFunctionWithTwoArguments) {
  options_.lines = {"code modMain", "tick", "caret 65 5", "click \"&Quillo\" \"Add P&rocedure...\"",
                    "set txtName CustomerLimit", "set cboAccessibility Public", "set cboReturnValueType Currency",
                    "set chkAddHeader 0", "set chkAddProcedureConstant 0", "set chkAddModuleConstant 0",
                    "set cboAddErrorHandler \"\"", "press cmdNewArg", "set cboDataType Long", "set txtName CustomerID",
                    "press optByVal(0)", "press cmdOKAndNew", "set cboDataType Double", "set txtName Factor",
                    "set chkOptional 1", "set cboDefaultValue 1", "press optByVal(0)", "press cmdOK", "press cmdOK",
                    "print code modMain", "print clipboard"};
  ASSERT_EQ(Go(), kOk) << err_.str();
  const std::string out = out_.str();
  const size_t written = out.find("Dim mlngOrderCount As Long, mblnDirty As Boolean\n"
                                  "Public Function CustomerLimit(ByVal CustomerID As Long, _\n"
                                  "                              Optional ByVal Factor As Double = 1) As Currency\n"
                                  "\n"
                                  "End Function\n");
  ASSERT_NE(written, std::string::npos) << out;
  EXPECT_LT(written, out.find("Public Sub Main()")) << out;
  EXPECT_TRUE(out.ends_with("\nCustomerLimit\n")) << out;  // print clipboard
}

TEST_F(RunTest, TheStatementCommandsWriteAnIfBlockAndALoopInsideIt) {
  options_.lines = {"code modMain", "caret 66 5", "tick", "click \"&Quillo\" \"&If\" \"&Then\"", "print caret",
                    "keys \"{DOWN}{END}\"", "click \"&Quillo\" \"&For/While\" \"&Next\"", "print code modMain",
                    "print caret"};
  ASSERT_EQ(Go(), kOk) << err_.str();
  const std::string out = out_.str();
  EXPECT_NE(out.find("67 8 67 8\n"), std::string::npos) << out;
  EXPECT_NE(out.find("    lngSize = Len(strBuffer)\n"
                     "    If  Then\n"
                     "        For  To\n"
                     "            \n"
                     "        Next\n"
                     "    End If\n"
                     "    If GetUserNameA(strBuffer, lngSize) <> 0 Then\n"),
            std::string::npos)
      << out;
  EXPECT_TRUE(out.ends_with("\n68 13 68 13\n")) << out;
}

TEST_F(RunTest, TheStatementDialogsWriteAConstantAnEnumWithAMemberAndASelectCase) {
  options_.lines = {"code modMain", "tick", "caret 12 1", "click \"&Quillo\" \"&Constant\" \"&Long...\"",
                    "set txtName MIN_ORDERS", "set txtValue 1", "press cmdOK", "caret 25 1",
                    "click \"&Quillo\" \"&Constant\" \"New &Enum...\"", "set txtPrefix sz", "set txtName Size",
                    "set txtItems Small", "press cmdOk", "caret 26 5",
                    "click \"&Quillo\" \"&Constant\" \"Add Constant to En&um...\"", "set txtName szLarge",
                    "press cmdOk", "caret 69 5", "tick", "click \"&Quillo\" \"&Select\" \"Ca&se...\"", "set lstList lngSize",
                    "press cmdOK", "answer 1", "answer \"\"", "print code modMain", "print caret"};
  ASSERT_EQ(Go(), kOk) << err_.str();
  const std::string out = out_.str();
  EXPECT_NE(out.find("Global Const DEFAULT_DISCOUNT = 0.05\nPublic Const MIN_ORDERS As Long = 1\nPublic Enum OrderState\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("End Enum\nEnum szSize\n    szSmall\n    szLarge\nEnd Enum\nPublic Type OrderLine\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("    lngSize = Len(strBuffer)\n"
                     "    Select Case lngSize\n"
                     "    Case 1\n"
                     "        \n"
                     "    End Select\n"
                     "    If GetUserNameA"),
            std::string::npos)
      << out;
  EXPECT_TRUE(out.ends_with("\n72 9 72 9\n")) << out;
}

TEST_F(RunTest, RunModeDisablesTheFileMenusFirstCommand) {
  options_.lines = {"mode run", "click File \"New Project\""};
  EXPECT_EQ(Go(), kCommandFailed);
  EXPECT_NE(err_.str().find("The control \"&New Project\" is disabled"), std::string::npos) << err_.str();
  options_.lines = {"mode run", "mode design", "click File \"New Project\""};
  EXPECT_EQ(Go(), kOk) << err_.str();
  options_.lines = {"mode fast"};
  EXPECT_EQ(Go(), kCommandFailed);
}

TEST_F(RunTest, TheCodeWindowIsActiveAgainAfterTheAboutBoxCloses) {
  options_.lines = {"code modMain", "click &Quillo Hel&p &About...", "close", "print windows"};
  ASSERT_EQ(Go(), kOk) << err_.str();
  EXPECT_NE(out_.str().find("[code] \"Sample - modMain (Code)\" visible active focus\n"), std::string::npos)
      << out_.str();
  // Before the watcher's first tick there is no model yet to keep in step: nothing is reported.
  EXPECT_EQ(out_.str().find("NewRefLibAdd"), std::string::npos) << out_.str();
}

TEST_F(RunTest, PrintBarsShowsTheErrorHandlingDropDownsWidths) {
  options_.lines = {"print bars"};
  ASSERT_EQ(Go(), kOk) << err_.str();
  size_t list = out_.str().find("[dropdown] \"&Add Error Handling\"");
  ASSERT_NE(list, std::string::npos) << out_.str();
  EXPECT_NE(out_.str().find(" width=377 dropdownwidth=240 ", list), std::string::npos) << out_.str();
}

TEST_F(RunTest, ThePropertyBuilderWritesADoublePropertyBelowTheClasssEvent) {
  options_.lines = {"code clsCustomer", "tick", "caret 13 5", "click \"&Quillo\" \"&Property\" \"&Add Property...\"",
                    "set cboDataType Double", "set txtName Discount", "set cboAccessibility Public",
                    "set cboAddErrorHandler \"\"", "press cmdOK", "print code clsCustomer"};
  ASSERT_EQ(Go(), kOk) << err_.str();
  EXPECT_NE(out_.str().find("Public Event CreditChanged(ByVal OldLimit As Currency, ByVal NewLimit As Currency)\n"
                            "Private mdblDiscount As Double\n"
                            "Public Property Get Discount() As Double\n"
                            "    Discount = mdblDiscount\n"
                            "End Property\n"
                            "\n"
                            "Public Property Let Discount(rData As Double)\n"
                            "    mdblDiscount = rData\n"
                            "End Property\n"),
            std::string::npos)
      << out_.str();
}

TEST_F(RunTest, TheClassBuilderCopiesATableOfTheHostDatabase) {
  com::CreateDatabase(win::WindowsPath((dir_ / "orders.db").string()),
                      "CREATE TABLE Customers(ID INTEGER PRIMARY KEY AUTOINCREMENT, \"Birth Date\" DATETIME);");
  options_.lines = {"host " + (dir_ / "orders.db").string() + " dao", "click \"&Quillo\" \"Add Cl&ass...\"",
                    "set txtClassName clsCustomerRow", "set TabMain Properties", "press cmdFromTable",
                    "set cboTables Customers", "press cmdOK", "press cmdCreate", "print code clsCustomerRow",
                    "host none", "click \"&Quillo\" \"Add Cl&ass...\"", "set TabMain Properties", "print dialog",
                    "press cmdCancel"};
  ASSERT_EQ(Go(), kOk) << err_.str();
  const std::string out = out_.str();
  EXPECT_NE(out.find("host database Z:"), std::string::npos) << out;
  const size_t members = out.find("Private mlngID As Long\nPrivate mdtmBirthDate As Date\nPrivate mrsRecordset As "
                                  "Recordset\nPrivate mblnLoaded As Boolean\n");
  const size_t load = out.find("Private Sub Load()\n"
                               "    With Recordset\n"
                               "        mlngID = Nz(.Fields(\"ID\").Value)\n"
                               "        Me.BirthDate = Nz(.Fields(\"Birth Date\").Value)\n"
                               "    End With\n"
                               "    mblnLoaded = True\n"
                               "End Sub\n"
                               "Public Sub Update()\n");
  const size_t terminate = out.find("Private Sub Class_Initialize()\n"
                                    "    Set Recordset = CurrentDb.OpenRecordset(\"Customers\", dbOpenDynaset)\n"
                                    "End Sub\n"
                                    "Private Sub Class_Terminate()\n"
                                    "    Recordset.Close\n"
                                    "    Set Recordset = Nothing\n"
                                    "End Sub\n");
  ASSERT_NE(members, std::string::npos) << out;
  ASSERT_NE(load, std::string::npos) << out;
  ASSERT_NE(terminate, std::string::npos) << out;
  EXPECT_LT(members, load);
  EXPECT_LT(load, terminate);
  // Without the host the button to copy a table is gone.
  EXPECT_NE(out.find("CommandButton cmdFromTable \"Copy from &table\" (hidden or disabled)", terminate), std::string::npos)
      << out;

  options_.lines = {"host " + (dir_ / "missing.db").string()};
  err_.str("");
  EXPECT_EQ(Go(), kCommandFailed);
  EXPECT_NE(err_.str().find("Could not find file 'Z:"), std::string::npos) << err_.str();
}

}  // namespace
}  // namespace cli
