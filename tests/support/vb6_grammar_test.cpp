// The parse check itself: what it takes and what it finds.
#include "tests/support/vb6_grammar.h"

#include <gtest/gtest.h>

namespace tests {
namespace {

// The expected value is whether the list of errors is empty, so a refused case passes wherever the
// grammar puts the error. The accepted cases cover a numbered line with a continuation and bytes
// above 127, which reach the parser through the conversion to UTF-8.
TEST(Vb6Grammar, TakesModulesAndFindsBrokenCode) {
  struct Case {
    const char* code;
    bool parses;
  };
  const Case cases[] = {
      {"Option Explicit\r\nPrivate Const MODULE_NAME As String = \"modA\"\r\n\r\nPublic Function F(ByVal a "
       "As Long) As Long\r\n"
       "    If a > 0 Then\r\n        F = a\r\n    End If\r\nEnd Function\r\n",
       true},
      {"Attribute VB_Name = \"modA\"\r\nSub A()\r\n10    x = Array(1, 2, _\r\n        3)\r\nEnd Sub\r\n",
       true},
      // Windows-1252 text in a comment and a string.
      {"' Gr\xFC\xDF"
       "e\r\nSub A()\r\n    MsgBox \"caf\xE9\"\r\nEnd Sub\r\n",
       true},
      {"Sub A()\r\n    If  Then\r\n    End If\r\nEnd Sub\r\n", false},
      {"Sub A()\r\n    For  To\r\n    Next\r\nEnd Sub\r\n", false},
      {"Private Type T\r\n    sUB As Long\r\nPublic Function F() As Long\r\nEnd Function\r\nEnd Type\r\n",
       false},
      {"Sub A()\r\n    Select Case x\r\n    Debug.Print 1\r\n    Case 1\r\n    End Select\r\nEnd Sub\r\n",
       false},
  };
  for (const Case& c : cases) EXPECT_EQ(VbParseErrors(c.code).empty(), c.parses) << c.code;
}

TEST(Vb6Grammar, SaysWhereTheCodeBreaks) {
  const auto errors = VbParseErrors("Sub A()\r\n    If  Then\r\n    End If\r\nEnd Sub\r\n");
  ASSERT_FALSE(errors.empty());
  // A rfind from position 0 that gives 0 means the message starts with that text. The column is
  // left open, since where in the line the error falls is the grammar's choice.
  EXPECT_EQ(errors.front().rfind("line 2, column ", 0), 0u) << errors.front();
  EXPECT_FALSE(ParsesAsVb("Sub A()\r\n    If  Then\r\n    End If\r\nEnd Sub\r\n"));
}

}  // namespace
}  // namespace tests
