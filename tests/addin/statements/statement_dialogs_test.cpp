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

// The typed items of the Variable, Constant and Property menus: a constant's value as typed and as
// written; the last three types have no constant item.
struct TypeItem {
  // prefix goes into the names the rows build: strTotal for a variable, cstrMax for a constant,
  // mstrSize for the member behind a property. type is written into the expected code and also
  // decides which property procedures are expected.
  std::string caption, type, prefix, value, literal;
};
// A String value gains quotes and a Date its # signs; the other values are written as typed. An
// empty value marks a type without a constant item, which is what TypedDeclarationRows tests.
const std::vector<TypeItem> kTypeItems = {
    {"&String...", "String", "str", "top", "\"top\""},
    {"B&yte...", "Byte", "byt", "255", "255"},
    {"&Boolean...", "Boolean", "bln", "True", "True"},
    {"&Integer...", "Integer", "int", "-1", "-1"},
    {"&Long...", "Long", "lng", "10", "10"},
    {"Sin&gle...", "Single", "sng", "1.5", "1.5"},
    {"&Double...", "Double", "dbl", "2.5", "2.5"},
    {"&Currency...", "Currency", "cur", "9.99", "9.99"},
    {"Da&te...", "Date", "dtm", "1/2/2026", "#1/2/2026#"},
    {"&Variant...", "Variant", "var", "", ""},
    {"&Object...", "Object", "obj", "", ""},
    {"Collectio&n...", "Collection", "col", "", ""},
};

// A property between the Function and the Property Get: its member among the declarations, Get and
// Let (Set for an object, both for a Variant) below the caret's blank line, one blank line above the
// Property Get.
std::vector<Edit> PropertyEdits(const TypeItem& t) {
  // True for the types whose values need Set. A Variant may hold either kind, so it is left out
  // here and dealt with by name below.
  const bool object = t.type == "Object" || t.type == "Collection";
  const std::string member = "m" + t.prefix + "Size", set = object ? "Set " : "";
  std::vector<std::string> get = {"    " + set + "Size = " + member};
  // The getter of a Variant has to ask at run time whether it holds an object, since VB needs Set
  // for one and a plain assignment for other values. The small i of "End if" and the blank line
  // after it are part of the expected text.
  if (t.type == "Variant")
    get = {"    If IsObject(" + member + ") Then",
           "        Set Size = " + member,
           "    Else",
           "        Size = " + member,
           "    End if",
           ""};
  // For a Long this gives eight lines: the Get with its body, its End Property and a blank line,
  // then the same four for the Let.
  std::vector<std::string> lines = {"Property Get Size() As " + t.type};
  lines.insert(lines.end(), get.begin(), get.end());
  lines.insert(lines.end(), {"End Property", ""});
  if (!object)
    lines.insert(lines.end(), {"Property Let Size(rData As " + t.type + ")", "    " + member + " = rData",
                               "End Property", ""});
  if (object || t.type == "Variant")
    lines.insert(lines.end(), {"Property Set Size(rData As " + t.type + ")", "    Set " + member + " = rData",
                               "End Property", ""});
  return {{12, 0, {"Private " + member + " As " + t.type}}, {26, 0, lines}};
}

// One row per typed item: a Dim of the word at the caret into the procedure's declarations, the
// prefixed name put in its place; a public constant on a blank line of the declarations; a property.
std::vector<Row> TypedDeclarationRows() {
  std::vector<Row> rows;
  for (const auto& t : kTypeItems) {
    const std::string name = t.prefix + "Total";
    rows.push_back({"Dim " + t.type,
                    {Q, "&Variable", t.caption},
                    {22, 5, 22, 10},
                    {{16, 0, {"    Dim " + name + " As " + t.type}}, {23, 1, {"    " + name + " "}}},
                    {23, 6 + vb::Len(name), 23, 6 + vb::Len(name)},
                    [](U& u) { u.Click("cmdOK"); },
                    {{22, 1, {"    Total"}}}});
  }
  for (const auto& t : kTypeItems) {
    if (t.value.empty()) continue;
    // The line is built first because the caret is expected right behind it, at its length plus
    // one. For a Long it is "Public Const clngMax As Long = 10", 33 characters, so the caret
    // column is 34.
    const std::string line = "Public Const c" + t.prefix + "Max As " + t.type + " = " + t.literal;
    rows.push_back(
        {"Const " + t.type,
         {Q, "&Constant", t.caption},
         {7, 1, 7, 1},
         {{7, 1, {line}}},
         {7, vb::Len(line) + 1, 7, vb::Len(line) + 1},
         [t](U& u) { u.Set("txtName", "c" + t.prefix + "Max").Set("txtValue", t.value).Click("cmdOK"); }});
  }
  // The dialog gets a name only; the type and the member's prefix follow from the menu item. The
  // caret stays on its blank line, which the new member has moved from 24 to 25.
  for (const auto& t : kTypeItems)
    rows.push_back({"Property " + t.type,
                    {Q, "&Property", t.caption},
                    {24, 1, 24, 1},
                    PropertyEdits(t),
                    {25, 1, 25, 1},
                    [](U& u) { u.Set("txtName", "Size").Click("cmdOK"); }});
  return rows;
}

}  // namespace

// Joins the typed rows and the dialog rows below into one table, which EveryStatementCommand runs
// after BlockAndLineRows. A row's action gives its answers in the order in which the dialogs ask
// for them.
std::vector<Row> DialogRows() {
  std::vector<Row> rows = TypedDeclarationRows();
  const std::vector<std::string> selectCase = {Q, "&Select", "Ca&se..."};
  // The options shape the block. Compact with return values puts a Case and its assignment on one
  // line, and the text returned is the member without its ec prefix, so ecRed gives "Red". A
  // single Case joins the members with commas. The row that leaves chkAddCaseElse alone gets a
  // Case Else; those that set it to 0 do not.
  const std::vector<std::string> fromEnum = {Q, "&Select", "&From Enum..."};
  const Edit enumVariable{16, 1, {"    Dim enmColor As Colors"}};
  const std::vector<Row> dialogs = {
      {"GoTo a new label",
       {Q, "&GoTo..."},
       {22, 20, 22, 20},
       {{22, 1, {"    If blnDone Then GoTo Again"}}},
       {22, 31, 22, 31},
       [](U& u) { u.Click("cmdOK").Input("Again"); },
       {{22, 1, {"    If blnDone Then"}}},
       0,
       "Again:"},
      {"GoTo a label of the procedure",
       {Q, "&GoTo..."},
       {22, 20, 22, 20},
       {{22, 1, {"    If blnDone Then GoTo Retry"}}},
       {22, 31, 22, 31},
       [](U& u) { u.Set("lstList", "Retry").Click("cmdOK"); },
       {{22, 1, {"    If blnDone Then"}}}},
      {"Insert Variable in place of a selection",
       {"Insert Varia&ble..."},
       {21, 16, 21, 23},
       {{21, 1, {"    Describe = blnDone "}}},
       {21, 24, 21, 24},
       [](U& u) { u.Set("lstList", "blnDone").Click("cmdOK"); }},
      {"Insert Variable from the menu",
       {Q, "Insert Varia&ble..."},
       {21, 16, 21, 23},
       {{21, 1, {"    Describe = lngValue "}}},
       {21, 25, 21, 25},
       [](U& u) { u.Set("lstList", "lngValue").Click("cmdOK"); }},
      {"Insert Variable, a new one",
       {"Insert Varia&ble..."},
       {21, 16, 21, 23},
       {{16, 0, {"    Dim strName As String"}}, {22, 1, {"    Describe = strName "}}},
       {22, 24, 22, 24},
       [](U& u) {
         // Two dialogs are answered in turn: the first OK takes the New Variable entry of the
         // chooser, the second confirms the dialog for the variable. No type is set, and the Dim
         // comes out As String.
         u.Set("lstList", "<New Variable>").Click("cmdOK").Set("txtName", "strName").Click("cmdOK");
       }},
      {"On Error GoTo a label of the procedure",
       {Q, "&Error", "On &Error GoTo..."},
       {22, 5, 22, 5},
       {{22, 1, {"    On Error GoTo Retry"}}},
       {22, 24, 22, 24},
       [](U& u) { u.Set("lstList", "Retry").Click("cmdOK"); },
       {{22, 1, {"    "}}}},
      {"Resume a new label",
       {Q, "&Error", "&Resume..."},
       {21, 5, 21, 5},
       {{22, 0, {"    Resume Again"}}},
       {22, 17, 22, 17},
       [](U& u) { u.Click("cmdOK").Input("Again"); },
       {},
       0,
       "Again:"},
      {"With a new object variable",
       {Q, "&With..."},
       {22, 9, 22, 9},
       {{16, 0, {"    Dim colItems As Collection"}},
        {23, 1, {"        With colItems", "            ", "        End With"}}},
       {24, 13, 24, 13},
       [](U& u) {
         // The first OK is given without a choice from the list and leads on to the dialog for a
         // new variable. colItems already has its col prefix, and the name is written without a
         // second one.
         u.Click("cmdOK").Set("cboDataType", "Collection").Set("txtName", "colItems").Click("cmdOK");
       },
       {{22, 1, {"        "}}}},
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
      {"Insert Variable in a Property Let offers the Let's own argument",
       {"Insert Varia&ble..."},
       {31, 5, 31, 5},
       {{31, 1, {"    NewValue "}}},
       {31, 14, 31, 14},
       [](U& u) { u.Set("lstList", "NewValue").Click("cmdOK"); },
       {{29, 0, {"", "Public Property Let Count(ByVal NewValue As Long)", "    ", "End Property"}}}},
      {"Debug.Print in a Property Let offers the Let's own argument",
       {Q, "&Error", "&Debug.Print... "},
       {31, 5, 31, 5},
       {{31, 1, {"    Debug.Print NewValue"}}},
       {31, 25, 31, 25},
       [](U& u) { u.Set("lstList", "NewValue").Click("cmdOK"); },
       {{29, 0, {"", "Public Property Let Count(ByVal NewValue As Long)", "    ", "End Property"}}}},
      {"Debug.Print a variable",
       {Q, "&Error", "&Debug.Print... "},
       {21, 23, 21, 23},
       {{22, 0, {"    Debug.Print strText"}}},
       {22, 24, 22, 24},
       [](U& u) { u.Set("lstList", "strText").Click("cmdOK"); }},
      {"Select Case on a Long",
       selectCase,
       {22, 1, 22, 1},
       {{22,
         1,
         {"    Select Case lngValue", "    Case 1", "        ", "    Case 2", "        ", "    End Select"}}},
       {24, 9, 24, 9},
       [](U& u) { u.Set("lstList", "lngValue").Click("cmdOK").Input("1").Input("2").Input(""); }},
      {"Select Case on a new variable",
       selectCase,
       {22, 1, 22, 1},
       {{16, 0, {"    Dim lngCount As Long"}},
        {23, 1, {"    Select Case lngCount", "    Case 1", "        ", "    End Select"}}},
       {25, 9, 25, 9},
       [](U& u) {
         u.Set("lstList", "<New Variable>").Click("cmdOK");
         u.Set("cboDataType", "Long").Set("txtName", "lngCount").Click("cmdOK").Input("1").Input("");
       }},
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
         // Answers turn into literals by their form: abc gains quotes, "q" keeps its own, vbCrLf
         // and 10 stay bare, and the quote inside a"b is doubled, as a VB string needs.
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
      {"Select From Enum on a new variable, declared after the command",
       fromEnum,
       {22, 1, 22, 1},
       {{16, 0, {"    Dim enmShade As Colors"}},
        {23,
         1,
         {"    Select Case enmShade  ", "    Case ecRed", "        ", "    Case ecGreen", "        ",
          "    End Select"}}},
       {23, 26, 23, 26},
       [](U& u) {
         // Only the enum is chosen here and no variable, so a second dialog asks for a name, and
         // the Dim gets the enum Colors as its type.
         u.Set("lstList", "Colors").Set("chkReturnValues", "0").Set("chkAddCaseElse", "0").Click("cmdOK");
         u.Set("txtName", "enmShade").Click("cmdOK");
       },
       {},
       50},
      {"Select From Enum, one Case",
       fromEnum,
       {22, 1, 22, 1},
       {{22, 1, {"    Select Case enmColor", "    Case ecRed, ecGreen", "        ", "    End Select"}}},
       {22, 16, 22, 16},
       [](U& u) {
         u.Set("cboVarlist", "enmColor").Set("chkSingleCase", "1").Set("chkAddCaseElse", "0").Click("cmdOK");
       },
       {enumVariable}},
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
       {{7, 1, {"", "Enum szSize", "    szSmall", "    szLarge", "End Enum", ""}}},
       {8, 12, 8, 12},
       [](U& u) {
         // The prefix goes in front of the Enum's name and of each member, giving szSize and
         // szSmall. The empty line between the two items makes no member.
         u.Set("txtPrefix", "sz").Set("txtName", "Size").Set("txtItems", "Small\r\n\r\nLarge").Click("cmdOk");
       }},
      {"A new Type without members",
       {Q, "&Variable", "New &User-Defined Data Type..."},
       {7, 1, 7, 1},
       {{7, 1, {"", "Type Box", "    ", "End Type", ""}}},
       {8, 9, 8, 9},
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
  rows.insert(rows.end(), dialogs.begin(), dialogs.end());
  return rows;
}

// A statement naming no label is one VB refuses: a cancelled label prompt, an empty answer or a text
// no GoTo may name write nothing and leave the clipboard; a refused text is told, and the chooser
// stays open for another choice.
TEST_F(StatementsTest, ANewLabelCancelledOrRefusedWritesNothing) {
  const std::vector<std::vector<std::string>> commands = {
      {Q, "&GoTo..."}, {Q, "&Error", "On &Error GoTo..."}, {Q, "&Error", "&Resume..."}};
  struct Answer {
    const char* typed;  // nullptr: Cancel
    // refused marks an answer that brings up a message box. An answer of blanks counts as empty
    // and is dropped without one.
    bool refused;
  } answers[] = {{nullptr, false}, {"", false}, {"  ", false}, {"1abc", true}, {"Next", true}, {"1.5", true}};
  for (const auto& command : commands)
    for (const auto& a : answers) {
      SCOPED_TRACE(command.back() + " " + (a.typed ? "'" + std::string(a.typed) + "'" : "Cancel"));
      // A new user for each run, so that message boxes and unused answers of the run before cannot
      // be counted in this one.
      user = std::make_shared<U>();
      ui::SetUser(user);
      Reset({22, 5, 22, 5});
      win::clipboard::SetText("kept");
      user->Set("lstList", "<New Label>").Click("cmdOK");
      if (a.typed)
        user->Input(a.typed);
      else
        user->CancelInput();
      // The answers are queued in the order they are used: the message box comes after the typed
      // text and before the chooser, still open, is cancelled.
      if (a.refused) user->Answer(ui::vbOK);
      user->Click("cmdCancel");
      tests::ErrorLog log;
      Click(command);
      EXPECT_EQ(Text(), Expected({}));
      EXPECT_EQ(win::clipboard::GetText(), "kept");
      // The closing cmdCancel is among the queued answers, so having none left over also shows
      // that the chooser was still open to take it.
      EXPECT_EQ(user->Pending(), 0u) << "the chooser closed";
      // This has to stop the test, because boxes[0] is read below and does not exist when no box
      // was shown.
      ASSERT_EQ(user->boxes.size(), a.refused ? 1u : 0u);
      if (a.refused) {
        EXPECT_EQ(user->boxes[0].prompt, "'" + std::string(a.typed) +
                                             "' cannot be a label: a label is a line number, or a name that "
                                             "begins with a letter and is no word VB reserves. Nothing was "
                                             "written.");
      }
      EXPECT_EQ(log.entries, std::vector<std::string>{});
    }
}

}  // namespace statements_test
