// Add Error Handling from the drop-down: the handler once per procedure, what the template asks for
// around it, and nothing outside a procedure or from a template that is not there.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "addin/services/modIniVarsQuillo.h"
#include "tests/addin/statements/statements_fixture.h"

namespace statements_test {
namespace {

const std::vector<std::string> kAddErrorHandling = {"&Quillo", "&Error", "&Add Error Handling",
                                                    "On Error GoTo HandleError"};

TEST_F(StatementsTest, ErrorHandlingIsAddedOnce) {
  Reset({21, 5, 21, 5});
  tests::ErrorLog log;
  Click(kAddErrorHandling);
  const std::string once = Text();
  EXPECT_EQ(once,
            Expected({{2, 0, {"Private Const cstrModule As String = \"basFixture\""}},
                      {15, 0, {"    Const cstrProcedure = \"Describe\""}},
                      {18, 0, {"    On Error GoTo HandleError"}},
                      {26,
                       0,
                       {"HandleExit:", "    Exit Function", "HandleError:",
                        "    ErrorHandle cstrModule & \".\" & cstrProcedure", "    Resume HandleExit"}}}));
  EXPECT_TRUE(Component("basErrorHandle"));
  Click(kAddErrorHandling);
  EXPECT_EQ(Text(), once);
  EXPECT_EQ(log.entries, std::vector<std::string>{});
}

TEST_F(StatementsTest, ErrorHandlingLeavesAProcedureWithItsLabelAlone) {
  // The label in any case counts, in code or not.
  Reset({21, 5, 21, 5});
  Code()->ReplaceLine(20, "handleerror:");
  const std::string before = Text();
  Click(kAddErrorHandling);
  EXPECT_EQ(Text(), before);
  Reset({2, 1, 2, 1});  // outside every procedure
  Click(kAddErrorHandling);
  EXPECT_EQ(Text(), Expected({}));
}

// The handler goes in as always; a Resume Next in code, and only there, is named in one line.
TEST_F(StatementsTest, ErrorHandlingSaysWhenTheProcedureAlreadyResumesNext) {
  struct Case {
    const char* line16;
    bool told;
  } cases[] = {
      {"    On Error Resume Next", true},
      {"    on error resume next", true},
      {"    ' On Error Resume Next was here", false},
      {"    strText = \"On Error Resume Next\"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line16);
    user = std::make_shared<tests::WatchingUser>();
    ui::SetUser(user);
    Reset({21, 5, 21, 5});
    Code()->ReplaceLine(16, c.line16);
    if (c.told) user->Answer(ui::vbOK);
    Click(kAddErrorHandling);
    EXPECT_GT(vb::InStr(Text(), "    On Error GoTo HandleError\r\n"), 0);
    EXPECT_GT(vb::InStr(Text(), "\r\nHandleError:\r\n"), 0);
    ASSERT_EQ(user->boxes.size(), c.told ? 1u : 0u);
    if (c.told) {
      EXPECT_EQ(user->boxes[0].prompt, "Describe already has On Error Resume Next");
      EXPECT_EQ(user->boxes[0].IconName(), "Exclamation");
    }
    EXPECT_TRUE(tests::ParsesAsVb(Text()));
  }
}

TEST_F(StatementsTest, ErrorHandlingWithoutTheProcedureConstant) {
  SettingValues[Setting::MakeProcedureConstantTrue] = vb::Variant(std::string("0"));
  Reset({21, 5, 21, 5});
  Click(kAddErrorHandling);
  EXPECT_EQ(vb::InStr(Text(), "Const cstrProcedure"), 0);
  EXPECT_GT(vb::InStr(Text(), "ErrorHandle cstrModule & \".Describe\""), 0);
}

TEST_F(StatementsTest, AMissingTemplateIsReportedByName) {
  std::filesystem::remove(Linux("addin/quillo/Fragments/ErrorHandlers/On Error GoTo HandleError.bas"));
  Reset({21, 5, 21, 5});
  tests::ErrorLog log;
  Click(kAddErrorHandling);
  EXPECT_EQ(Text(), Expected({}));
  ASSERT_EQ(log.reports.size(), 1u);
  EXPECT_EQ(log.reports[0].source, "basQuillo.ErrorHandlingAdd");
  EXPECT_NE(log.reports[0].description.find("On Error GoTo HandleError.bas"), std::string::npos);
}

}  // namespace
}  // namespace statements_test
