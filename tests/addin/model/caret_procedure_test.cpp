/*
 * Puts the caret on chosen lines of a one-module fake IDE and checks what the lookup reports about
 * the procedure there: its arguments, its name and its return type.
 */
#include "addin/model/caret_procedure.h"

#include <gtest/gtest.h>

#include "addin/services/globals.h"
#include "platform/ide/fixture.h"

namespace {

constexpr const char* kModule =
    "Option Explicit\r\n"
    "Public Function Total(ByVal Count As Long, Optional Rate As Double = 1) As Currency\r\n"
    "    Total = Count * Rate\r\n"
    "End Function\r\n"
    "\r\n"
    "Private Sub Reset(Names() As String)\r\n"
    "End Sub";

TEST(CaretProcedure, ArgumentsOfTheProcedureAtTheCaret) {
  struct Case {
    int32_t line;
    std::vector<std::string> names;
    const char* function;
    const char* returns;
    bool found;
  } cases[] = {
      {3, {"Count", "Rate"}, "Total", "Currency", true},
      {6, {"Names"}, "keep", "keep", true},  // a Sub sets neither text
      {1, {}, "keep", "keep", false},        // the declarations: no procedure
  };
  for (const auto& c : cases) {
    VBInstance = ide::MakeVBE({{ide::vbext_ct_StdModule, "basMath", kModule}},
                              {.component = "basMath", .startLine = c.line});
    // Both texts are preset so that an untouched one shows: after the Sub they must still read
    // "keep".
    std::string function = "keep", returns = "keep";
    auto arguments = basGlobal::qloCurProcArgsGet(function, returns);
    ASSERT_EQ(arguments != nullptr, c.found) << c.line;
    std::vector<std::string> names;
    // A null result leaves the list empty, which is what the declarations case expects.
    if (arguments)
      for (const auto& argument : arguments->Items()) names.push_back(argument->Name());
    EXPECT_EQ(names, c.names) << c.line;
    EXPECT_EQ(function, c.function) << c.line;
    EXPECT_EQ(returns, c.returns) << c.line;
  }
  VBInstance.reset();
}

}  // namespace
