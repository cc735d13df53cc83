// The statement commands that open a dialog, answered as a person would, over basFixture: the module
// byte for byte and the caret after each.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "addin/statements/basQuillo.h"
#include "platform/win/clipboard.h"
#include "tests/addin/statements/statements_fixture.h"

namespace statements_test {
namespace {

const std::string Q = "&Quillo";

using U = tests::WatchingUser;

std::vector<Row> Rows() {
  const std::vector<std::string> selectCase = {Q, "&Select", "Ca&se..."};
  const std::vector<std::string> fromEnum = {Q, "&Select", "&From Enum..."};
  const Edit enumVariable{16, 1, {"    Dim enmColor As Colors"}};
  return {
      {"GoTo a new label",
       {Q, "&GoTo..."},
       {17, 25, 17, 25},
       {{17, 1, {"    If lngValue > 0 Then GoTo Retry"}}},
       {17, 36, 17, 36},
       [](U& u) { u.Click("cmdOK").Input("Retry"); }},
      {"GoTo a label of the procedure",
       {Q, "&GoTo..."},
       {17, 25, 17, 25},
       {{17, 1, {"    If lngValue > 0 Then GoTo Retry"}}},
       {17, 36, 17, 36},
       [](U& u) { u.Set("lstList", "Retry").Click("cmdOK"); }},
      {"Insert Variable in place of a selection",
       {"Insert Varia&ble..."},
       {21, 16, 21, 23},
       {{21, 1, {"    Describe = blnDone "}}},
       {21, 24, 21, 24},
       [](U& u) { u.Set("lstList", "blnDone").Click("cmdOK"); }},
      {"With at column 9 below a line indented 4",
       {Q, "&With..."},
       {22, 9, 22, 9},
       {{22, 1, {"        With colItems", "            ", "        End With"}}},
       {23, 13, 23, 13},
       [](U& u) { u.Set("lstList", "colItems").Click("cmdOK"); },
       {{16, 1, {"    Dim colItems As Collection"}}, {22, 1, {"        "}}}},
      {"Debug.Print, typing",
       {Q, "&Error", "&Debug.Print... "},
       {22, 5, 22, 5},
       {{22, 1, {"    Debug.Print "}}},
       {22, 17, 22, 17},
       [](U& u) { u.Click("cmdOK"); },
       {{22, 1, {"    "}}}},
      {"Debug.Print a variable",
       {Q, "&Error", "&Debug.Print... "},
       {21, 23, 21, 23},
       {{22, 0, {"    Debug.Print  strText"}}},
       {22, 25, 22, 25},
       [](U& u) { u.Set("lstList", "strText").Click("cmdOK"); }},
      {"Select Case on a Long",
       selectCase,
       {22, 1, 22, 1},
       {{22,
         1,
         {"    Select Case lngValue", "    Case 1", "        ", "    Case 2", "        ", "    End Select"}}},
       {24, 9, 24, 9},
       [](U& u) { u.Set("lstList", "lngValue").Click("cmdOK").Input("1").Input("2").Input(""); }},
      {"Select Case values as literals",
       selectCase,
       {22, 1, 22, 1},
       {{22,
         1,
         {"    Select Case lngValue", "    Case \"abc\"", "        ", "    Case \"q\"", "        ",
          "    Case vbCrLf", "        ", "    Case 10", "        ", "    Case \"a\"\"b\"", "        ",
          "    End Select"}}},
       {24, 9, 24, 9},
       [](U& u) {
         u.Set("lstList", "lngValue")
             .Click("cmdOK")
             .Input("abc")
             .Input("\"q\"")
             .Input("vbCrLf")
             .Input("10")
             .Input("a\"b");
         u.Input("");
       }},
      {"Select Case UCase",
       {Q, "&Select", "Case &UCase..."},
       {22, 1, 22, 1},
       {{22, 1, {"    Select Case UCase(strText)", "    Case \"ABC\"", "        ", "    End Select"}}},
       {22, 16, 22, 16},
       [](U& u) { u.Set("lstList", "strText").Click("cmdOK").Input("abc").Input(""); }},
      {"Select Case Else on a Boolean",
       {Q, "&Select", "Case &Else..."},
       {22, 1, 22, 1},
       {{22,
         1,
         {"    Select Case blnDone", "    Case True", "        ", "    Case Else", "", "    End Select"}}},
       {24, 9, 24, 9},
       [](U& u) { u.Set("lstList", "blnDone").Click("cmdOK"); }},
      {"Select Case on a typed expression",
       selectCase,
       {22, 1, 22, 1},
       {{22, 1, {"    Select Case lngValue + 1", "    Case 7", "        ", "    End Select"}}},
       {24, 9, 24, 9},
       [](U& u) { u.Click("cmdOK").Input("lngValue + 1").Input("7").Input(""); }},
      {"Select From Enum, compact with return values",
       fromEnum,
       {22, 1, 22, 1},
       {{22,
         1,
         {"    Select Case enmColor", "    Case ecRed: Describe = \"Red\"",
          "    Case ecGreen: Describe = \"Green\"", "    Case Else: Msgbox \"Missing Case\"",
          "    End Select"}}},
       {22, 16, 22, 16},
       [](U& u) {
         u.Set("cboVarlist", "enmColor").Set("chkReturnValues", "1").Set("chkCompact", "1").Click("cmdOK");
       },
       {enumVariable}},
      {"Select From Enum, one Case",
       fromEnum,
       {22, 1, 22, 1},
       {{22, 1, {"    Select Case enmColor", "    Case ecRed, ecGreen", "        ", "    End Select"}}},
       {22, 16, 22, 16},
       [](U& u) {
         u.Set("cboVarlist", "enmColor").Set("chkSingleCase", "1").Set("chkAddCaseElse", "0").Click("cmdOK");
       },
       {enumVariable}},
      {"Dim into the procedure's declarations, the name at the caret",
       {Q, "&Variable", "&String..."},
       {22, 5, 22, 10},
       {{16, 0, {"    Dim strTotal As String"}}, {23, 1, {"    strTotal "}}},
       {23, 14, 23, 14},
       [](U& u) { u.Click("cmdOK"); },
       {{22, 1, {"    Total"}}}},
      {"Public Const in a standard module",
       {Q, "&Constant", "&Long..."},
       {7, 1, 7, 1},
       {{7, 1, {"Public Const clngMax As Long = 10"}}},
       {7, 34, 7, 34},
       [](U& u) { u.Set("txtName", "clngMax").Set("txtValue", "10").Click("cmdOK"); }},
      {"A Long constant in an Enum block is a bare member",
       {Q, "&Constant", "&Long..."},
       {4, 5, 4, 5},
       {{6, 0, {"    ecBlue"}}},
       {6, 11, 6, 11},
       [](U& u) { u.Set("txtName", "ecBlue").Click("cmdOK"); }},
      {"A variable in a Type block has no Dim",
       {Q, "&Variable", "&Long..."},
       {9, 5, 9, 5},
       {{10, 1, {"    Y As Long"}}},
       {10, 14, 10, 14},
       [](U& u) { u.Set("txtName", "Y").Click("cmdOK"); }},
      {"A new Enum with a prefix",
       {Q, "&Constant", "New &Enum..."},
       {7, 1, 7, 1},
       {{7, 1, {"Enum szSize", "    szSmall", "    szLarge", "End Enum"}}},
       {7, 12, 7, 12},
       [](U& u) {
         u.Set("txtPrefix", "sz").Set("txtName", "Size").Set("txtItems", "Small\r\n\r\nLarge").Click("cmdOk");
       }},
      {"A new Type without members",
       {Q, "&Variable", "New &User-Defined Data Type..."},
       {7, 1, 7, 1},
       {{7, 1, {"Type Box", "    ", "End Type"}}},
       {7, 9, 7, 9},
       [](U& u) { u.Set("txtName", "Box").Click("cmdOk"); }},
      {"A constant added to the enum at the caret",
       {Q, "&Constant", "Add Constant to En&um..."},
       {5, 5, 5, 5},
       {{6, 0, {"    ecBlue    'the sky"}}},
       {5, 5, 5, 5},
       [](U& u) { u.Set("txtName", "ecBlue").Set("txtDescription", "the sky").Click("cmdOk"); }},
      {"An item added to the type on a blank line of it",
       {Q, "&Variable", "Add Item to User-Defined Data Ty&pe..."},
       {10, 1, 10, 1},
       {{10, 1, {"    Y As Long"}}},
       {10, 1, 10, 1},
       [](U& u) { u.Set("txtName", "Y As Long").Click("cmdOk"); }},
      {"Explicit Argument after MsgBox",
       {Q, "Explicit Arg&ument..."},
       {22, 12, 22, 12},
       {{22, 1, {"    MsgBox Title:= "}}},
       {22, 20, 22, 20},
       [](U& u) { u.Set("lstList", "Title").Click("cmdOK"); },
       {{22, 1, {"    MsgBox "}}}},
  };
}

TEST_F(StatementsTest, DialogCommands) {
  RunRows(Rows());
}

}  // namespace
}  // namespace statements_test
