// The Select Case writer called as the Line of Code Builder and the enum chooser would call it.
#include <gtest/gtest.h>

#include <string>

#include "addin/statements/basQuillo.h"
#include "tests/addin/statements/statements_fixture.h"

namespace statements_test {
namespace {

// The expression arrives with a line break in it. Its second line comes out with 8 blanks instead
// of 4, further in by the indentation of the block.
TEST_F(StatementsTest, AContinuedExpressionTakesItsLinesAndTheCaretGoesPastThem) {
  Reset({22, 1, 22, 1});
  std::string parameter;
  basQuillo::initialize("Select Case", parameter);
  // One Case value, then the empty answer that ends the list.
  user->Input("1").Input("");
  EXPECT_TRUE(basQuillo::SelectCodeInsert("Select Case", "", 0, "Describe(1, _\r\n    2)", 0, false, false,
                                          false, false, ""));
  EXPECT_EQ(Text(), Expected({{22,
                               1,
                               {"    Select Case Describe(1, _", "        2)", "    Case 1", "        ",
                                "    End Select"}}}));
  EXPECT_EQ(Selection(), (Caret{25, 9, 25, 9}));
}

TEST_F(StatementsTest, AnEnumSourceOutsideOneToThreeIsReported) {
  Reset({22, 1, 22, 1});
  basQuillo::initialize("Select From Enum", "");
  tests::ErrorLog log;
  EXPECT_FALSE(
      basQuillo::SelectCodeInsert("Select From Enum", "Colors", 4, "", 0, false, false, false, false, ""));
  EXPECT_EQ(Text(), Expected({}));
  // Error 5 is VB's invalid procedure call; the entry joins the number and the procedure that
  // reported it.
  EXPECT_EQ(log.entries, (std::vector<std::string>{"5 basQuillo.SelectCodeInsert"}));
}

TEST_F(StatementsTest, CommandsInADesignerDoNothing) {
  Reset({18, 9, 18, 9});
  Component("frmMain")->DesignerWindow()->SetFocus();
  tests::ErrorLog log;
  std::string parameter;
  basQuillo::QuilloHandle("If Then", parameter);
  EXPECT_EQ(Text(), Expected({}));
  EXPECT_EQ(log.entries, std::vector<std::string>{});
}

}  // namespace
}  // namespace statements_test
