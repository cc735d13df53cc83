// What a statement is: a header and its name, a label, an End line (on the header's line too), the
// name of a Type or Enum block.
#include "platform/vb/code_statements.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace vb {
namespace {

TEST(CodeStatements, WhatTheHeaderRuleTakes) {
  struct Row {
    const char* statement;
    const char* kind;
    const char* name;
  };
  const std::vector<Row> rows = {
      {"Public Sub Main()", "Sub", "Main"},
      {"Private Static Function F() As Long", "Function", "F"},
      {"Friend Property Get Count() As Long", "Property", "Count"},
      {"Static Sub S", "Sub", "S"},
      {"  sub   lower ( )", "Sub", "lower"},
      {"Public Sub [Odd Name]()", "Sub", "Odd Name"},
      {"sUB As Long", "", ""},
      {"Public FunctionKey As Long", "", ""},
      {"Subtotal = 1", "", ""},
      {"Sub_Total = 1", "", ""},
      {"Property Value As Long", "", ""},
      {"Public Declare Sub Sleep Lib \"kernel32\" (ByVal n As Long)", "", ""},
      {"Public Event Changed()", "", ""},
      {"Global Sub G()", "", ""},
      {"Private  Sub TwoBlanks()", "Sub", "TwoBlanks"},
      {"Private\tSub Tabbed()", "Sub", "Tabbed"},
      {"Public Sub FunctionKeys()", "Sub", "FunctionKeys"},
      {"Friendly = 1", "", ""},
      {"Static lngCount As Long", "", ""},
      {"' Sub Commented()", "", ""},
      {"FRIEND FUNCTION Loud()", "Function", "Loud"},
      {"Static Function Counted() As Long", "Function", "Counted"},
      {"Set Subject = Nothing", "", ""},
      {"Su = 1", "", ""},
      {"Propertys = 1", "", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.statement);
    const Header header = HeaderOf(row.statement);
    EXPECT_EQ(header.kind, row.kind);
    EXPECT_EQ(header.name, row.name);
  }
  EXPECT_EQ(HeaderOf("Property Let Size(v)").property, "Let");
  // The scope word as VB reads it, any case, and Static after it or alone.
  for (const auto& [statement, scope, isStatic] :
       std::vector<std::tuple<std::string, std::string, bool>>{{"private sub LowerPriv()", "Private", false},
                                                               {"Private Static Sub Tick()", "Private", true},
                                                               {"PUBLIC STATIC FUNCTION F()", "Public", true},
                                                               {"Static Sub Tick()", "", true},
                                                               {"Friend Property Get P()", "Friend", false},
                                                               {"Sub Plain()", "", false}}) {
    const Header header = HeaderOf(statement);
    EXPECT_EQ(header.scope, scope) << statement;
    EXPECT_EQ(header.isStatic, isStatic) << statement;
  }
}

// A label is a name VB does not reserve, followed by its own colon; a line number is digits.
TEST(CodeStatements, Labels) {
  for (const auto& [statement, label] : std::vector<std::pair<std::string, std::string>>{
           {"Retry: a = 1", "Retry"},
           {"  10 x = 1", "10"},
           {"140: x", "140"},
           {"Else: y", ""},
           {"a := 1", ""},
           {"x = 1", ""},
           {"GoTo Done:", ""},
           {"If a Then GoTo Done:", ""},
           {"Done:", "Done"},
           {"100 x = 1", "100"},
           {"DoEvents: Form1.Refresh", ""},
           {"doevents: x", ""},
           {"Debug: x", ""},
           {"Beep: x", "Beep"},
           {"Refresh: x", "Refresh"},
           {"Close: x", ""},
           {"Randomize: x", ""},
           {"Stop: x", ""},
           {"Me: x", ""},
           {"WITHEVENTS: x", ""},
           {"Implementing: x", "Implementing"},
           {"ErrorHandlerOfALongProcedure: x", "ErrorHandlerOfALongProcedure"},
           {"\xC9t\xE9: x", "\xC9t\xE9"},
       })
    EXPECT_EQ(LabelAt(statement), label) << statement;
  EXPECT_TRUE(IsReserved("DOEVENTS"));
  EXPECT_FALSE(IsReserved("DoEvent"));
  // VB refuses a reserved word as a name, but takes the library procedures that read as statements
  // and the words of 64-bit VBA.
  for (const char* word : {"Do", "call", "XOR", "Mod", "Not", "Like", "Event", "RaiseEvent", "GoSub", "Stop",
                           "TypeOf", "AddressOf", "Int", "Len"})
    EXPECT_TRUE(IsRefusedName(word)) << word;
  for (const char* word : {"Randomize", "reset", "LongPtr", "CLngLng", "Total", "Dox"})
    EXPECT_FALSE(IsRefusedName(word)) << word;
  // What a GoTo may name, whole: a label without its colon, or a line number.
  for (const auto& [text, label] : std::vector<std::pair<std::string, bool>>{
           {"Retry", true},
           {"140", true},
           {"\xC9t\xE9", true},
           {"1abc", false},
           {"1.5", false},
           {"Next", false},
           {"Retry:", false},
           {"a b", false},
           {" Retry", false},
           {"", false},
       })
    EXPECT_EQ(IsLabel(text), label) << text;
}

// An End line, and one after other statements and a colon: from where EndAfterColonAt says it begins
// ("" when there is none).
TEST(CodeStatements, EndLines) {
  struct Row {
    const char* statement;
    bool end;
    const char* afterColon;
  };
  const std::vector<Row> rows = {
      {"End Sub", true, ""},
      {"End  Function ' done", true, ""},
      {"End Property: ", true, ""},
      {"End Subtotal", false, ""},
      {"End", false, ""},
      {"end\tsub", true, ""},
      {"End Select", false, ""},
      {"End With: End Sub", false, "End Sub"},
      {"Public Function Px(ByVal t As Long) As Long: Px = t / 14: End Function", false, "End Function"},
      {"Private Sub Form_Load(): End Sub", false, "End Sub"},
      {"Sub A(): Done: End Sub ' one line", false, "End Sub ' one line"},
      {"Sub A(): s = \": End Sub\"", false, ""},
      {"Sub A() ' : End Sub", false, ""},
      {"x = 1: End Sub", false, "End Sub"},
      {"F6 = 1:\tEnd Function", false, "End Function"},
      {"Done: x = 1: End Sub", false, "End Sub"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.statement);
    EXPECT_EQ(IsProcEnd(row.statement), row.end);
    const size_t at = EndAfterColonAt(row.statement);
    EXPECT_EQ(at == std::string_view::npos ? "" : std::string_view(row.statement).substr(at), row.afterColon);
    EXPECT_EQ(EndsOnItsLine(row.statement), *row.afterColon != '\0');
  }
}

// A statement is found where VB reads one, never in a comment, a comment continued over lines (its
// lines joined) or a literal.
TEST(CodeStatements, HoldsAStatement) {
  struct Row {
    const char* code;
    bool holds;
  };
  const std::vector<Row> rows = {
      {"On Error Resume Next", true},
      {"\ton\terror  resume next", true},
      {"Debug.Print \"x\": On Error Resume Next", true},
      {"Done: On Error Resume Next ' at last", true},
      {"10 On Error Resume Next", true},
      {"If blnQuiet Then On Error Resume Next", true},
      {"If a Then b = 1 Else On Error Resume Next", true},
      {"' On Error Resume Next", false},
      {"x = 1 ' a comment _ On Error Resume Next", false},
      {"Rem On Error Resume Next", false},
      {"s = \"On Error Resume Next\"", false},
      {"s = \"If a Then On Error Resume Next\"", false},
      {"Call NoOn Error Resume Next", false},
      {"On Error Resume", false},
      {"On Local Error Resume Next", true},
      {"If a Then On  local  Error Resume Next", true},
      {"On Local Resume Next", false},
      {"", false},
  };
  for (const Row& row : rows)
    EXPECT_EQ(HoldsStatement(row.code, "On Error Resume Next"), row.holds) << row.code;
  // What follows the words decides, asked of each such statement in turn.
  std::vector<std::string> rests;
  auto label = [&](std::string_view rest) {
    rests.emplace_back(rest);
    return rest != "0";
  };
  EXPECT_FALSE(HoldsStatement("On Error GoTo 0", "On Error GoTo", label));
  EXPECT_TRUE(HoldsStatement("On Error GoTo 0: On Error GoTo oops ' here", "On Error GoTo", label));
  EXPECT_TRUE(HoldsStatement("On Local Error GoTo oops", "On Error GoTo", label));
  EXPECT_EQ(rests, (std::vector<std::string>{"0", "0", "oops", "oops"}));
  EXPECT_TRUE(HoldsStatement("Const cstrProcedure = \"Describe\"", "Const cstrProcedure = \"Describe\""));
  EXPECT_FALSE(HoldsStatement("Const cstrProcedure = \"Describe2\"", "Const cstrProcedure = \"Describe\""));
}

// A statement after others and a colon, where a line is split before it: never one the line holds
// first, nor one a one-line If on the line takes.
TEST(CodeStatements, AStatementAfterAColon) {
  struct Row {
    const char* line;
    const char* from;  // "" when there is none to split before
  };
  const std::vector<Row> rows = {
      {"Case 1: Exit Sub", "Exit Sub"},
      {"    Debug.Print a:  Exit Sub ' out", "Exit Sub ' out"},
      {"Done: x = 1: Exit Sub", "Exit Sub"},
      {"10 x = 1: Exit Sub", "Exit Sub"},
      {"x = 1: Done: Exit Sub", "Exit Sub"},
      {"Exit Sub", ""},
      {"Done: Exit Sub", ""},
      {"Exit Sub: x = 1", ""},
      {"x = 1: Exit Subtotal", ""},
      {"x = 1: If a Then Exit Sub", ""},
      {"x = 1: If a Then y = 2: Exit Sub", ""},
      {"If a Then y = 2: Exit Sub", ""},
      {"Case 2: If a Then Exit Sub Else Exit Sub", ""},
      {"s = \": Exit Sub\"", ""},
      {"x = 1 ' : Exit Sub", ""},
      {"x = 1: If a Then", ""},
      {"If a Then: Exit Sub", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.line);
    const size_t at = StatementAfterColonAt(row.line, "Exit Sub");
    EXPECT_EQ(at == std::string_view::npos ? "" : std::string_view(row.line).substr(at), row.from);
  }
  EXPECT_EQ(StatementAfterColonAt("x = 1: On Local Error GoTo 0", "On Error GoTo"), 7u);
}

// Where VB, having read a line, has read a Select Case and not yet its first Case.
TEST(CodeStatements, ASelectCaseOpensTheGap) {
  for (const char* opens :
       {"Select Case y", "select  case y ' x: y", "x = 1: Select Case y", "Retry: Select Case n",
        "10 x = 1: Select Case n", "Case 1: Select Case m", "x = \"a:b\": Select Case n"})
    EXPECT_TRUE(OpensSelectGap(opens)) << opens;
  for (const char* not_ :
       {"Select Case y: Case 1", "x = 1: Select Case y: Case Else: z = 2", "Selected = 1",
        "x = 1 ' : Select Case y", "s = \": Select Case y\"", "Select Case y: End Select", "Case 1", ""})
    EXPECT_FALSE(OpensSelectGap(not_)) << not_;
}

TEST(CodeStatements, BlocksOptionsAndDirectives) {
  for (const auto& [statement, name] :
       std::vector<std::pair<std::string, std::string>>{{"Public Enum eColors", "eColors"},
                                                        {"Enum  E", "E"},
                                                        {"Private Enum E ' x", "E"},
                                                        {"Public enums As New Collection", ""},
                                                        {"Public Enumerate As Long", ""},
                                                        {"Enum", ""}})
    EXPECT_EQ(BlockName(statement, "Enum"), name) << statement;
  EXPECT_TRUE(IsEndOf("End Type ' t", "Type"));
  EXPECT_FALSE(IsEndOf("End Type!", "Type"));
  EXPECT_TRUE(IsOption("DefLng A-Z"));
  EXPECT_FALSE(IsOption("Optional = 1"));
  EXPECT_EQ(DirectiveOf("# End If"), Directive::EndIf);
  EXPECT_EQ(DirectiveOf("#ElseIf X Then"), Directive::ElseIf);
  EXPECT_EQ(DirectiveOf("#Const X = 1"), Directive::Other);
}

}  // namespace
}  // namespace vb
