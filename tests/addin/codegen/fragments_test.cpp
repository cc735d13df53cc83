// Tests addin/codegen/fragment_merge.cpp, fragment_fields.cpp, fragment_folders.cpp, error_handlers.cpp.
// Fragments and error-handler templates merged into procedures: their parts at the declarations, the
// exit and the caret, their fields declared, and the folders that need a referenced library.
#include <gtest/gtest.h>

#include <string>

#include "addin/codegen/error_handlers.h"
#include "addin/codegen/fragment_fields.h"
#include "addin/codegen/fragment_folders.h"
#include "addin/codegen/fragment_merge.h"
#include "addin/codegen/globals.h"
#include "addin/codegen/prefix_table.h"
#include "addin/model/clsScanProc.h"
#include "addin/services/modCodeFolders.h"
#include "tests/addin/codegen/codegen_fixture.h"

namespace {

// Checks how fragments and error-handler templates are read and merged into code, both in a module
// open at a caret and in the text of a generated procedure. Merge() opens kModule and runs a
// fragment through FragmentToProcedureAdd, and the tests then read the module back. The prefix
// table loaded in SetUp() decides the names that fields get, so the expected names change with it.
// Carets are given in kModule's line numbers, while results are read at lines already shifted by
// the merge.
const char* const kModule =
    "Option Explicit\r\n"                 // 1
    "Function Go(a As Long) As Long\r\n"  // 2
    "    Dim x As Long\r\n"               // 3
    "\r\n"                                // 4
    "    x = a\r\n"                       // 5
    "    If x Then Exit Function\r\n"     // 6
    "\r\n"                                // 7
    "    Go = x\r\n"                      // 8
    "End Function\r\n"                    // 9
    "Sub Done()\r\n"                      // 10
    "    Call Show()\r\n"                 // 11
    "    Exit Sub\r\n"                    // 12
    "Fail:\r\n"                           // 13
    "End Sub";                            // 14
const char* const kDone = "Sub Done()\r\n    Call Show()\r\n    Exit Sub\r\nFail:\r\nEnd Sub";

class Fragments : public tests::CodegenTest {
 protected:
  // The file has to exist before the table is read from it. Double has no entry, which gives the
  // field tests a type without a prefix.
  void SetUp() override {
    CodegenTest::SetUp();
    WriteAddin("qlotp.ini", "[Prefix]\r\nLong=lng\r\nString=str\r\n");
    basGlobal::TypePrefixFromIniFile();
  }
  // Opens kModule afresh on each call, so a second Merge() in one test does not build on the first
  // one's result.
  void Merge(const std::string& fragment, ide::FixtureSelection caret) {
    Open(kModule, caret);
    std::string text = fragment;
    clsScanProc scan;
    basGlobal::FragmentToProcedureAdd(text, &scan);
  }
};

TEST_F(Fragments, MergedIntoTheProcedureAtTheCaret) {
  struct Case {
    const char* what;
    const char* fragment;
    ide::FixtureSelection caret;
    const char* code;  // the procedure afterwards
  };
  const Case cases[] = {
      {"no markers, one line, inside the caret line",
       "+ 1",
       {.component = "basMain", .startLine = 5, .startColumn = 10},
       "Function Go(a As Long) As Long\r\n    Dim x As Long\r\n\r\n    x = a + 1 \r\n"
       "    If x Then Exit Function\r\n\r\n    Go = x\r\nEnd Function"},
      {"several lines below a non-blank caret line",
       "y = 1\r\nz = 2\r\n",
       {.component = "basMain", .startLine = 5, .startColumn = 9},
       "Function Go(a As Long) As Long\r\n    Dim x As Long\r\n\r\n    x = a\r\ny = 1\r\nz = 2\r\n"
       "    If x Then Exit Function\r\n\r\n    Go = x\r\nEnd Function"},
      {"one line on a blank caret line",
       "    Beep",
       {.component = "basMain", .startLine = 7},
       "Function Go(a As Long) As Long\r\n    Dim x As Long\r\n\r\n    x = a\r\n"
       "    If x Then Exit Function\r\n    Beep\r\n    Go = x\r\nEnd Function"},
      {"top after the declarations; the Exit inside an If does not count, so the bottom goes before End",
       "\r\n    On Error GoTo Fail\r\n<end_of_top>\r\n<begin_of_bottom>\r\nFail:\r\n",
       {.component = "basMain", .startLine = 8},
       "Function Go(a As Long) As Long\r\n    Dim x As Long\r\n    On Error GoTo Fail\r\n\r\n    x = a\r\n"
       "    If x Then Exit Function\r\n\r\n    Go = x\r\nFail:\r\nEnd Function"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Merge(c.fragment, c.caret);
    EXPECT_EQ(Code(), std::string("Option Explicit\r\n") + c.code + "\r\n" + kDone);
  }
}

TEST_F(Fragments, BottomBeforeTheExitStatementAndCursor) {
  Merge("<begin_of_bottom>\r\n    Log<cursor>\r\n",
        {.component = "basMain", .startLine = 11, .startColumn = 5});
  EXPECT_EQ(Module()->Lines(10, 6),
            "Sub Done()\r\n    Call Show()\r\n    Log\r\n    Exit Sub\r\nFail:\r\nEnd Sub");
  EXPECT_EQ(Caret(), (std::vector<int32_t>{12, 8, 12, 8}));
  // An empty middle part leaves the caret line alone.
  Merge("<begin_of_bottom>\r\n    Log\r\n", {.component = "basMain", .startLine = 11, .startColumn = 9});
  EXPECT_EQ(Module()->Lines(11, 1), "    Call Show()");
}

TEST_F(Fragments, FieldsAreNamedAndDeclared) {
  struct Case {
    const char* field;
    const char* type;
    const char* name;
    const char* defaultValue;
    const char* inner;
  };
  // A default value makes the field a constant, and c goes in front of the type's prefix: c, str
  // and Title give cstrTitle. The digit in LONG1 is not part of the type. The returned text is the
  // inside of the braces as written, blanks included, but it is empty when the field has no type.
  const Case cases[] = {
      {"{LONG:Count}", "Long", "lngCount", "", "LONG:Count"},
      {"{STRING:Title=\"Sales\"}", "String", "cstrTitle", "\"Sales\"", "STRING:Title=\"Sales\""},
      {"{LONG1: count }", "Long", "count", "", "LONG1: count "},  // lower case stays as written
      {"{LONG}", "Long", "lng", "", "LONG"},                      // only a type: the prefix alone
      {"{DOUBLE}", "Double", "varDOUBLE", "", "DOUBLE"},          // no prefix: "var" and the type
      {"{:x}", "", "x", "", ""},                                  // no type
      {"{}", "", "", "", ""},
  };
  for (const auto& c : cases) {
    std::string type, name, defaultValue;
    EXPECT_EQ(basGlobal::FragmentFieldParse(c.field, type, name, defaultValue, false, true), c.inner)
        << c.field;
    EXPECT_EQ(type, c.type) << c.field;
    EXPECT_EQ(name, c.name) << c.field;
    EXPECT_EQ(defaultValue, c.defaultValue) << c.field;
  }
}

TEST_F(Fragments, FieldsOfAFragmentInTheProcedure) {
  // The second field differs from the first only in case, so it takes the name lngTotal and gets
  // no declaration of its own, although a lower-case name would otherwise stay as written. The
  // field with a default becomes a Const above the Dims. The last one resolves to x, which Go
  // already declares, so nothing is added for it.
  Merge("    lngTotal = {LONG:Total} + {long:total} + {STRING:Title=\"x\"} + {LONG:x}\r\n",
        {.component = "basMain", .startLine = 7});
  EXPECT_EQ(Module()->Lines(2, 9),
            "Function Go(a As Long) As Long\r\n    Const cstrTitle As String = \"x\"\r\n    Dim x As Long\r\n"
            "    Dim lngTotal As Long\r\n\r\n    x = a\r\n    If x Then Exit Function\r\n"
            "    lngTotal = lngTotal + lngTotal + cstrTitle + x\r\n    Go = x");
  // An open "{" ends the replacing; the rest goes in as it is.
  Merge("    y = {LONG:Count} + {LONG:Other\r\n", {.component = "basMain", .startLine = 7});
  EXPECT_EQ(Module()->Lines(4, 5),
            "    Dim lngCount As Long\r\n\r\n    x = a\r\n    If x Then Exit Function\r\n    y = lngCount + "
            "{LONG:Other");
}

TEST_F(Fragments, MergedIntoGeneratedText) {
  const std::string plain = "Sub DoIt()\r\n    Dim a As Long\r\n\r\nEnd Sub\r\n";
  // This text has the exit label that the <BeforeHandleExitLabel> part goes above and the Exit Sub
  // that the bottom part goes above. The plain text has neither, so there both parts go before End
  // Sub.
  const std::string handled =
      "Sub DoIt()\r\n    Dim a As Long\r\n    On Error GoTo HandleError\r\n\r\nHandleExit:\r\n    Exit "
      "Sub\r\n"
      "HandleError:\r\n    Resume HandleExit\r\nEnd Sub\r\n";
  struct Case {
    const char* what;
    std::string text;
    const char* fragment;
    const char* merged;
  };
  // There is no caret here, so the middle part goes below the declarations and any On Error line.
  // Middle alone uses up the blank line there; with more parts, blank lines keep them apart.
  const Case cases[] = {
      {"top and bottom, no Exit", plain,
       "    Top\r\n<end_of_top>\r\n    Middle\r\n<begin_of_bottom>\r\n    Bottom\r\n",
       "Sub DoIt()\r\n    Dim a As Long\r\n    Top\r\n\r\n    Middle\r\n\r\n    Bottom\r\nEnd Sub\r\n"},
      {"no markers", plain, "    Middle", "Sub DoIt()\r\n    Dim a As Long\r\n    Middle\r\nEnd Sub\r\n"},
      {"before the exit label, bottom before Exit", handled,
       "    Work\r\n<BeforeHandleExitLabel>\r\n    Cleanup\r\n<begin_of_bottom>\r\n    Last\r\n",
       "Sub DoIt()\r\n    Dim a As Long\r\n    On Error GoTo HandleError\r\n    Work\r\n\r\n    "
       "Cleanup\r\n\r\n"
       "HandleExit:\r\n    Last\r\n    Exit Sub\r\nHandleError:\r\n    Resume HandleExit\r\nEnd Sub\r\n"},
      {"before the exit label without one: before End", plain,
       "    Work\r\n<BeforeHandleExitLabel>\r\n    Cleanup\r\n",
       "Sub DoIt()\r\n    Dim a As Long\r\n    Work\r\n\r\n    Cleanup\r\nEnd Sub\r\n"},
  };
  for (const auto& c : cases) {
    std::string text = c.text, fragment = c.fragment;
    basGlobal::FragmentToTextOfProcedureAdd(fragment, text, "Sub");
    EXPECT_EQ(text, c.merged) << c.what;
  }
}

TEST_F(Fragments, IndentAddToFragment) {
  // A blank line is indented like the others, and the line break at the end is dropped.
  std::string text = "a\r\n\r\nb\r\n";
  basGlobal::IndentAddToFragment(text, 4);
  EXPECT_EQ(text, "    a\r\n    \r\n    b");
  Open("Sub A()\r\n      x = 1\r\nEnd Sub", {.component = "basMain", .startLine = 2, .startColumn = 7});
  text = "y";
  // With -1 the width comes from the open module: the caret is at column 7 of a line indented by
  // six blanks, so y gets six.
  basGlobal::IndentAddToFragment(text, -1);
  EXPECT_EQ(text, "      y");
}

TEST_F(Fragments, ErrorHandlerTextGet) {
  WriteAddin("quillo/Fragments/ErrorHandlers/Resume Next.bas", "    On Error Resume Next\r\n");
  EXPECT_EQ(basGlobal::ErrorHandlerTextGet("Resume Next"), "    On Error Resume Next\r\n");
  EXPECT_EQ(basGlobal::ErrorHandlerTextGet("Resume Next.BAS"), "    On Error Resume Next\r\n");
  const auto error = vb::TryCall([] { basGlobal::ErrorHandlerTextGet("Missing"); }).second;
  EXPECT_EQ(error.Number(), vb::errFileNotFound);
  EXPECT_NE(error.Description().find("Missing.bas"), std::string::npos);
  // A name with a folder or drive part fails as a bad file name, not as a missing file, whichever
  // slash it uses.
  for (const char* name : {"..\\..\\qlousr.ini", "C:x", "a/b", "x\\y"})
    EXPECT_EQ(tests::ErrorOf([&] { basGlobal::ErrorHandlerTextGet(name); }), vb::errBadFileNameOrNumber)
        << name;
}

TEST_F(Fragments, FolderCheckByReferencedLibrary) {
  EXPECT_TRUE(basGlobal::FragmentFolderCheck("C:\\x\\Database"));  // no file: every folder suits
  WriteAddin("qlorefra.ini", "[fragments/reference]\r\nDatabase=ADODB\r\n=ignored\r\n");
  ReferencesSeen = std::make_shared<NameCollection>();
  ReferencesSeen->Add("VBA", "VBA");
  const std::string fragments = modCodeFolders::FragmentsFolder();
  const auto items = basGlobal::FragmentFolderItemsGet();
  ASSERT_TRUE(items);
  EXPECT_EQ(items->Count(), 1);
  EXPECT_TRUE(basGlobal::FragmentFolderCheck(fragments));
  EXPECT_TRUE(basGlobal::FragmentFolderCheck(fragments + "\\Strings\\"));
  EXPECT_FALSE(basGlobal::FragmentFolderCheck(fragments + "\\Database"));
  // A listed folder name counts at any depth: Database in the middle of the path bars Recordsets
  // below it as well, until ADODB is among the references.
  EXPECT_FALSE(basGlobal::FragmentFolderCheck(fragments + "\\Work\\Database\\Recordsets"));
  ReferencesSeen->Add("ADODB", "ADODB");
  EXPECT_TRUE(basGlobal::FragmentFolderCheck(fragments + "\\Database"));
}

}  // namespace
