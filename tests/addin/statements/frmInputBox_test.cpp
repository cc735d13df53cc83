// The quick declaration dialog as it opens and as it takes a name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "addin/services/modIniVarsQuillo.h"
#include "tests/addin/statements/statements_fixture.h"

namespace statements_test {
namespace {

struct Shown {
  std::string caption, name, value;
  bool valueRow = false;
  int32_t height = 0;
  bool operator==(const Shown&) const = default;
};

void PrintTo(const Shown& s, std::ostream* os) {
  *os << s.caption << " | " << s.name << " | " << s.value << " | " << s.valueRow << " | " << s.height;
}

class QuickDeclaration : public StatementsTest {
 protected:
  // The dialog as it opened for the command with the selection given; then cancelled.
  Shown Open(const std::vector<std::string>& path, const Caret& caret) {
    Reset(caret);
    Shown shown;
    user->watch = [&](ui::Form& dialog) {
      shown = {dialog.Caption(), tests::Shown(dialog, "txtName"), tests::Shown(dialog, "txtValue"),
               dialog.Controls().Item("txtValue").Visible(), dialog.Height()};
    };
    user->Click("cmdCancel");
    Click(path);
    user->watch = nullptr;
    return shown;
  }
};

TEST_F(QuickDeclaration, WhatTheDialogProposes) {
  // Auto prefix 2 leaves a word that starts in lower case as it is. A quoted word selected with its
  // quotes: the name from the word, the quotes kept in the value.
  EXPECT_EQ(Open({"&Quillo", "&Constant", "&String..."}, {18, 19, 18, 29}),
            (Shown{"Constant (String)", "positive", "\"positive\"", true, 2420}));
  // A value that is no Long is not proposed.
  EXPECT_EQ(Open({"&Quillo", "&Constant", "&Long..."}, {18, 19, 18, 29}),
            (Shown{"Constant (Long)", "positive", "", true, 2420}));
  // A capitalised word gets the type's prefix.
  EXPECT_EQ(Open({"&Quillo", "&Variable", "&Long..."}, {5, 5, 5, 12}),
            (Shown{"Variable (Long)", "ecGreen", "", false, 1720}));
  EXPECT_EQ(Open({"&Quillo", "&Variable", "&Long..."}, {21, 16, 21, 23}),
            (Shown{"Variable (Long)", "lngText", "", false, 1720}));
  // A property's word is prefixed once, when the command starts; the dialog adds nothing.
  EXPECT_EQ(Open({"&Quillo", "&Property", "&Long..."}, {21, 16, 21, 23}),
            (Shown{"Property (Long)", "lngText", "", false, 1720}));
  // Auto prefix off: the word as selected.
  SettingValues[Setting::AutoPrefixVariableName] = vb::Variant(int32_t{0});
  EXPECT_EQ(Open({"&Quillo", "&Variable", "&Long..."}, {21, 16, 21, 23}),
            (Shown{"Variable (Long)", "strText", "", false, 1720}));
}

TEST_F(QuickDeclaration, AnEmptyNameIsToldAndTheDialogStays) {
  Reset({7, 1, 7, 1});
  user->Set("txtName", "   ").Click("cmdOK").Answer(ui::vbOK).Click("cmdCancel");
  Click({"&Quillo", "&Variable", "&Long..."});
  ASSERT_EQ(user->boxes.size(), 1u);
  EXPECT_EQ(user->boxes[0].prompt, "Name is missing.");
  EXPECT_EQ(Text(), Expected({}));
  EXPECT_EQ(user->Pending(), 0u);
}

TEST_F(QuickDeclaration, ANameInUseIsAskedAbout) {
  // 256 characters: invalid, kept on Yes; then written.
  const std::string name = "x" + std::string(255, 'y');
  Reset({7, 1, 7, 1});
  user->Set("txtName", name).Click("cmdOK").Answer(ui::vbYes);
  Click({"&Quillo", "&Variable", "&Long..."});
  ASSERT_EQ(user->boxes.size(), 1u);
  EXPECT_EQ(user->boxes[0].prompt,
            "Name is invalid. Using it again will give a compile error.\r\nTo use this name choose Yes, to "
            "change name "
            "select No.");
  EXPECT_EQ(Text(), Expected({{7, 1, {"Dim " + name + " As Long"}}}));

  // A member of a library the project references: No keeps the dialog, and nothing is written.
  user = std::make_shared<tests::WatchingUser>();
  ui::SetUser(user);
  Reset({7, 1, 7, 1});
  user->Set("txtName", "MsgBox").Click("cmdOK").Answer(ui::vbNo).Click("cmdCancel");
  Click({"&Quillo", "&Variable", "&String..."});
  ASSERT_EQ(user->boxes.size(), 1u);
  EXPECT_EQ(
      user->boxes[0].prompt,
      "Name is already used. Using it again will give a compile error.\r\nTo use this name choose Yes, to "
      "change name select No.");
  EXPECT_EQ(Text(), Expected({}));
  EXPECT_EQ(user->Pending(), 0u);

  // A Private procedure of the module, which the project's model does not list, by any case.
  user = std::make_shared<tests::WatchingUser>();
  ui::SetUser(user);
  Reset({21, 5, 21, 5});
  Code()->ReplaceLine(13, "Private Function Describe(ByVal lngValue As Long) As String");
  user->Set("txtName", "describe").Click("cmdOK").Answer(ui::vbNo).Click("cmdCancel");
  Click({"&Quillo", "&Variable", "&String..."});
  ASSERT_EQ(user->boxes.size(), 1u);
  EXPECT_EQ(user->boxes[0].prompt.substr(0, 21), "Name is already used.");
  EXPECT_EQ(user->Pending(), 0u);
}

TEST_F(QuickDeclaration, APropertyIsWrittenWithItsMemberVariable) {
  // Between two procedures: the member among the declarations, the procedures at the caret.
  Reset({24, 1, 24, 1});
  user->Set("txtName", "Size").Click("cmdOK");
  Click({"&Quillo", "&Property", "&Long..."});
  EXPECT_EQ(user->boxes.size(), 0u);
  EXPECT_EQ(Text(),
            Expected({{12, 0, {"Private mlngSize As Long"}},
                      {26,
                       0,
                       {"Property Get Size() As Long", "    Size = mlngSize", "End Property", "",
                        "Property Let Size(rData As Long)", "    mlngSize = rData", "End Property", ""}}}));
}

// The Constant Builder's check of the value: what VB refuses is said, the dialog stays and nothing is
// written; an expression of constants is written as typed.
TEST_F(QuickDeclaration, AConstantsValueIsCheckedAsTheConstantBuilderChecksIt) {
  struct Case {
    const char* type;
    const char* value;
    const char* says;     // "" when written
    const char* written;  // the line at the caret
  } cases[] = {
      {"B&yte...", "300", "300 does not fit the type Byte: VB refuses it (\"Overflow\").", ""},
      {"&Long...", "&H100000000", "&H100000000 does not fit the type Long: VB refuses it (\"Overflow\").",
       ""},
      {"&Double...", "1.8E+308", "1.8E+308 does not fit the type Double: VB refuses it (\"Overflow\").", ""},
      {"&Long...", "APP_TITLE",
       "APP_TITLE is no value of the type Long: VB refuses it (\"Type mismatch\"). Give a number, or a "
       "constant "
       "expression of the module's constants.",
       ""},
      {"&Long...", "abc",
       "abc is no constant the module knows: VB asks for a constant expression of the type Long (\"Constant "
       "expression required\").",
       ""},
      {"&Long...", "MAX_ORDERS * 2", "", "Public Const Limit As Long = MAX_ORDERS * 2"},
      {"&String...", "APP_TITLE & \"x\"", "", "Public Const Limit As String = APP_TITLE & \"x\""},
      {"&String...", "APP_TITLE + \"x\"", "", "Public Const Limit As String = APP_TITLE + \"x\""},
      {"&String...", "two words", "", "Public Const Limit As String = \"two words\""},
      // A date is its day number; an Enum member its value, or the one before's plus one.
      {"B&yte...", "#1/31/2020#", "#1/31/2020# does not fit the type Byte: VB refuses it (\"Overflow\").",
       ""},
      {"&Integer...", "#1/31/2020#",
       "#1/31/2020# does not fit the type Integer: VB refuses it (\"Overflow\").", ""},
      {"B&yte...", "osCancelled", "osCancelled does not fit the type Byte: VB refuses it (\"Overflow\").",
       ""},
      {"&Integer...", "osCancelled * 40000",
       "osCancelled * 40000 does not fit the type Integer: VB refuses it (\"Overflow\").", ""},
      {"B&yte...", "ecGreen * 256", "ecGreen * 256 does not fit the type Byte: VB refuses it (\"Overflow\").",
       ""},
      {"B&yte...", "ecGreen * 255", "", "Public Const Limit As Byte = ecGreen * 255"},
      // Whole numbers are worked out in their own types: 200 is an Integer, an Enum member a Long.
      {"&Long...", "200 * 200",
       "200 * 200 overflows the type Integer, which VB works it out in from its numbers: VB refuses it "
       "(\"Overflow\"). Give one of them a wider type (200& is a Long, 200# a Double).",
       ""},
      {"&Long...", "ecGreen * 40000", "", "Public Const Limit As Long = ecGreen * 40000"},
  };
  int32_t n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.value);
    user = std::make_shared<tests::WatchingUser>();
    ui::SetUser(user);
    Reset({2, 1, 2, 1});
    // A name of its own each time: the project keeps the constants written until it is read again.
    const std::string name = "Limit" + std::to_string(++n);
    user->Set("txtName", name).Set("txtValue", c.value).Click("cmdOK");
    if (c.says[0]) user->Answer(ui::vbOK).Click("cmdCancel");
    Click({"&Quillo", "&Constant", c.type});
    EXPECT_EQ(user->Pending(), 0u);
    if (c.says[0]) {
      ASSERT_EQ(user->boxes.size(), 1u);
      EXPECT_EQ(user->boxes[0].prompt, c.says);
      EXPECT_EQ(Text(), Expected({}));
    } else {
      EXPECT_EQ(user->boxes.size(), 0u);
      EXPECT_EQ(Text(), Expected({{2, 1, {vb::Replace(c.written, "Limit", name)}}}));
    }
  }
}

// A member in brackets is the name inside them, to the name check and to a value that names it.
TEST_F(QuickDeclaration, ABracketedEnumMemberIsTheNameInside) {
  module_ = {"Option Explicit", "", "Private Enum Shade", "    [Red] = 1", "    Blue = 2", "End Enum", ""};
  for (const char* name : {"Red", "Blue"}) {
    SCOPED_TRACE(name);
    user = std::make_shared<tests::WatchingUser>();
    ui::SetUser(user);
    Reset({7, 1, 7, 1});
    user->Set("txtName", name).Set("txtValue", "5").Click("cmdOK").Answer(ui::vbNo).Click("cmdCancel");
    Click({"&Quillo", "&Constant", "&Long..."});
    ASSERT_EQ(user->boxes.size(), 1u);
    EXPECT_EQ(user->boxes[0].prompt.substr(0, 21), "Name is already used.");
    EXPECT_EQ(Text(), Expected({}, module_));
  }
  user = std::make_shared<tests::WatchingUser>();
  ui::SetUser(user);
  Reset({7, 1, 7, 1});
  user->Set("txtName", "Limit")
      .Set("txtValue", "Red * 256")
      .Click("cmdOK")
      .Answer(ui::vbOK)
      .Click("cmdCancel");
  Click({"&Quillo", "&Constant", "B&yte..."});
  ASSERT_EQ(user->boxes.size(), 1u);
  EXPECT_EQ(user->boxes[0].prompt, "Red * 256 does not fit the type Byte: VB refuses it (\"Overflow\").");
}

// The module's one name check: its members, its Events, a form's controls and the members a form has
// of its own. No keeps the dialog, and nothing is written.
TEST_F(QuickDeclaration, EveryNameTheModuleUsesIsAskedAbout) {
  struct Case {
    const char* module;
    std::vector<std::string> path;
    const char* name;
  } cases[] = {
      {"clsCustomer", {"&Quillo", "&Property", "&Long..."}, "CustomerID"},
      {"clsCustomer", {"&Quillo", "&Property", "&Long..."}, "CreditChanged"},
      {"frmMain", {"&Quillo", "&Property", "&String..."}, "Caption"},
      {"frmMain", {"&Quillo", "&Variable", "&Long..."}, "txtQuantity"},
      {"frmMain", {"&Quillo", "&Constant", "&Long..."}, "Name"},
      {"basFixture", {"&Quillo", "&Property", "&Long..."}, "Describe"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.module) + " " + c.name);
    user = std::make_shared<tests::WatchingUser>();
    ui::SetUser(user);
    Reset();
    const auto code = Component(c.module)->CodeModule();
    const std::string before = code->Lines(1, code->CountOfLines());
    vbe->SelectComponent(Component(c.module));
    code->CodePane()->Show();
    code->CodePane()->SetSelection(1, 1, 1, 1);
    user->Set("txtName", c.name);
    if (c.path[1] == "&Constant") user->Set("txtValue", "5");
    user->Click("cmdOK").Answer(ui::vbNo).Click("cmdCancel");
    Click(c.path);
    ASSERT_EQ(user->boxes.size(), 1u);
    EXPECT_EQ(user->boxes[0].prompt.substr(0, 21), "Name is already used.");
    EXPECT_EQ(code->Lines(1, code->CountOfLines()), before);
  }
}

// A property's member variable takes the property's name after its prefixes: a name VB would refuse
// there (too long, or one the module declares already) is said, and the dialog stays.
TEST_F(QuickDeclaration, APropertyWhoseMemberVariableVbWouldRefuseIsRefused) {
  struct Case {
    std::string name, says;
  } cases[] = {
      {"P" + std::string(251, 'x'),
       "The property's member variable, mlng and the name, would have 256 characters: VB takes names of 255 "
       "characters at most (\"Identifier too long\"). Give the property a name of 251 characters at most."},
      {"Rate",
       "The property's member variable, mlngRate, is a name the module already uses: VB refuses a second "
       "declaration of it (\"Duplicate declaration in current scope\"). Give the property another name."},
  };
  const Edit member{2, 0, {"Private mlngRate As Long"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name.substr(0, 8));
    module_ = kFixture;
    module_.insert(module_.begin() + 1, member.lines[0]);
    Reset({25, 1, 25, 1});
    user->boxes.clear();
    user->Set("txtName", c.name).Click("cmdOK").Answer(ui::vbOK).Click("cmdCancel");
    Click({"&Quillo", "&Property", "&Long..."});
    ASSERT_EQ(user->boxes.size(), 1u);
    EXPECT_EQ(user->boxes[0].prompt, c.says);
    EXPECT_EQ(Text(), Expected({member}));
    EXPECT_EQ(user->Pending(), 0u);
  }
}

TEST_F(QuickDeclaration, TheNameGoesInAtTheCaretOnlyWhereVbTakesIt) {
  const Edit declared{16, 0, {"    Dim lngCount As Long"}};
  struct Case {
    Caret caret;
    std::vector<Edit> edits;
  };
  const Case cases[] = {
      // Inside a statement the name goes in at the caret.
      {{21, 16, 21, 16}, {declared, {22, 1, {"    Describe = lngCount strText"}}}},
      // A selected word is replaced, even a statement's first.
      {{21, 5, 21, 13}, {declared, {22, 1, {"    lngCount = strText"}}}},
      // In front of a statement's first word the name would start a statement VB refuses.
      {{21, 5, 21, 5}, {declared}},
      {{21, 1, 21, 1}, {declared}},
      {{15, 5, 15, 5}, {declared}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.caret));
    Reset(c.caret);
    user->Set("txtName", "lngCount").Click("cmdOK");
    Click({"&Quillo", "&Variable", "&Long..."});
    EXPECT_EQ(Text(), Expected(c.edits));
  }
}

}  // namespace
}  // namespace statements_test
