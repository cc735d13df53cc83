// The Line of Code Builder's text steps, each on its own: what Insert makes of the edited line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "addin/statements/frmCodeLineTLI.h"

namespace {

struct Case {
  std::string in, out;
};

TEST(CodeLineText, RemoveOptionalDropsUnfilledBracketsAndTheCommasTheyLeave) {
  const std::vector<Case> cases = {
      {"Ret = F(a, [b])", "Ret = F(a)"},
      {"Ret = F(a, [b], [c])", "Ret = F(a)"},
      {"Ret = F(a, [b], c)", "Ret = F(a, , c)"},  // an empty position between filled ones stays
      {"Ret = F(a, x)", "Ret = F(a, x)"},
      {"Ret = F([a])", "Ret = F()"},
      {"S a, [b]", "S a"},
      {"S [a], [b]", "S"},
      {"Ret = F(a, [b[c]], d)", "Ret = F(a, , d)"},  // nested brackets go with their segment
      {"Ret = F([a][b])", "Ret = F([b])"},           // the character after a segment stays, even "["
      {"Ret = F(a, [b", "Ret = F(a, [b"},            // unclosed: the rest kept as typed
      {"Ret = F(a, [b [c]", "Ret = F(a, [b [c]"},
  };
  for (const auto& c : cases) EXPECT_EQ(frmCodeLineTLI::RemoveOptional(c.in), c.out) << c.in;
}

TEST(CodeLineText, ExplicitArgumentsLeaveNoEmptyPositions) {
  const std::vector<Case> cases = {
      {"Ret = F(a:=1, , c:=3)", "Ret = F(a:=1, c:=3)"},
      {"Ret = F(, b:=2)", "Ret = F(b:=2)"},
      {"S a:=1, , c:=3", "S a:=1, c:=3"},
      {"Ret = F(a:=1, b:=2)", "Ret = F(a:=1, b:=2)"},
  };
  for (const auto& c : cases) EXPECT_EQ(frmCodeLineTLI::ExplicitPositionsRemove(c.in), c.out) << c.in;
}

TEST(CodeLineText, ArgumentToVariableReplacesTheFirstWholeWordAfterPositionOne) {
  struct Row {
    std::string text, argument, out;
  };
  const std::vector<Row> rows = {
      {"Ret = F(Text, TextLen)", "Text", "Ret = F(strText, TextLen)"},
      {"Ret = F(MyText, Text)", "Text", "Ret = F(MyText, strText)"},
      {"Text = F(Text)", "Text", "Text = F(strText)"},  // position 1 never qualifies
      {"Text", "Text", "Text"},
      {"S a, TEXT", "Text", "S a, strText"},  // case ignored, the end of the line qualifies
      {"S a, Text2", "Text", "S a, Text2"},
  };
  for (const auto& r : rows)
    EXPECT_EQ(frmCodeLineTLI::ArgumentToVariable(r.text, r.argument, "strText"), r.out) << r.text;
}

TEST(CodeLineText, CallAsSubAndNestedValuesMoveTheNameEnd) {
  struct Row {
    std::string text, sourceVar;
    int32_t nameEnd;
    bool nested;
    std::string out;
    int32_t nameEndAfter;
  };
  const std::vector<Row> rows = {
      {"Ret = F(a, b)", "", 8, false, "F a, b", 2},
      {"Ret = F()", "", 8, false, "F ", 2},
      {"S a, b", "", 2, false, "S a, b", 2},
      // Nested: a "Ret" line as a call without parentheses, a source variable's right-hand side.
      {"Ret = F(a, b)", "", 8, true, "F a, b", 0},
      {"Ret = F(a, b)", "Ret", 8, true, "F a, b", 0},
      {"Number = Twice(lngNumber)", "Number", 15, true, "Twice(lngNumber)", 5},
      {"Twice(lngNumber)", "Number", 6, true, "Twice(lngNumber)", 6},
      {"RetryCount a", "", 11, true, "RetryCount a", 11},  // no " = " and no parentheses: kept
  };
  for (const auto& r : rows) {
    int32_t nameEnd = r.nameEnd;
    const std::string out = r.nested ? frmCodeLineTLI::NestedValue(r.text, r.sourceVar, nameEnd)
                                     : frmCodeLineTLI::CallAsSub(r.text, nameEnd);
    EXPECT_EQ(out, r.out) << r.text;
    EXPECT_EQ(nameEnd, r.nameEndAfter) << r.text;
  }
}

TEST(CodeLineText, LineWithCallIndentsBlankLinesAndAlignsContinuations) {
  struct Row {
    std::string name, line;
    int32_t column;
    std::string call;
    int32_t nameEnd;
    bool each, callOnly;
    std::string out;
  };
  const std::string br = "\r\n";
  const std::vector<Row> rows = {
      {"blank line at column 1: one unit", "", 1, "Ret = F(a, b)", 8, false, false, "    Ret = F(a, b)"},
      {"line of blanks at column 9: 8 blanks", "        ", 9, "F a", 0, false, false, "        F a"},
      {"blank line, each argument: D + E", "", 1, "Ret = F(a, b, c)", 8, true, false,
       "    Ret = F(a, _" + br + std::string(12, ' ') + "b, _" + br + std::string(12, ' ') + "c)"},
      {"after \"=\" only the call", "    x = ", 9, "Ret = F(a, b)", 8, false, false, "    x = F(a, b)"},
      {"after \"&\" only the call", "    s = s & ", 13, "Ret = F()", 8, false, false, "    s = s & F()"},
      {"other line, each argument: B + 1 + E", "    x = ", 9, "Ret = F(a, b)", 8, true, false,
       "    x = F(a, _" + br + std::string(10, ' ') + "b)"},
      {"text after the caret stays after the call", "    Debug.Print  & y", 17, "Ret = F(a)", 8, false, false,
       "    Debug.Print F(a) & y"},
      {"a preselected call drops its return variable", "    Debug.Print ", 17, "Ret = F(a)", 8, false, true,
       "    Debug.Print F(a)"},
  };
  for (const auto& r : rows)
    EXPECT_EQ(frmCodeLineTLI::LineWithCall(r.line, r.column, r.call, r.nameEnd, "    ", r.each, r.callOnly),
              r.out)
        << r.name;
}

}  // namespace
