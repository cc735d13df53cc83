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
