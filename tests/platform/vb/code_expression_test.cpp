// Which texts read as a constant's value by VB's grammar, the names they use, and what they come to.
#include "platform/vb/code_expression.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/vb/text.h"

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

// The constants the module declares here: Low (Long 1), High (Long 10), Title (String "Orders"), and
// Other, of a kind nobody said.
std::optional<vb::ConstantValue> Known(std::string_view name) {
  using Kind = vb::ConstantValue::Kind;
  if (vb::TextEquals(name, "Low")) return vb::ConstantValue{Kind::Number, 1, {}};
  if (vb::TextEquals(name, "High")) return vb::ConstantValue{Kind::Number, 10, {}};
  if (vb::TextEquals(name, "Title")) return vb::ConstantValue{Kind::Text, {}, "Orders"};
  if (vb::TextEquals(name, "Other")) return vb::ConstantValue{};
  return std::nullopt;
}

// What VB works out of a constant expression when it compiles, and what it refuses there, by its
// message; then whether the value fits a constant's type.
TEST(ConstantExpression, WorksOutValuesAsVbDoes) {
  using Refusal = vb::ConstantReading::Refusal;
  using Kind = vb::ConstantValue::Kind;
  struct Row {
    const char* text;
    Refusal refusal;
    Kind kind;
    std::optional<double> number;
    const char* type;  // the type it is asked to fit
    const char* fits;  // "" or VB's message
  } rows[] = {
      {"2 + 3 * 4", Refusal::None, Kind::Number, 14, "Byte", ""},
      {"-2 ^ 2", Refusal::None, Kind::Number, -4, "Integer", ""},
      {"(High - Low) \\ 2 Mod 3", Refusal::None, Kind::Number, 1, "Long", ""},
      {"High * 30", Refusal::None, Kind::Number, 300, "Byte", "Overflow"},
      {"&HFFFF", Refusal::None, Kind::Number, -1, "Integer", ""},
      {"&HFFFF&", Refusal::None, Kind::Number, 65535, "Integer", "Overflow"},
      {"&H80000000", Refusal::None, Kind::Number, -2147483648.0, "Long", ""},
      {"&H100000000", Refusal::Overflow, Kind::Any, std::nullopt, "Long", ""},
      {"&O40000000000", Refusal::Overflow, Kind::Any, std::nullopt, "Long", ""},
      {"1.8E+308", Refusal::Overflow, Kind::Any, std::nullopt, "Double", ""},
      {"40000%", Refusal::Overflow, Kind::Any, std::nullopt, "Long", ""},
      {"1E+308 * 10", Refusal::Overflow, Kind::Any, std::nullopt, "Double", ""},
      {"High / (Low - 1)", Refusal::DivisionByZero, Kind::Any, std::nullopt, "Double", ""},
      {"Title", Refusal::None, Kind::Text, std::nullopt, "Long", "Type mismatch"},
      {"Title & \"s\"", Refusal::None, Kind::Text, std::nullopt, "String", ""},
      {"Title - 1", Refusal::TypeMismatch, Kind::Any, std::nullopt, "Long", ""},
      {"\"5\" + 1", Refusal::None, Kind::Number, 6, "Long", ""},
      {"\"12\"", Refusal::None, Kind::Text, std::nullopt, "Byte", ""},
      {"True And Low = 1", Refusal::None, Kind::Boolean, std::nullopt, "Boolean", ""},
      {"Not 0", Refusal::None, Kind::Number, -1, "Long", ""},
      // A date is its day number, a date and a number of days a date.
      {"#1/31/2020#", Refusal::None, Kind::Date, 43861, "Byte", "Overflow"},
      {"#1/31/2020#", Refusal::None, Kind::Date, 43861, "Integer", "Overflow"},
      {"#1/31/2020#", Refusal::None, Kind::Date, 43861, "Long", ""},
      {"#12:00:00 PM#", Refusal::None, Kind::Date, 0.5, "Byte", ""},
      {"#1/31/2020# + 1", Refusal::None, Kind::Date, 43862, "Date", ""},
      {"#1/31/2020# - #1/1/2020#", Refusal::None, Kind::Number, 30, "Byte", ""},
      {"#12/31/9999# + 1", Refusal::Overflow, Kind::Any, std::nullopt, "Date", ""},
      {"#1/31/2020# + Other", Refusal::None, Kind::Date, std::nullopt, "Byte", ""},
      {"Other * 2", Refusal::None, Kind::Any, std::nullopt, "Byte", ""},
      {"Other + \"s\"", Refusal::None, Kind::Text, std::nullopt, "String", ""},
      {"Nope + 1", Refusal::NotConstant, Kind::Any, std::nullopt, "Long", ""},
      {"Len(Title)", Refusal::Call, Kind::Any, std::nullopt, "Long", ""},
      // Whole numbers are worked out in the wider of their types, whatever the constant's: 200 is an
      // Integer, 40000 a Long, a truth value an Integer; a sign keeps its number's type.
      {"200 * 200", Refusal::Overflow, Kind::Any, std::nullopt, "Long", ""},
      {"-200 * 200", Refusal::Overflow, Kind::Any, std::nullopt, "Long", ""},
      {"32767 - True", Refusal::Overflow, Kind::Any, std::nullopt, "Long", ""},
      {"&H7FFF + 1", Refusal::Overflow, Kind::Any, std::nullopt, "Long", ""},
      {"-32768% \\ -1", Refusal::Overflow, Kind::Any, std::nullopt, "Long", ""},
      {"(50000 - 1) * 50000", Refusal::Overflow, Kind::Any, std::nullopt, "Double", ""},
      // \, Mod and the logical operators round their operands to a whole number, a Long at the widest.
      {"1E+10 \\ 2", Refusal::Overflow, Kind::Any, std::nullopt, "Double", ""},
      {"3000000000# Mod 7", Refusal::Overflow, Kind::Any, std::nullopt, "Double", ""},
      {"1E+300 And 1", Refusal::Overflow, Kind::Any, std::nullopt, "Long", ""},
      {"Not 3000000000", Refusal::Overflow, Kind::Any, std::nullopt, "Long", ""},
      {"2147483647.4 \\ 2", Refusal::None, Kind::Number, 1073741823, "Long", ""},
      {"200& * 200", Refusal::None, Kind::Number, 40000, "Long", ""},
      {"200 * 40000", Refusal::None, Kind::Number, 8000000, "Long", ""},
      {"200 * 200#", Refusal::None, Kind::Number, 40000, "Long", ""},
      {"200 * 200.5", Refusal::None, Kind::Number, 40100, "Long", ""},
      {"200 ^ 2", Refusal::None, Kind::Number, 40000, "Long", ""},
      {"40000 / 2 * 2", Refusal::None, Kind::Number, 40000, "Long", ""},
      {"High * 4000", Refusal::None, Kind::Number, 40000, "Long", ""},  // High's type is not known
      {"32768 - 1", Refusal::None, Kind::Number, 32767, "Integer", ""},
      {"1 +", Refusal::Syntax, Kind::Any, std::nullopt, "Long", ""},
  };
  for (const Row& row : rows) {
    const vb::ConstantReading reading = vb::ReadConstantExpression(row.text, Known);
    EXPECT_EQ(reading.refusal, row.refusal) << row.text;
    if (row.refusal != Refusal::None) continue;
    EXPECT_EQ(reading.value.kind, row.kind) << row.text;
    EXPECT_EQ(reading.value.number, row.number) << row.text;
    EXPECT_EQ(vb::ConstantTypeRefusal(reading.value, row.type), row.fits) << row.text;
  }
  EXPECT_EQ(vb::ReadConstantExpression("Nope + 1", Known).what, "Nope");
  EXPECT_EQ(vb::ReadConstantExpression("&H100000000", Known).what, "&H100000000");
  EXPECT_EQ(vb::ReadConstantExpression("1 + 200 * 200", Known).what, "Integer");
  EXPECT_EQ(vb::ReadConstantExpression("2& * 2000000000", Known).what, "Long");
}

// An array's bounds and a fixed-length string's length, by VB's message for what it refuses.
TEST(ConstantExpression, BoundsAndLengths) {
  struct Row {
    const char* dimensions;
    const char* message;  // "" when VB takes them
    const char* part;
  } rows[] = {
      {"1 To 10", "", ""},
      {"10", "", ""},
      {"Low To High, 0 To 3", "", ""},
      {"-5 To -1", "", ""},
      {"10 To 1", "Range has no values", "10 To 1"},
      {"1 To 3, High To Low", "Range has no values", "High To Low"},
      {"-1", "Range has no values", "-1"},
      {"1 To Nope", "Constant expression required", "1 To Nope"},
      {"1 To 3000000000", "Overflow", "1 To 3000000000"},
      {"1 To Title", "Type mismatch", "1 To Title"},
      {"1 To", "Syntax error", "1 To"},
  };
  for (const Row& row : rows) {
    const auto refused = vb::ArrayBoundsRefusal(row.dimensions, Known);
    EXPECT_EQ(refused ? refused->message : "", row.message) << row.dimensions;
    EXPECT_EQ(refused ? refused->part : "", row.part) << row.dimensions;
  }
  for (const auto& [length, message] :
       std::vector<std::pair<std::string, std::string>>{{"1", ""},
                                                        {"65526", ""},
                                                        {"High * 2", ""},
                                                        {"0", "Invalid length for fixed-length string"},
                                                        {"65527", "Invalid length for fixed-length string"},
                                                        {"Nope", "Constant expression required"}}) {
    const auto refused = vb::FixedLengthRefusal(length, Known);
    EXPECT_EQ(refused ? refused->message : "", message) << length;
  }
}

}  // namespace
