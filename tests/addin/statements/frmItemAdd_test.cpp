// Adding members to an existing Enum or Type: OK & New, a member already there, another module's enum.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/addin/statements/statements_fixture.h"

namespace statements_test {
namespace {

const std::vector<std::string> kEnumItem = {"&Quillo", "&Constant", "Add Constant to En&um..."};

TEST_F(StatementsTest, OkAndNewStaysForTheNextMember) {
  Reset({5, 5, 5, 5});
  std::vector<std::string> names;
  user->watch = [&](ui::Form& dialog) { names.push_back(tests::Shown(dialog, "txtName")); };
  user->Set("txtName", "ecBlue").Click("cmdNext");
  // The same name again: refused, and what was typed stays.
  user->Set("txtName", "ecBlue = 7").Click("cmdNext").Answer(ui::vbOK);
  user->Click("cmdCancel");
  Click(kEnumItem);
  EXPECT_EQ(Text(), Expected({{6, 0, {"    ecBlue"}}}));
  EXPECT_EQ(names, (std::vector<std::string>{"", "ecBlue", "", "ecBlue = 7", "ecBlue = 7"}));
  ASSERT_EQ(user->boxes.size(), 1u);
  EXPECT_EQ(user->boxes[0].prompt, "Item exist.");
}

// A Type takes a member's name once: the developer is asked, as for any name already used.
TEST_F(StatementsTest, ATypesOwnMemberNameIsAskedAbout) {
  Reset({10, 5, 10, 5});
  user->Set("cboList", "Point")
      .Set("txtName", "x As Long")
      .Click("cmdOk")
      .Answer(ui::vbNo)
      .Click("cmdCancel");
  Click({"&Quillo", "&Variable", "Add Item to User-Defined Data Ty&pe..."});
  EXPECT_EQ(Text(), Expected({}));
  ASSERT_EQ(user->boxes.size(), 1u);
  EXPECT_EQ(user->boxes[0].prompt.substr(0, 21), "Name is already used.");
}

TEST_F(StatementsTest, AnotherModulesEnumGetsTheMemberBeforeItsEnd) {
  Reset({21, 5, 21, 5});
  auto main = Component("modMain")->CodeModule();
  const std::string before = main->Lines(1, main->CountOfLines());
  user->Set("cboList", "OrderState").Set("txtName", "osOnHold").Click("cmdOk");
  Click(kEnumItem);
  EXPECT_EQ(Text(), Expected({}));
  EXPECT_EQ(main->Lines(1, main->CountOfLines()),
            vb::Replace(before, "    osCancelled = -1\r\nEnd Enum",
                        "    osCancelled = -1\r\n    osOnHold\r\nEnd Enum"));
}

TEST_F(StatementsTest, NoBlockChosenIsToldAndNothingWritten) {
  Reset({21, 5, 21, 5});
  user->Set("cboList", "").Set("txtName", "X").Click("cmdOk").Answer(ui::vbOK).Click("cmdCancel");
  Click({"&Quillo", "&Variable", "Add Item to User-Defined Data Ty&pe..."});
  EXPECT_EQ(Text(), Expected({}));
  ASSERT_EQ(user->boxes.size(), 1u);
  EXPECT_EQ(user->boxes[0].prompt, "Choose Object Name.");
}

}  // namespace
}  // namespace statements_test
