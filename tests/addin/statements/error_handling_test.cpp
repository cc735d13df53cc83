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
