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

// An Enum's member is a name of its whole module: one the module already gives a procedure, a
// property, a variable, a constant or another Enum's member is asked about; a Type's member is the
// Type's alone.
TEST_F(StatementsTest, AnEnumMemberIsAskedAboutTheNamesOfItsModule) {
  module_.insert(module_.begin() + 12, {"Private mlngTotal As Long", "Private Const cMax As Long = 5",
                                        "Private Enum Sizes", "    szSmall", "End Enum"});
  struct Case {
    const char* block;
    const char* member;
    bool asked;
  } cases[] = {
      {"Colors", "Describe", true},     {"Colors", "count", true},   {"Colors", "mlngTotal", true},
      {"Colors", "cMax = 3", true},     {"Colors", "szSmall", true}, {"Colors", "ecBlue", false},
      {"Colors", "X", false},            // Point's member
      {"OrderState", "Main", true},      // a procedure of modMain, where that Enum is
      {"OrderState", "Describe", false}  // basFixture's, no name of modMain
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.block) + " " + c.member);
    user = std::make_shared<tests::WatchingUser>();
    ui::SetUser(user);
    Reset({5, 5, 5, 5});
    auto code = Component(vb::TextEquals(c.block, "Colors") ? "basFixture" : "modMain")->CodeModule();
    const std::string before = code->Lines(1, code->CountOfLines());
    user->Set("cboList", c.block).Set("txtName", c.member).Click("cmdOk");
    if (c.asked) user->Answer(ui::vbNo).Click("cmdCancel");
    Click(kEnumItem);
    EXPECT_EQ(code->Lines(1, code->CountOfLines()) == before, c.asked);
    EXPECT_EQ(user->boxes.size(), c.asked ? 1u : 0u);
    if (c.asked && !user->boxes.empty()) {
      EXPECT_EQ(user->boxes[0].prompt.substr(0, 21), "Name is already used.");
    }
    EXPECT_EQ(user->Pending(), 0u);
  }
}

// An Enum member's value is a Long constant expression: one VB would refuse is refused with the reason,
// and the dialog stays open.
TEST_F(StatementsTest, AnEnumMembersValueIsOneVBTakes) {
  module_.insert(module_.begin() + 12, "Private Const cMax As Long = 5");
  struct Case {
    const char* member;
    const char* refusal;  // the start of what the developer is told; "" when it is written
  } cases[] = {
      {"ecBlue = 7", ""},
      {"ecBlue = cMax + 1", ""},
      {"ecBlue = ecGreen * 2", ""},
      {"ecBlue = &HFF&", ""},
      {"ecBlue = 3000000000", "3000000000 does not fit the type Long"},
      {"ecBlue = nope", "nope is no constant the module knows"},
      {"ecBlue = Len(\"a\")", "Len(\"a\") calls Len"},
      {"ecBlue =", "Missing or incorrect value of Constant."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.member);
    user = std::make_shared<tests::WatchingUser>();
    ui::SetUser(user);
    Reset({5, 5, 5, 5});
    const bool refused = *c.refusal != '\0';
    user->Set("cboList", "Colors").Set("txtName", c.member).Click("cmdOk");
    if (refused) user->Answer(ui::vbOK).Click("cmdCancel");
    const std::string before = Text();
    Click(kEnumItem);
    if (refused) {
      EXPECT_EQ(Text(), before);
      ASSERT_EQ(user->boxes.size(), 1u);
      EXPECT_EQ(user->boxes[0].prompt.substr(0, std::string(c.refusal).size()), c.refusal);
    } else {
      EXPECT_NE(Text().find("ecGreen\r\n    " + std::string(c.member) + "\r\nEnd Enum"), std::string::npos);
      EXPECT_TRUE(user->boxes.empty());
    }
    EXPECT_EQ(user->Pending(), 0u);
  }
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
