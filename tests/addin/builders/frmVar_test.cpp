// The Variable Builder: its level list, which controls the choices leave available, the name's
// prefixes, and the lines OK writes.
#include "addin/builders/frmVar.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "addin/services/modIniVarsQuillo.h"
#include "platform/vb/faults.h"
#include "tests/addin/builders/builders_fixture.h"
#include "tests/support/vb6_grammar.h"

namespace {

const char* const kModule =
    "Option Explicit\r\n"               // 1
    "Private Type Point\r\n"            // 2
    "    X As Long\r\n"                 // 3
    "\r\n"                              // 4
    "End Type\r\n"                      // 5
    "Dim mlngCount As Long\r\n"         // 6
    "\r\n"                              // 7
    "Sub Go(a As Long, b As Long)\r\n"  // 8
    "    Dim x As Long\r\n"             // 9
    "\r\n"                              // 10
    "    x = a\r\n"                     // 11
    "    Exit Sub\r\n"                  // 12
    "End Sub";                          // 13

// Opened puts the code and the caret in place before the builder is initialised, because init
// derives the level, the type and the name from what it finds at the caret. Tests that need a
// module type other than the one OpenCode gives call OpenModules and repeat the construction and
// init themselves.
class VariableBuilder : public tests::BuildersTest {
 protected:
  // The module open with the caret (or a selection on one line) and a new builder loaded.
  std::shared_ptr<frmVar> Opened(const std::string& code, int32_t line, int32_t column = 1,
                                 int32_t endColumn = 0, std::function<void(frmVar&)> beforeInit = {}) {
    // An endColumn of 0 stands for no selection: the end then falls on the start column and only a
    // caret is left. A real selection ends one column past its last character, so 5 to 10 covers
    // the five letters of Total.
    OpenCode(code, {.component = "basMain",
                    .startLine = line,
                    .startColumn = column,
                    .endLine = line,
                    .endColumn = endColumn ? endColumn : column});
    auto builder = std::make_shared<frmVar>();
    // The hook runs after construction and before init, so it can prepare a state that init will
    // meet.
    if (beforeInit) beforeInit(*builder);
    builder->init();
    return builder;
  }
};

TEST_F(VariableBuilder, TheLevelListFollowsTheCaret) {
  const std::vector<std::string> outside = {"Dim - Module", "Public", "Private"};
  const std::vector<std::string> inside = {"Dim - Procedure", "Dim - Module", "Interface",
                                           "Public",          "Private",      "Static"};
  struct Case {
    int32_t line;
    // This is a reference to one of the two vectors above, which must therefore outlive the table.
    const std::vector<std::string>& entries;
    int32_t level;
  } cases[] = {{6, outside, 0}, {10, inside, 1}, {13, inside, 1}};
  for (const auto& c : cases) {
    auto builder = Opened(kModule, c.line);
    EXPECT_EQ(Entries(*builder->cboAccessibility), c.entries) << c.line;
    EXPECT_EQ(builder->VarLevel(), c.level) << c.line;
    // The items are numbered from 1, and the same number indexes the table of their texts. The
    // loop goes through the six of them for each caret.
    for (int32_t item = 1; item <= 6; ++item) {
      const auto& text = frmVar::AccessibilityItem()[static_cast<size_t>(item)];
      // With the caret outside a procedure the list holds three of the six texts, and an item it
      // lacks cannot be selected, so it is skipped.
      if (basGlobal::ListFindExact(*builder->cboAccessibility, text) < 0) continue;
      builder->SetAccessibility(item);
      // The item number is read from the row's ItemData and not from its position: Dim - Module is
      // the first row outside a procedure and the second inside one, yet must give the same item.
      EXPECT_EQ(builder->cboAccessibility->ItemData(builder->cboAccessibility->ListIndex()), item);
    }
  }
}

// The enabled state of the dependent controls, as one line.
std::string States(const frmVar& f) {
  std::string out;
  // The order of this list fixes which digit belongs to which control, and the column heading over
  // the table in the next test follows it. In 000000100100 the seventh digit is chkArray and the
  // tenth txtLength, so those two are open and the other ten closed. A control added here shifts
  // the expected strings.
  for (const ui::Control* control : std::initializer_list<const ui::Control*>{
           f.fraInterface.get(), f.chkByVal.get(), f.chkOptional.get(), f.chkParamArray.get(),
           f.cboArgument.get(), f.txtDefault.get(), f.chkArray.get(), f.txtDimensions.get(),
           f.cboModule.get(), f.txtLength.get(), f.fraObject.get(), f.chkNew.get()})
    out += control->Enabled() ? '1' : '0';
  return out;
}

// Each row makes one choice, or none, on a new builder and compares the twelve enabled states as
// one string, so a rule that opens or closes a control it should leave alone shows up too. The
// second half checks that a control's value goes when the control becomes unavailable.
TEST_F(VariableBuilder, ChoicesLeaveTheControlsThatFitThem) {
  //                       frame ByVal Opt Param Before Default Array Dims Module Length fraObj New
  struct Case {
    // The text serves as the failure message, since the string of digits alone does not tell which
    // row failed.
    const char* what;
    int32_t line;
    std::function<void(frmVar&)> choose;
    const char* states;
  } cases[] = {
      {"procedure level, String", 10, [](frmVar&) {}, "000000100100"},
      {"module level frees the module box", 10, [](frmVar& f) { f.SetAccessibility(frmVar::itemPublic); },
       "000000101100"},
      {"outside a procedure", 6, [](frmVar& f) { Choose(*f.cboDataType, "Collection"); }, "000000101000"},
      {"an argument: no length, no object", 10, [](frmVar& f) { f.SetAccessibility(frmVar::itemInterface); },
       "111110100000"},
      {"Optional opens the default", 10,
       [](frmVar& f) {
         // The level has to come first, because Optional is closed at procedure level. Ticking it
         // then turns 111110100000 into 111011000000: ParamArray and Array close, and the default
         // opens.
         f.SetAccessibility(frmVar::itemInterface);
         f.chkOptional->SetValue(ui::vbChecked);
       },
       "111011000000"},
      {"ParamArray closes the rest", 10,
       [](frmVar& f) {
         // With ParamArray ticked only the frame and ParamArray itself stay open: ByVal, Optional,
         // the position box, the default and Array close together, giving 100100000000.
         f.SetAccessibility(frmVar::itemInterface);
         f.chkParamArray->SetValue(ui::vbChecked);
       },
       "100100000000"},
      {"an array opens its dimensions", 10, [](frmVar& f) { f.chkArray->SetValue(ui::vbChecked); },
       "000000110100"},
      {"an object type", 10, [](frmVar& f) { Choose(*f.cboDataType, "Collection"); }, "000000100011"},
      {"Object itself: options fixed", 10, [](frmVar& f) { Choose(*f.cboDataType, "Object"); },
       "000000100001"},
  };
  for (const auto& c : cases) {
    // A new builder for each row keeps the choice of one row from affecting the states of the
    // next.
    auto builder = Opened(kModule, c.line);
    c.choose(*builder);
    EXPECT_EQ(States(*builder), c.states) << c.what;
  }
  // What a rule disables, it clears.
  auto builder = Opened(kModule, 10);
  builder->SetAccessibility(frmVar::itemInterface);
  builder->chkByVal->SetValue(ui::vbChecked);
  builder->chkParamArray->SetValue(ui::vbChecked);  // not available with ByVal: refused
  EXPECT_EQ(builder->chkParamArray->Value(), ui::vbUnchecked);
  // Leaving the argument level closes the argument options, and the tick ByVal still carries has
  // to go with them; the check for that comes further down.
  builder->SetAccessibility(frmVar::itemDimProcedure);
  builder->chkArray->SetValue(ui::vbChecked);
  builder->txtDimensions->SetText("1 To 3");
  // Unticking Array must empty the dimensions as well, or 1 To 3 would stay behind in a closed
  // box.
  builder->chkArray->SetValue(ui::vbUnchecked);
  EXPECT_EQ(builder->txtDimensions->Text(), "");
  EXPECT_EQ(builder->chkByVal->Value(), ui::vbUnchecked);
  // At procedure level the module box is closed and shows the module that is open.
  EXPECT_EQ(builder->cboModule->Text(), "basMain");
}

// The name is built from a level prefix, a type prefix and the selected word, and rebuilt when the
// type or the level changes. Once the developer has typed a name, later choices leave it alone.
TEST_F(VariableBuilder, TheNameFollowsTypeAndLevelUntilTheDeveloperTypesInIt) {
  auto builder = Opened(kModule, 10);
  EXPECT_EQ(builder->txtName->Text(), "str");  // nothing selected: the prefixes alone
  Choose(*builder->cboDataType, "Long");
  EXPECT_EQ(builder->txtName->Text(), "lng");
  Choose(*builder->cboAccessibility, "Public");
  // Public puts a g in front of the type prefix, while the procedure level before it added
  // nothing.
  EXPECT_EQ(builder->txtName->Text(), "glng");

  // A selected word without prefixes gets them, and keeps following until the developer types.
  builder = Opened("Sub Go()\r\n    Total = 1\r\nEnd Sub", 2, 5, 10);
  EXPECT_EQ(builder->txtName->Text(), "strTotal");
  Choose(*builder->cboDataType, "Long");
  EXPECT_EQ(builder->txtName->Text(), "lngTotal");
  // The dialog is shown first because the next step plays a person typing into it, which is what
  // ends the automatic naming; a choice made by the code does not.
  builder->Show(ui::vbModeless);
  PersonSets(*builder, "txtName", "lngTotalCount");
  Choose(*builder->cboDataType, "Integer");
  // Without the typed name the choice of Integer would have put another type prefix on it.
  EXPECT_EQ(builder->txtName->Text(), "lngTotalCount");
}

// Here the direction is reversed: the prefixes of the selected word choose the entries of the
// lists. In mstrTitle the m gives Dim - Module and the str gives String, even though the caret
// stands inside a procedure, where Dim - Procedure would otherwise be the level.
TEST_F(VariableBuilder, AWordWithItsOwnPrefixesSetsTypeAndLevel) {
  auto builder = Opened("Sub Go()\r\n    mstrTitle = \"\"\r\nEnd Sub", 2, 5, 14);
  EXPECT_EQ(builder->txtName->Text(), "mstrTitle");
  EXPECT_EQ(builder->cboDataType->Text(), "String");
  EXPECT_EQ(builder->cboAccessibility->Text(), "Dim - Module");
  Choose(*builder->cboDataType, "Long");  // no automatic prefixing for a name of its own
  EXPECT_EQ(builder->txtName->Text(), "mstrTitle");

  // On the header the name is a new argument's.
  builder = Opened(kModule, 8, 3);
  EXPECT_EQ(builder->cboAccessibility->Text(), "Interface");
  // Nothing is selected, so the name is prefixes alone: r for an argument, followed by str for the
  // preselected String.
  EXPECT_EQ(builder->txtName->Text(), "rstr");
  EXPECT_FALSE(builder->cboModule->Enabled());

  // An argument prefix outside any procedure names a level the list lacks: the level stays, and no
  // error is reported for the word at the caret.
  tests::ErrorLog log;
  builder = Opened("Dim x\r\n' vstrName\r\n", 2, 3, 11);
  EXPECT_EQ(builder->cboAccessibility->Text(), "Dim - Module");
  EXPECT_EQ(log.entries, std::vector<std::string>{});
}

// A character that is no digit is dropped with a beep, while the keys that edit the text pass
// silently.
TEST_F(VariableBuilder, TheLengthTakesDigitsAndEditingKeysOnly) {
  auto builder = Opened(kModule, 10);
  builder->Show(ui::vbModeless);
  builder->txtLength->SetFocus();
  Act(*builder, ui::DialogAction::Keys, "txtLength", "2x0");
  EXPECT_EQ(builder->txtLength->Text(), "20");
  // The x is refused with one beep, and the 2 and the 0 around it still arrive, which gives 20.
  EXPECT_EQ(ui::BeepCount(), 1);
  // Backspace takes the 0 from 20, Home goes in front of the 2 that is left, and Del removes it.
  // The count of beeps stays at 1, so none of the three keys was refused.
  Act(*builder, ui::DialogAction::Keys, "txtLength", "{BACKSPACE}{HOME}{DEL}");
  EXPECT_EQ(builder->txtLength->Text(), "");
  EXPECT_EQ(ui::BeepCount(), 1);
}

// One row of a written declaration: the module and caret to start from, what is filled in, and the
// complete module text expected afterwards. Comparing the whole text also catches a line that
// lands in the wrong place or a change elsewhere.
struct Written {
  const char* what;
  const char* code;
  int32_t line;
  std::function<void(frmVar&)> fill;
  const char* after;
};

class VariableBuilderOK : public VariableBuilder {
 protected:
  // Opens the builder on the row's code, fills it in and presses OK without the paste, which is
  // what false stands for. The texts in after are compared character by character, line breaks and
  // indentation included.
  void Check(const Written& c) {
    auto builder = Opened(c.code, c.line);
    c.fill(*builder);
    EXPECT_TRUE(builder->PressOK(false)) << c.what;
    EXPECT_EQ(Code(), c.after) << c.what;
  }
};

// The place of the new line depends on the level and the caret: below the procedure's last Dim,
// below the module's last declaration, or into the Type block that holds the caret. Static goes
// where a procedure's Dim goes, with its own keyword.
TEST_F(VariableBuilderOK, DeclarationLines) {
  const Written cases[] = {
      {"procedure level", kModule, 10,
       [](frmVar& f) {
         Choose(*f.cboDataType, "Long");
         // The name is set after the type, because choosing a type can rewrite the name with a new
         // prefix. Other rows keep to the same order.
         f.txtName->SetText("i");
       },
       "Option Explicit\r\nPrivate Type Point\r\n    X As Long\r\n\r\nEnd Type\r\nDim mlngCount As "
       "Long\r\n\r\n"
       "Sub Go(a As Long, b As Long)\r\n    Dim x As Long\r\n    Dim i As Long\r\n\r\n    x = a\r\n    Exit "
       "Sub\r\nEnd Sub"},
      {"public array of fixed strings with a comment", kModule, 10,
       [](frmVar& f) {
         // A Public variable leaves the procedure although the caret is in it: the line goes below
         // Dim mlngCount, the last module declaration. It joins the four inputs in the order VB
         // wants, name, bounds, type and length, with the description as a trailing comment.
         f.SetAccessibility(frmVar::itemPublic);
         f.chkArray->SetValue(ui::vbChecked);
         f.txtDimensions->SetText("1 To 10");
         f.txtLength->SetText("20");
         f.txtDescription->SetText("names");
         f.txtName->SetText("y");
       },
       "Option Explicit\r\nPrivate Type Point\r\n    X As Long\r\n\r\nEnd Type\r\nDim mlngCount As Long\r\n"
       "Public y(1 To 10) As String * 20    'names\r\n\r\n"
       "Sub Go(a As Long, b As Long)\r\n    Dim x As Long\r\n\r\n    x = a\r\n    Exit Sub\r\nEnd Sub"},
      {"static", kModule, 10,
       [](frmVar& f) {
         f.SetAccessibility(frmVar::itemStatic);
         Choose(*f.cboDataType, "Long");
         f.txtName->SetText("n");
       },
       "Option Explicit\r\nPrivate Type Point\r\n    X As Long\r\n\r\nEnd Type\r\nDim mlngCount As "
       "Long\r\n\r\n"
       "Sub Go(a As Long, b As Long)\r\n    Dim x As Long\r\n    Static n As Long\r\n\r\n    x = a\r\n    "
       "Exit Sub\r\nEnd Sub"},
      {"a member of the Type block at the caret", kModule, 4,
       [](frmVar& f) {
         // Inside a Type block the line has no Dim or other keyword, and it takes the place of the
         // blank line under the caret, so the block does not grow.
         Choose(*f.cboDataType, "Long");
         f.txtName->SetText("Y");
       },
       "Option Explicit\r\nPrivate Type Point\r\n    X As Long\r\n    Y As Long\r\nEnd Type\r\nDim mlngCount "
       "As Long\r\n\r\n"
       "Sub Go(a As Long, b As Long)\r\n    Dim x As Long\r\n\r\n    x = a\r\n    Exit Sub\r\nEnd Sub"},
      {"a type typed that the list lacks, as if chosen", "Sub Go()\r\n\r\nEnd Sub", 2,
       [](frmVar& f) {
         // The text is typed and not picked, and it is written in the developer's own lower case.
         // The procedure has no declarations yet, so the Dim goes straight under its header and
         // the blank line stays below it.
         f.cboDataType->SetText("collection");
         f.txtName->SetText("wid");
       },
       "Sub Go()\r\n    Dim wid As collection\r\n\r\nEnd Sub"},
  };
  for (const auto& c : cases) Check(c);
  // A successful OK also puts the name on the clipboard. The check runs after the loop, so it sees
  // the name of the last row.
  EXPECT_EQ(win::clipboard::GetText(), "wid");
}

// Three options add lines in two places. The Set with New and the empty With block follow the
// declaration at once, while the Set to Nothing goes further down, above the Exit Sub, so that it
// still runs before the procedure is left.
TEST_F(VariableBuilderOK, ObjectLinesAroundTheCode) {
  Check({"New, With and Nothing", kModule, 10,
         [](frmVar& f) {
           // The object type is chosen before the ticks, since New is closed while the type is
           // String.
           Choose(*f.cboDataType, "Collection");
           f.txtName->SetText("col");
           f.chkNew->SetValue(ui::vbChecked);
           f.chkWith->SetValue(ui::vbChecked);
           f.chkNothing->SetValue(ui::vbChecked);
         },
         "Option Explicit\r\nPrivate Type Point\r\n    X As Long\r\n\r\nEnd Type\r\nDim mlngCount As "
         "Long\r\n\r\n"
         "Sub Go(a As Long, b As Long)\r\n    Dim x As Long\r\n    Dim col As Collection\r\n"
         "    Set col = New Collection\r\n    With col\r\n        \r\n    End With\r\n\r\n    x = a\r\n"
         "    Set col = Nothing\r\n    Exit Sub\r\nEnd Sub"});
  EXPECT_EQ(Caret(), (std::vector<int32_t>{13, 9, 13, 9}));
}

// OK & Paste declares the name; where it would begin a statement between a Select Case and its first
// Case (one after a colon too), or stand inside a directive, the paste is left out and the developer
// told why.
TEST_F(VariableBuilderOK, APasteLeftOutIsToldWithItsReason) {
  const std::string code =
      "Sub Go(ByVal a As Long)\r\n"   // 1
      "    Dim x As Long\r\n"         // 2
      "    x = 1: Select Case a\r\n"  // 3
      "    ' note\r\n"                // 4
      "    Case 1\r\n"                // 5
      "    End Select\r\n"            // 6
      "#If DBG Then\r\n"              // 7
      "    x = 2\r\n"                 // 8
      "#End If\r\n"                   // 9
      "End Sub";                      // 10
  struct Case {
    int32_t line, column;
    const char* why;
  } cases[] = {
      {4, 1, "it would begin a statement between a Select Case and its first Case, where VB takes none"},
      {4, 5, "it would begin a statement between a Select Case and its first Case, where VB takes none"},
      {7, 5, "it would stand inside the directive #If DBG Then"},
      {9, 8, "it would stand inside the directive #End If"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.line) + ":" + std::to_string(c.column));
    // A new user for each row starts with no message boxes, so the count of one below belongs to
    // this row alone.
    user = std::make_shared<tests::WatchingUser>();
    ui::SetUser(user);
    auto builder = Opened(code, c.line, c.column);
    Choose(*builder->cboDataType, "Long");
    builder->txtName->SetText("lngSize");
    // The answer is queued before OK is pressed, because the box appears during that call and
    // needs a reply at once.
    user->Answer(ui::vbOK);
    // OK still reports success: the declaration was written and only the paste was left out.
    EXPECT_TRUE(builder->PressOK(true));
    std::string expected = code;
    // The expected text is the original with one line inserted in front of the first x = 1, which
    // is directly under Dim x. Nothing else may differ, in particular not the line at the caret.
    expected.insert(expected.find("    x = 1"), "    Dim lngSize As Long\r\n");
    EXPECT_EQ(Code(), expected);
    ASSERT_EQ(user->boxes.size(), 1u);
    EXPECT_EQ(user->boxes[0].prompt,
              std::string("lngSize was declared and put on the clipboard, but not pasted at the caret: ") +
                  c.why + ".");
  }
}

// Set ... = Nothing goes above the exit line as an error handler's exit section does: an Exit after a
// Case and a colon is split off its line first, so nothing stands between the Select Case and the Case.
TEST_F(VariableBuilderOK, NothingGoesAboveAnExitAfterAColon) {
  // The line Case 1: Exit Sub becomes three: the Case, the Set to Nothing, and the Exit Sub on a
  // line of its own with eight spaces. The new Dim goes under Dim x as usual, and the blank line
  // stays below it.
  Check({"Nothing above Case 1: Exit Sub",
         "Sub Go(a As Long)\r\n    Dim x As Long\r\n\r\n    Select Case a\r\n    Case 1: Exit Sub\r\n"
         "    End Select\r\nEnd Sub",
         3,
         [](frmVar& f) {
           Choose(*f.cboDataType, "Collection");
           f.txtName->SetText("col");
           f.chkNothing->SetValue(ui::vbChecked);
         },
         "Sub Go(a As Long)\r\n    Dim x As Long\r\n    Dim col As Collection\r\n\r\n    Select Case a\r\n"
         "    Case 1\r\n    Set col = Nothing\r\n        Exit Sub\r\n    End Select\r\nEnd Sub"});
  // The comparison shows that the text is the expected one; the parse shows that the expected text
  // is itself valid VB, which a mistake in the table could otherwise hide.
  EXPECT_TRUE(tests::ParsesAsVb(Code()));
}

// The new argument c has to land at the chosen place whatever the header looks like: continued
// over several lines, empty, with a comma inside a default string, with parentheses in the return
// type or in a trailing comment. A description becomes a comment line below the header.
TEST_F(VariableBuilderOK, NewArgumentsRewriteTheHeader) {
  // Two headers for one procedure, one in each branch of the directive, sharing a single body. An
  // argument added to one branch alone would leave the two out of step, so both must change.
  const char* const kIfHeaders =
      "#If VBA7 Then\r\n"
      "Sub F(ByVal h As LongPtr)\r\n"
      "#Else\r\n"
      "Sub F(ByVal h As Long)\r\n"
      "#End If";
  // In before, an empty string puts the argument last, and a name puts it in front of that
  // argument. The continued headers show that the setting governs an appended argument, while one
  // put in front of b, which begins a line, gets a line of its own even with the setting off.
  struct Case {
    const char* header;
    const char* before;
    bool eachOnANewLine;
    const char* description;
    const char* after;
  } cases[] = {
      {"Sub F(a As Long, b As Long)", "b", false, "", "Sub F(a As Long, c As Long, b As Long)"},
      {"Sub F(a As Long, _\r\n    b As Long)", "", true, "",
       "Sub F(a As Long, _\r\n    b As Long, _\r\n    c As Long)"},
      {"Sub F(a As Long, _\r\n    b As Long)", "", false, "",
       "Sub F(a As Long, _\r\n    b As Long, c As Long)"},
      {"Sub F(a As Long, _\r\n    b As Long)", "b", false, "",
       "Sub F(a As Long, _\r\n    c As Long, _\r\n    b As Long)"},
      {"Sub F()", "", false, "", "Sub F(c As Long)"},
      {"Function G(a As Long) As Long()", "", false, "", "Function G(a As Long, c As Long) As Long()"},
      {"Sub F(Optional s As String = \"a, b\", Optional b As Long)", "b", false, "",
       "Sub F(Optional s As String = \"a, b\", Optional c As Long, Optional b As Long)"},
      {"Sub F(a As Long)", "a", false, "the count", "Sub F(c As Long, a As Long)\r\n'c: the count"},
      {"Sub F(a As Long) ' (a, b)", "", false, "", "Sub F(a As Long, c As Long) ' (a, b)"},
      // Each branch's header gets the argument; the description goes below #End If.
      {kIfHeaders, "", false, "the count",
       "#If VBA7 Then\r\n"
       "Sub F(ByVal h As LongPtr, c As Long)\r\n"
       "#Else\r\n"
       "Sub F(ByVal h As Long, c As Long)\r\n"
       "#End If\r\n"
       "'c: the count"},
      {kIfHeaders, "h", false, "",
       "#If VBA7 Then\r\n"
       "Sub F(c As Long, ByVal h As LongPtr)\r\n"
       "#Else\r\n"
       "Sub F(c As Long, ByVal h As Long)\r\n"
       "#End If"},
  };
  for (const auto& c : cases) {
    // The setting is stored as text in the manner of VB, where True is -1 and False is 0. It is
    // written in each pass, so no row inherits the value of the one before.
    Set(Setting::EachArgumentOnANewLine, c.eachOnANewLine ? "-1" : "0");
    // The closing line has to match the kind of procedure, which the first letter of the header
    // tells: F for Function, otherwise Sub.
    const std::string body =
        std::string("\r\n    Dim x As Long\r\n\r\nEnd ") + (c.header[0] == 'F' ? "Function" : "Sub");
    const std::string code = std::string("Option Explicit\r\n") + c.header + body;
    const int32_t caret = static_cast<int32_t>(vb::Split(c.header, "\r\n").size()) + 3;
    auto builder = Opened(code, caret);
    // The level comes before the position, because the box of existing arguments is open only for
    // an argument.
    builder->SetAccessibility(frmVar::itemInterface);
    Choose(*builder->cboDataType, "Long");
    Choose(*builder->cboArgument, c.before);
    builder->txtName->SetText("c");
    builder->txtDescription->SetText(c.description);
    EXPECT_TRUE(builder->PressOK(false)) << c.header;
    EXPECT_EQ(Code(), std::string("Option Explicit\r\n") + c.after + body) << c.header;
    EXPECT_TRUE(tests::ParsesAsVb(Code())) << c.header;
  }
}

// In VB an argument that follows an optional one must be optional too. The choice of position
// therefore sets the Optional tick in both directions: on when the new argument comes after an
// optional one, off and closed when a required one comes after it.
TEST_F(VariableBuilderOK, OptionalFollowsTheNeighbours) {
  auto builder = Opened("Sub F(a As Long, Optional b As Long = 1)\r\n\r\nEnd Sub", 2);
  builder->SetAccessibility(frmVar::itemInterface);
  Choose(*builder->cboArgument, "");  // last, after an optional one
  EXPECT_EQ(builder->chkOptional->Value(), ui::vbChecked);
  Choose(*builder->cboDataType, "Long");
  builder->txtName->SetText("c");
  // The default can be filled in because the choice of position has already ticked Optional, which
  // opens this box.
  builder->txtDefault->SetText("5");
  EXPECT_TRUE(builder->PressOK(false));
  EXPECT_EQ(Code(), "Sub F(a As Long, Optional b As Long = 1, Optional c As Long = 5)\r\n\r\nEnd Sub");

  builder = Opened("Sub F(a As Long, b As Long)\r\n\r\nEnd Sub", 2);
  builder->SetAccessibility(frmVar::itemInterface);
  builder->chkOptional->SetValue(ui::vbChecked);
  // Optional was ticked by hand before, and this position must take the tick back: b is required
  // and would follow an optional argument.
  Choose(*builder->cboArgument, "b");  // between two required ones
  EXPECT_EQ(builder->chkOptional->Value(), ui::vbUnchecked);
  EXPECT_FALSE(builder->chkOptional->Enabled());
}

// A ParamArray has to be the last argument. The position left as it was means the end of the list,
// so the first OK is refused and the dialog stays open; the same dialog then succeeds after a
// change of position alone, with the name and type kept from before.
TEST_F(VariableBuilderOK, AnArgumentVbWouldRefuseThereIsNotWritten) {
  const std::string code =
      "Function Joined(ByVal sep As String, ParamArray parts() As Variant) As String\r\n"
      "\r\nEnd Function";
  auto builder = Opened(code, 2);
  builder->Show(ui::vbModeless);
  PersonSets(*builder, "cboAccessibility", "Interface");
  PersonSets(*builder, "cboDataType", "Long");
  PersonSets(*builder, "txtName", "lngMore");
  user->Answer(ui::vbOK);
  Act(*builder, ui::DialogAction::Click, "cmdOK");
  ASSERT_EQ(user->boxes.size(), 1u);
  EXPECT_EQ(user->boxes[0].prompt,
            "lngMore follows the ParamArray argument parts: VB takes no argument after a ParamArray.");
  EXPECT_TRUE(builder->Visible());
  EXPECT_EQ(Code(), code);
  // In front of the ParamArray it goes in.
  PersonSets(*builder, "cboArgument", "parts");
  Act(*builder, ui::DialogAction::Click, "cmdOK");
  // A successful OK unloads the dialog, where the refusal above left it visible.
  EXPECT_FALSE(builder->Loaded());
  EXPECT_EQ(
      Code(),
      "Function Joined(ByVal sep As String, lngMore As Long, ParamArray parts() As Variant) As String\r\n"
      "\r\nEnd Function");
  EXPECT_TRUE(tests::ParsesAsVb(Code()));
}

// An argument the procedure at the caret cannot take is refused in a message, nothing written, the
// dialog open for another level, and no error reported: a property with a Let beside its Get (an
// argument of one alone would make them disagree, which VB refuses), and a class's property, which
// the model does not list.
TEST_F(VariableBuilderOK, AnArgumentThePropertyCannotTakeIsRefusedInAMessage) {
  const std::string pair =
      "Private mlngSize As Long\r\n\r\n"
      "Public Property Get Size() As Long\r\n    Size = mlngSize\r\nEnd Property\r\n\r\n"
      "Public Property Let Size(ByVal lngValue As Long)\r\n    mlngSize = lngValue\r\nEnd Property";
  const std::string lone = "Public Property Get Created() As Date\r\n    Created = Now\r\nEnd Property";
  struct Case {
    ide::vbext_ComponentType type;
    const std::string& code;
    int32_t line;
    std::string says;
  } cases[] = {
      {ide::vbext_ct_StdModule, pair, 4,
       "An argument added to one procedure of the property Size would make its procedures disagree, which "
       "VB refuses: nothing was written."},
      {ide::vbext_ct_StdModule, pair, 8,
       "An argument added to one procedure of the property Size would make its procedures disagree, which "
       "VB refuses: nothing was written."},
  };
  for (const auto& c : cases) {
    tests::ErrorLog log;
    OpenModules({{c.type, "basMain", c.code}},
                {.component = "basMain", .startLine = c.line, .startColumn = 5});
    auto builder = std::make_shared<frmVar>();
    builder->init();
    builder->Show(ui::vbModeless);
    PersonSets(*builder, "cboAccessibility", "Interface");
    PersonSets(*builder, "txtName", "lngIndex");
    // Boxes from opening the dialog or filling it in are dropped, so that the count below covers
    // only what OK brings up.
    user->boxes.clear();
    user->Answer(ui::vbOK);
    Act(*builder, ui::DialogAction::Click, "cmdOK");
    ASSERT_EQ(user->boxes.size(), 1u) << c.line;
    EXPECT_EQ(user->boxes[0].prompt, c.says) << c.line;
    EXPECT_TRUE(builder->Loaded()) << c.line;
    EXPECT_EQ(Code(), c.code) << c.line;
    EXPECT_EQ(log.entries, std::vector<std::string>{}) << c.line;
    // The refusal leaves the dialog loaded, so it is unloaded here before the next pass opens its
    // modules.
    ui::Unload(*builder);
  }
}

// A Property Get without a Let or Set takes an argument (VB accepts it): a class's, which the model's
// lists leave out, too.
TEST_F(VariableBuilderOK, ALonePropertyGetTakesAnArgument) {
  // The same code runs as a standard module and as a class, because the model's lists leave out a
  // class's property and the header has to be found without them.
  for (auto type : {ide::vbext_ct_StdModule, ide::vbext_ct_ClassModule}) {
    OpenModules(
        {{type, "basMain", "Public Property Get Created() As Date\r\n    Created = Now\r\nEnd Property"}},
        {.component = "basMain", .startLine = 2, .startColumn = 5});
    auto builder = std::make_shared<frmVar>();
    builder->init();
    // OpenModules is used in place of Opened because the type of the module matters here. The
    // level still has to be chosen, since the caret is in the body and not on the header.
    builder->SetAccessibility(frmVar::itemInterface);
    Choose(*builder->cboDataType, "Long");
    builder->txtName->SetText("lngIndex");
    EXPECT_TRUE(builder->PressOK(false)) << type;
    EXPECT_EQ(Code(),
              "Public Property Get Created(lngIndex As Long) As Date\r\n    Created = Now\r\nEnd Property")
        << type;
  }
}

// An event procedure takes the event's arguments and no more: nothing is written, and the developer is
// told why.
TEST_F(VariableBuilderOK, AnEventProcedureTakesNoNewArgument) {
  // The form's design text gives the project a control named Command1, so that Command1_Click is
  // the event procedure of a control that exists and not merely a name with an underscore.
  const std::string form =
      "Begin VB.Form frmOrder \n"
      "   Caption         =   \"Order\"\n"
      "   Begin VB.CommandButton Command1 \n"
      "      Caption         =   \"OK\"\n"
      "   End\n"
      "End\n";
  struct Case {
    ide::vbext_ComponentType type;
    const char* code;
    const char* procedure;
  } cases[] = {
      {ide::vbext_ct_ClassModule, "Private Sub Class_Initialize()\r\n\r\nEnd Sub", "Class_Initialize"},
      {ide::vbext_ct_VBForm, "Private Sub Form_Load()\r\n\r\nEnd Sub", "Form_Load"},
      {ide::vbext_ct_VBForm, "Private Sub Command1_Click()\r\n\r\nEnd Sub", "Command1_Click"},
      {ide::vbext_ct_ClassModule,
       "Private WithEvents mobjOrder As clsOrder\r\n\r\nPrivate Sub mobjOrder_Changed()\r\n\r\nEnd Sub",
       "mobjOrder_Changed"},
  };
  for (const auto& c : cases) {
    const int32_t line = static_cast<int32_t>(vb::Split(c.code, "\r\n").size()) - 1;
    // Only the form rows carry the design text; a class passes an empty one.
    OpenModules({{c.type, "modTarget", c.code, c.type == ide::vbext_ct_VBForm ? form : ""}},
                {.component = "modTarget", .startLine = line, .startColumn = 5});
    auto builder = std::make_shared<frmVar>();
    builder->init();
    builder->SetAccessibility(frmVar::itemInterface);
    builder->txtName->SetText("lngX");
    user->boxes.clear();
    user->Answer(ui::vbOK);
    EXPECT_FALSE(builder->PressOK(false)) << c.procedure;
    ASSERT_EQ(user->boxes.size(), 1u) << c.procedure;
    EXPECT_EQ(user->boxes[0].prompt, std::string(c.procedure) +
                                         " is an event procedure: VB passes it the event's own arguments and "
                                         "refuses one more. Nothing was written.");
    EXPECT_EQ(Code("modTarget"), c.code) << c.procedure;
  }
}

// The Argument Builder's checks, shared: a user-defined type neither ByVal nor Optional, an object's
// default only Nothing, a default a constant of its type.
TEST_F(VariableBuilderOK, AnArgumentVbRefusesForItsTypeIsNotWritten) {
  // An empty says marks the rows that must be written. The pairs differ in one input: Collection
  // takes Nothing as its default but not 5, and Long takes 300 but not the unknown name abc.
  struct Case {
    const char* type;
    bool byVal, optional;
    const char* value;
    const char* says;  // "" when it is written
  } cases[] = {
      {"Point", true, false, "",
       "Point is a user-defined type: VB refuses it passed ByVal.\r\nPass it ByRef, or choose another type."},
      {"Point", false, true, "",
       "Point is a user-defined type: VB refuses it as an Optional argument.\r\nUntick Optional, or choose "
       "another type."},
      {"Collection", false, true, "5",
       "Collection is an object type: VB takes no default for it but Nothing.\r\nWrite Nothing, or leave the "
       "default "
       "empty."},
      {"Collection", false, true, "Nothing", ""},
      {"Long", false, true, "abc",
       "abc is no constant the module knows: VB asks for a constant expression of the type Long (\"Constant "
       "expression required\")."},
      {"Long", false, true, "300", ""},
  };
  for (const auto& c : cases) {
    auto builder = Opened(kModule, 10);
    // The argument level is set first, because ByVal and Optional are closed at procedure level.
    builder->SetAccessibility(frmVar::itemInterface);
    builder->cboDataType->SetText(c.type);
    // Optional comes before the default, because the default box opens only with this tick.
    builder->chkOptional->SetValue(c.optional ? ui::vbChecked : ui::vbUnchecked);
    builder->chkByVal->SetValue(c.byVal ? ui::vbChecked : ui::vbUnchecked);
    builder->txtDefault->SetText(c.value);
    builder->txtName->SetText("arg");
    user->boxes.clear();
    user->Answer(ui::vbOK);
    // One expression covers both outcomes: OK succeeds exactly when no message is expected.
    EXPECT_EQ(builder->PressOK(false), c.says[0] == 0) << c.type << " " << c.value;
    if (c.says[0] == 0) {
      EXPECT_TRUE(user->boxes.empty()) << c.type << " " << c.value;
      continue;
    }
    ASSERT_EQ(user->boxes.size(), 1u) << c.type << " " << c.value;
    EXPECT_EQ(user->boxes[0].prompt, c.says);
    EXPECT_EQ(Code(), kModule) << c.type << " " << c.value;
  }
}

// In a class or a form VB takes no Public array, fixed-length string or user-defined type: the
// developer is asked to make it Private, and No writes nothing.
TEST_F(VariableBuilderOK, APublicMemberAnObjectModuleCannotHaveIsMadePrivateOnYes) {
  // The field what is the middle part of the question, and written is the line that Yes must
  // produce. It begins with Private although the level chosen is Public.
  struct Case {
    ide::vbext_ComponentType type;
    std::function<void(frmVar&)> fill;
    const char* what;
    const char* written;
  } cases[] = {
      {ide::vbext_ct_ClassModule,
       [](frmVar& f) {
         f.chkArray->SetValue(ui::vbChecked);
         f.txtDimensions->SetText("1 To 10");
         Choose(*f.cboDataType, "Long");
       },
       "an array", "Private Qty(1 To 10) As Long"},
      {ide::vbext_ct_VBForm,
       [](frmVar& f) {
         // Array is ticked with no dimensions, which declares a dynamic array with empty
         // parentheses. VB refuses it as a Public member of a class or form just like one with
         // fixed bounds.
         f.chkArray->SetValue(ui::vbChecked);
         Choose(*f.cboDataType, "Long");
       },
       "an array", "Private Qty() As Long"},
      {ide::vbext_ct_ClassModule, [](frmVar& f) { f.txtLength->SetText("20"); }, "a fixed-length string",
       "Private Qty As String * 20"},
      {ide::vbext_ct_VBForm, [](frmVar& f) { f.cboDataType->SetText("Pair"); },
       "of the user-defined type Pair", "Private Qty As Pair"},
      {ide::vbext_ct_ClassModule, [](frmVar& f) { f.cboDataType->SetText("Pair"); },
       "of the user-defined type Pair", "Private Qty As Pair"},
  };
  // Each row runs twice, once for each answer. The question is the same both times, and only the
  // result of OK and the code differ.
  for (const int32_t answer : {ui::vbYes, ui::vbNo})
    for (const auto& c : cases) {
      // The second module supplies the type Pair, so that it is known as a user-defined type of
      // the project and not as an unknown name.
      OpenModules({{c.type, "modTarget", "Option Explicit"},
                   {ide::vbext_ct_StdModule, "basTypes", tests::kTypesModule}},
                  {.component = "modTarget", .startLine = 1});
      auto builder = std::make_shared<frmVar>();
      builder->init();
      builder->SetAccessibility(frmVar::itemPublic);
      c.fill(*builder);
      builder->txtName->SetText("Qty");
      user->boxes.clear();
      user->Answer(answer);
      EXPECT_EQ(builder->PressOK(false), answer == ui::vbYes) << c.written;
      ASSERT_EQ(user->boxes.size(), 1u) << c.written;
      EXPECT_EQ(user->boxes[0].prompt,
                std::string("Qty is ") + c.what +
                    ": VB refuses it as a Public member of modTarget, which is no standard "
                    "module. A Private one compiles, or a property can give it out.\r\n"
                    "Make Qty Private?");
      // Yes appends the Private line below Option Explicit; No must leave the module with that
      // single line.
      EXPECT_EQ(Code("modTarget"), answer == ui::vbYes ? std::string("Option Explicit\r\n") + c.written
                                                       : std::string("Option Explicit"))
          << c.written;
    }
}

// What VB refuses in a declaration, asked of the Variable Builder as the other builders ask it: a type
// typed by hand read as if chosen, an array's bounds, a string's length, a Private type in a Public
// member, an array passed ByVal, an argument named as its Function. The refusal or the question is
// said, and No or a refusal writes nothing.
TEST_F(VariableBuilderOK, WhatVbRefusesIsSaidAsTheOtherBuildersSayIt) {
  const std::string target = "Option Explicit\r\nPrivate Type Spot\r\n    X As Long\r\nEnd Type\r\n";
  const std::string function = "\r\nFunction Calc(a As Long) As Long\r\n\r\nEnd Function";
  // The caret line also decides what is being built: 5 stands for a Public variable and 7 for an
  // argument of Calc. The answer is OK where the message is a refusal, and Yes or No where it is a
  // question.
  struct Case {
    const char* what;
    ide::vbext_ComponentType type;
    int32_t line;  // of the caret in modTarget: 5 among the declarations, 7 in the Function
    std::function<void(frmVar&)> fill;
    int32_t answer;
    const char* says;
    const char* written;  // in front of the function, "" for nothing
  } cases[] = {
      {"another module's Private Type", ide::vbext_ct_StdModule, 5,
       [](frmVar& f) { f.cboDataType->SetText("Range"); }, ui::vbOK,
       "Range is a Private Type of basTypes: modTarget cannot name it, and VB refuses it (\"User-defined "
       "type not "
       "defined\"). Choose a type of the list.",
       ""},
      {"a type nobody declares", ide::vbext_ct_StdModule, 5,
       [](frmVar& f) { f.cboDataType->SetText("Widget"); }, ui::vbOK,
       "Widget is no type modTarget can name: neither the project nor the libraries it references declare "
       "it, "
       "and VB refuses it (\"User-defined type not defined\"). Choose a type of the list.",
       ""},
      {"a fixed-length string typed into a class", ide::vbext_ct_ClassModule, 5,
       [](frmVar& f) { f.cboDataType->SetText("String * 20"); }, ui::vbYes,
       "Qty is a fixed-length string: VB refuses it as a Public member of modTarget, which is no standard "
       "module. "
       "A Private one compiles, or a property can give it out.\r\nMake Qty Private?",
       "Private Qty As String * 20\r\n"},
      {"the module's Private Type in a Public variable", ide::vbext_ct_StdModule, 5,
       [](frmVar& f) { f.cboDataType->SetText("Spot"); }, ui::vbYes,
       "Spot is a Private Type of modTarget: VB refuses it in a Public variable.\r\nMake Qty Private?",
       "Private Qty As Spot\r\n"},
      {"a range with no values", ide::vbext_ct_StdModule, 5,
       [](frmVar& f) {
         f.chkArray->SetValue(ui::vbChecked);
         // The lower bound 10 is greater than the upper bound 1, so the range holds no element.
         f.txtDimensions->SetText("10 To 1");
       },
       ui::vbOK,
       "10 To 1 has no values, its lower bound above its upper one: VB refuses it (\"Range has no values\").",
       ""},
      {"a length of none", ide::vbext_ct_StdModule, 5,
       [](frmVar& f) {
         Choose(*f.cboDataType, "String");
         f.txtLength->SetText("0");
       },
       ui::vbOK,
       "String * 0: VB takes a fixed-length string of 1 to 65526 characters, its length a constant "
       "(\"Invalid "
       "length for fixed-length string\").",
       ""},
      {"an array passed ByVal", ide::vbext_ct_StdModule, 7,
       [](frmVar& f) {
         f.SetAccessibility(frmVar::itemInterface);
         Choose(*f.cboDataType, "Long");
         f.chkArray->SetValue(ui::vbChecked);
         // The dialog lets Array and ByVal be ticked together, so this combination is caught when
         // OK is pressed and not by a closed control.
         f.chkByVal->SetValue(ui::vbChecked);
       },
       ui::vbOK,
       "Qty is an array: VB passes an array only ByRef (\"Array argument must be ByRef\").\r\nPass it ByRef, "
       "or "
       "untick Array.",
       ""},
      {"an Enum's default beyond a Long", ide::vbext_ct_StdModule, 7,
       [](frmVar& f) {
         f.SetAccessibility(frmVar::itemInterface);
         f.cboDataType->SetText("Shade");
         f.chkOptional->SetValue(ui::vbChecked);
         // An Enum holds Long values, whose largest is 2147483647, so 3000000000 is a number but
         // does not fit.
         f.txtDefault->SetText("3000000000");
       },
       ui::vbOK,
       "3000000000 does not fit the type Shade, an Enum of Long values: VB refuses it (\"Overflow\").", ""},
      {"another module's Private Enum member as an Enum's default", ide::vbext_ct_ClassModule, 7,
       [](frmVar& f) {
         f.SetAccessibility(frmVar::itemInterface);
         f.cboDataType->SetText("Shade");
         f.chkOptional->SetValue(ui::vbChecked);
         f.txtDefault->SetText("phStart");
       },
       ui::vbOK,
       "phStart is no constant the module knows: VB asks for a constant expression of the type Shade, an "
       "Enum "
       "of Long values (\"Constant expression required\").",
       ""},
      {"an argument named as its Function", ide::vbext_ct_StdModule, 7,
       [](frmVar& f) {
         f.SetAccessibility(frmVar::itemInterface);
         Choose(*f.cboDataType, "Long");
         f.txtName->SetText("Calc");
       },
       ui::vbNo,
       "Name is already used. Using it again will give a compile error.\r\nTo use this name choose Yes, to "
       "change "
       "name select No.",
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    OpenModules({{c.type, "modTarget", target + function},
                 {ide::vbext_ct_StdModule, "basTypes", tests::kTypesModule}},
                {.component = "modTarget", .startLine = c.line});
    auto builder = std::make_shared<frmVar>();
    builder->init();
    // Only the declaration rows get the Public level here; the rows in the Function choose the
    // argument level in their own fill.
    if (c.line == 5) builder->SetAccessibility(frmVar::itemPublic);
    c.fill(*builder);
    // The name is set after the fill, so that a type chosen there cannot rewrite it. The row whose
    // subject is the name Calc keeps it.
    if (builder->txtName->Text() != "Calc") builder->txtName->SetText("Qty");
    user->boxes.clear();
    user->Answer(c.answer);
    EXPECT_EQ(builder->PressOK(false), c.written[0] != 0);
    ASSERT_EQ(user->boxes.size(), 1u);
    EXPECT_EQ(user->boxes[0].prompt, c.says);
    // Putting the expected text together from its parts checks the place of the new line as well
    // as its wording. With written empty it is the original module, which is what a refusal or a
    // No must leave.
    EXPECT_EQ(Code("modTarget"), target + c.written + function);
  }
}

// The new argument goes last unless told otherwise, and IncludeTax before it is optional, so
// Optional must be ticked as soon as the level is Interface, without any choice of position.
TEST_F(VariableBuilderOK, AnArgumentAppendedAfterAnOptionalOneIsOptionalFromTheStart) {
  const std::string header =
      "Function Total(ByVal Price As Currency, Optional ByVal IncludeTax As Boolean = True) As Currency";
  const std::string body = "\r\n\r\nEnd Function";
  // On the header the level is "Interface" at once; in the body the person chooses it.
  for (int32_t line : {1, 2}) {
    auto builder = Opened(header + body, line);
    builder->Show(ui::vbModeless);
    // With the caret in the body the dialog opens at procedure level, so the step to Interface is
    // made by hand; on the header this level is already selected.
    if (line == 2) PersonSets(*builder, "cboAccessibility", "Interface");
    EXPECT_EQ(builder->cboAccessibility->Text(), "Interface") << line;
    EXPECT_EQ(builder->chkOptional->Value(), ui::vbChecked) << line;
    PersonSets(*builder, "cboDataType", "Long");
    PersonSets(*builder, "txtName", "Rounding");
    Act(*builder, ui::DialogAction::Click, "cmdOK");
    EXPECT_FALSE(builder->Loaded()) << line;
    // Rounding is written as Optional with no default and no ByVal, since neither was filled in.
    EXPECT_EQ(Code(),
              "Function Total(ByVal Price As Currency, Optional ByVal IncludeTax As Boolean = True, "
              "Optional Rounding As Long) As Currency" +
                  body)
        << line;
  }
}

// MsgBox is declared nowhere in this project; it comes from the VBA library, and a variable of
// that name would hide it. The question is asked all the same, and No leaves the dialog open and
// the code untouched.
TEST_F(VariableBuilderOK, ALibraryMembersNameIsQuestioned) {
  const std::string code = "Option Explicit\r\n\r\nSub Go()\r\n\r\nEnd Sub";
  auto builder = Opened(code, 4);
  builder->Show(ui::vbModeless);
  // The name is typed before the type is chosen, and it stays MsgBox because a typed name no
  // longer takes on prefixes.
  PersonSets(*builder, "txtName", "MsgBox");
  PersonSets(*builder, "cboDataType", "String");
  user->Answer(ui::vbNo);
  Act(*builder, ui::DialogAction::Click, "cmdOK");
  ASSERT_EQ(user->boxes.size(), 1u);
  EXPECT_EQ(
      user->boxes[0].prompt,
      "Name is already used. Using it again will give a compile error.\r\nTo use this name choose Yes, to "
      "change name select No.");
  EXPECT_TRUE(builder->Visible());
  EXPECT_EQ(Code(), code);
}

// The names fail for different reasons: members of the library, names of the project, the module
// and the procedure, a keyword, and one that begins with a digit. They bring up the same kind of
// question, whereas an empty name gets a plain message with no way to keep it.
TEST_F(VariableBuilderOK, ABadNameIsRefusedAndNothingIsWritten) {
  const char* const code =
      "Option Explicit\r\nDim mlngModuleVar As Long\r\nConst mcModuleConst = 1\r\n\r\n"
      "Sub Go()\r\n    Dim lngProcVar As Long\r\n    Const cProcConst = 2\r\n\r\nEnd Sub\r\n"
      "Private Sub ModuleProc()\r\nEnd Sub";
  // An entry with a name and nothing more is enough to stand for a procedure of the project.
  auto record = [](const std::string& name) {
    auto def = std::make_shared<Ky_ProcDef>();
    def->SetName(name);
    return def;
  };
  // What the project and its libraries declare, known once the model is built.
  auto known = [&] {
    // The project-wide collections are replaced as a whole, each with a single entry. This is done
    // after the builder has been opened, when the model has been built, and again for each new
    // builder that needs the names.
    ProjectProcs = std::make_shared<ProcCollection>();
    ProjectProcs->Add(record("ProjectProc"), "ProjectProc");
    ProjectVariables = std::make_shared<VariableCollection>();
    auto variable = std::make_shared<clsVariable>();
    variable->init("ProjectVar As Long");
    ProjectVariables->Add(variable, "ProjectVar");
    ProjectConstants = std::make_shared<ConstantCollection>();
    auto constant = std::make_shared<clsConstant>();
    constant->init("ProjectConst = 1");
    ProjectConstants->Add(constant, "ProjectConst");
  };
  // CStr, Left and MsgBox are members of the VBA library the project references.
  const char* const refused[] = {"CStr",         "left",       "MsgBox",        "ProjectProc",   "ProjectVar",
                                 "ProjectConst", "ModuleProc", "mlngModuleVar", "mcModuleConst", "lngProcVar",
                                 "cProcConst",   "Dim",        "2many"};
  // The list has left in lower case, so a name must be found whatever its case, as VB itself
  // compares names.
  for (const char* name : refused) {
    auto builder = Opened(code, 8);
    known();
    builder->txtName->SetText(name);
    user->Answer(ui::vbNo);
    EXPECT_FALSE(builder->PressOK(false)) << name;
    EXPECT_EQ(Code(), code) << name;
    // The last box is examined, so boxes from earlier passes do not matter. Its buttons offer Yes,
    // No and Cancel, which sets this question apart from a plain refusal.
    EXPECT_EQ(user->boxes.back().buttons, ui::vbYesNoCancel + ui::vbExclamation) << name;
  }
  auto builder = Opened(code, 8);
  builder->txtName->SetText("");
  user->Answer(ui::vbOK);
  EXPECT_FALSE(builder->PressOK(false));
  EXPECT_EQ(user->boxes.back().prompt, "Name is missing.");
  // Yes keeps a name that failed a check.
  builder = Opened(code, 8);
  known();
  builder->txtName->SetText("ProjectVar");
  user->Answer(ui::vbYes);
  // The same name, ProjectVar, was refused in the loop with No; Yes overrides the check and OK
  // goes through.
  EXPECT_TRUE(builder->PressOK(false));
}

// Writing an argument replaces the header, which takes both a deletion and an insertion of lines.
// Each of the two is made to fail in turn, and the module must read as before either way, with no
// header lost and none doubled.
TEST_F(VariableBuilderOK, AnEditThatFailsLeavesTheCodeAsItWas) {
  const std::string code = "Sub F(a As Long, b As Long)\r\n\r\nEnd Sub";
  for (const char* call : {"ide.CodeModule.InsertLines", "ide.CodeModule.DeleteLines"}) {
    tests::ErrorLog log;
    auto builder = Opened(code, 2);
    builder->SetAccessibility(frmVar::itemInterface);
    builder->txtName->SetText("c");
    // The fault is set after the dialog is filled in, so that it strikes the edit that OK makes
    // and not the preparation of the module.
    vb::InjectFault(call, vb::errPermissionDenied, "basMain", 1);
    EXPECT_FALSE(builder->PressOK(false)) << call;
    EXPECT_EQ(Code(), code) << call;
    // The entry holds the error number and the procedure that reported it: 70 is VB's Permission
    // denied.
    EXPECT_EQ(log.entries, std::vector<std::string>{"70 frmVar.ArgumentAdd"}) << call;
    // Faults are cleared before the next pass, so that none left over can hit the code it opens.
    vb::ClearFaults();
  }
  tests::ErrorLog log;
  auto builder = Opened(code, 2);
  // The level is left at procedure, so this OK inserts a Dim line and does not rewrite the header.
  // The failure must again return false, leave the code unchanged and be logged.
  builder->txtName->SetText("strN");
  vb::InjectFault("ide.CodeModule.InsertLines", vb::errPermissionDenied, "basMain", 1);
  EXPECT_FALSE(builder->PressOK(false));
  EXPECT_EQ(Code(), code);
  EXPECT_FALSE(log.entries.empty());
}

}  // namespace
