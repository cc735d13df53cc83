// Which texts read as a constant's value by VB's grammar, and the names they use.
#include "platform/vb/code_expression.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ConstantExpression, ReadsByTheGrammar) {
  struct Row {
    const char* text;
    bool reads;
    std::vector<std::string> names;
  } rows[] = {
      {"5", true, {}},
      {"-1.5E+3", true, {}},
      {"&HFF&", true, {}},
      {"&O17", true, {}},
      {"\"a \"\"b\"\" c\"", true, {}},
      {"#1/31/2020#", true, {}},
      {"(Low + 1) * 2 Mod High", true, {"Low", "High"}},
      {"Not Flag And Other", true, {"Flag", "Other"}},
      {"Low <= High", true, {"Low", "High"}},
      {"OrderState.osNew + VBA.vbTab", true, {"osNew", "vbTab"}},
      {"a \"b\" c", false, {"a"}},  // two operands side by side
      {"5x", false, {}},
      {"(1 + 2", false, {}},
      {"1 +", false, {}},
      {"#soon#", false, {}},
      {"", false, {}},
      {"  ", false, {}},
  };
  for (const Row& row : rows) {
    std::vector<std::string> names;
    EXPECT_EQ(vb::ReadsAsConstantExpression(row.text, [&](std::string_view n) { names.emplace_back(n); }),
              row.reads)
        << row.text;
    EXPECT_EQ(names, row.names) << row.text;
  }
}

// VB works out no function when it compiles: a call makes the text no constant expression, and the
// first function called is named. Is compares objects, which no constant is.
TEST(ConstantExpression, RefusesCallsAndIs) {
  struct Row {
    const char* text;
    const char* call;
    std::vector<std::string> names;
  } rows[] = {
      {"Len(\"a\")", "Len", {}},
      {"Chr$(65)", "Chr", {}},
      {"Abs(-1)", "Abs", {}},
      {"CLng (3)", "CLng", {}},
      {"RGB(1, 2, Blue)", "RGB", {"Blue"}},
      {"Low + Len(\"ab\") * 2", "Len", {"Low"}},
      {"Now()", "Now", {}},
      {"Format(x, Style:=1)", "Format", {"x", "Style"}},  // VB refuses a named argument here too
      {"Low Is High", "", {"Low"}},
  };
  for (const Row& row : rows) {
    std::vector<std::string> names;
    std::string call;
    EXPECT_FALSE(vb::ReadsAsConstantExpression(
        row.text, [&](std::string_view n) { names.emplace_back(n); }, &call))
        << row.text;
    EXPECT_EQ(call, row.call) << row.text;
    EXPECT_EQ(names, row.names) << row.text;
  }
  std::string call = "left over";
  EXPECT_TRUE(vb::ReadsAsConstantExpression("(Low + 1) * 2", nullptr, &call));
  EXPECT_EQ(call, "");
}

}  // namespace
