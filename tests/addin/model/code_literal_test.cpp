/*
 * Checks how typed text becomes Visual Basic code and when it is refused as a value. The tests run
 * tables of inputs through four functions: two write literals, one tells whether a text converts
 * to a named type, and one words the reason for a refusal. Constants reach them by different
 * routes: a global project collection, a module collection passed as an argument, or a lookup
 * function. Just the Variant test sets the global, and it clears it again at its end.
 */
#include "addin/model/code_literal.h"

#include <gtest/gtest.h>

namespace {

// The type decides the delimiter, but text that already has it is not wrapped twice. Inner quotes
// are doubled when the text gets wrapped, so say "hi" becomes "say ""hi""". Text that does not fit
// its type, such as someday for a Date or x for a Long, comes back unchanged, while an empty Long
// becomes 0.
TEST(LiteralFormat, ByTypeAndValue) {
  const struct {
    const char *value, *type, *literal;
  } cases[] = {
      {"12", "String", "12"},  // a number is never quoted
      {"", "Long", "0"},
      {"abc", "String", "\"abc\""},
      {"\"abc\"", "String", "\"abc\""},  // already a literal
      {"say \"hi\"", "String", "\"say \"\"hi\"\"\""},
      {"1/5/2024", "Date", "#1/5/2024#"},
      {"#1/5/2024#", "Date", "#1/5/2024#"},
      {"someday", "Date", "someday"},
      {"x", "Long", "x"},
  };
  for (const auto& c : cases) EXPECT_EQ(basGlobal::LiteralFormat(c.value, c.type), c.literal) << c.value;
}

TEST(ValueToCodeLiteral, ByVariantType) {
  // This global is one of two sources of constants here, so it has to be filled before the loop
  // runs. SEP is found through it alone, since the module collection does not hold that name.
  ProjectConstants = std::make_shared<ConstantCollection>();
  auto sep = std::make_shared<clsConstant>();
  // The declarator is parsed first because the name used as the key below comes out of that
  // parsing.
  sep->init("SEP As String = \",\"");
  ProjectConstants->Add(sep, sep->Name());
  ConstantCollection module_consts;
  auto count = std::make_shared<clsConstant>();
  count->init("COUNT_MAX As Long = 5");
  // COUNT_MAX is a Long, so it tells two rules apart: asked for as a String its name is quoted as
  // plain text, yet in a Boolean expression such as COUNT_MAX > 2 it stays code.
  module_consts.Add(count, count->Name());

  // A type of 0 asks for the value's own type. A date given as plain text is rewritten with
  // two-digit month and day, 1/5/2024 to #01/05/2024#, whereas one already between # signs is kept
  // as typed. Text that is no date gives an empty literal.
  const struct {
    vb::Variant value;
    int32_t type;
    const char* literal;
  } cases[] = {
      {vb::Variant("vbCrLf"), vb::vbString, "vbCrLf"},
      {vb::Variant("VBTAB"), vb::vbString, "VBTAB"},
      {vb::Variant("SEP"), vb::vbString, "SEP"},                  // a String constant of the project
      {vb::Variant("COUNT_MAX"), vb::vbString, "\"COUNT_MAX\""},  // a constant, but not a String one
      {vb::Variant("word"), vb::vbString, "\"word\""},
      // An expression of constants VB works out, kept as typed; one of unknown names, or no name at all,
      // is text.
      {vb::Variant("SEP & \"x\""), vb::vbString, "SEP & \"x\""},
      {vb::Variant("vbCrLf & SEP"), vb::vbString, "vbCrLf & SEP"},
      {vb::Variant("who & \"x\""), vb::vbString, "\"who & \"\"x\"\"\""},
      {vb::Variant("1/31/2020"), vb::vbString, "\"1/31/2020\""},
      {vb::Variant("-1"), vb::vbBoolean, "True"},
      {vb::Variant("0"), vb::vbBoolean, "False"},
      {vb::Variant(true), vb::vbBoolean, "True"},
      {vb::Variant("true"), vb::vbBoolean, "True"},
      {vb::Variant("1/5/2024"), vb::vbDate, "#01/05/2024#"},
      {vb::Variant("not a date"), vb::vbDate, ""},
      {vb::Variant("#1/31/2020#"), vb::vbDate, "#1/31/2020#"},         // VB's own form, kept
      {vb::Variant("COUNT_MAX > 2"), vb::vbBoolean, "COUNT_MAX > 2"},  // an expression VB works out
      {vb::Variant("Not COUNT_MAX"), vb::vbBoolean, "Not COUNT_MAX"},
      {vb::Variant(int32_t{42}), vb::vbLong, "42"},
      {vb::Variant(), 0, ""},
      {vb::Variant(false), 0, "False"},  // the value's own type
      {vb::Variant("text"), 0, "\"text\""},
      {vb::Variant(2.5), 0, "2.5"},
  };
  for (const auto& c : cases) {
    vb::Variant value = c.value;
    // The call writes the type it found into this variable, so it needs a copy; c.type keeps the
    // requested 0 for the check below.
    int32_t type = c.type;
    EXPECT_EQ(basGlobal::ValueToCodeLiteral(value, type, &module_consts, nullptr), c.literal) << c.literal;
    if (c.type == 0) {
      EXPECT_EQ(type, vb::VarType(c.value)) << "the type found is written back";
    }
  }
  // The collection is global and would otherwise still offer SEP to tests that run later in the
  // same process.
  ProjectConstants = nullptr;
}

// Type names match in either case, and numbers must lie within the type's range. 40000 is above
// Integer's 32767; 1E300 is too large for Single but fits Double; Decimal ends near 7.9E28, so
// 1E29 fails and -1E28 passes. Boolean takes a number but not yes. A type name that is not built
// in, like MyType, accepts even an empty value.
TEST(VarTypeFromName, ConvertsOrNot) {
  struct Case {
    const char* value;
    const char* type;
    bool converts;
  };
  const Case cases[] = {
      {"300", "byte", false},       {"255", "Byte", true},
      {"300", "integer", true},     {"40000", "INTEGER", false},
      {"x", "long", false},         {"-1", "boolean", true},
      {"yes", "boolean", false},    {"1/5/2024", "date", true},
      {"soon", "date", false},      {"#1/31/2020#", "date", true},
      {"1.5", "currency", true},    {"1E300", "single", false},
      {"1E300", "double", true},    {"79228162514264337593543950335", "decimal", true},
      {"1E29", "decimal", false},   {"-1E28", "decimal", true},
      {"1..2", "decimal", false},   {"anything", "string", true},
      {"anything", "object", true}, {"", "MyType", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(basGlobal::VarTypeFromName(c.value, c.type), c.converts) << c.value << " " << c.type;
}

// What VB would refuse as a constant's value, and why; the module knows the Long constants Low and
// High (1 and 10) and the String constant Title.
TEST(ValueRefusal, ByTypeAndValue) {
  // Stands in for the module's constants. The fields are kind, number and text, and the one that
  // does not apply is left empty.
  const vb::ConstantLookup known = [](std::string_view name) -> std::optional<vb::ConstantValue> {
    using Kind = vb::ConstantValue::Kind;
    if (vb::TextEquals(name, "Low")) return vb::ConstantValue{Kind::Number, 1, {}};
    if (vb::TextEquals(name, "High")) return vb::ConstantValue{Kind::Number, 10, {}};
    if (vb::TextEquals(name, "Title")) return vb::ConstantValue{Kind::Text, {}, "Orders"};
    // An empty result marks the name as unknown, which leads to the "no constant the module knows"
    // refusal for abc and maybe.
    return std::nullopt;
  };
  struct Case {
    const char* value;
    const char* type;
    const char* refusal;  // "" when VB takes it
  } cases[] = {
      {"255", "Byte", ""},
      {"300", "Byte", "300 does not fit the type Byte: VB refuses it (\"Overflow\")."},
      {"3000000000", "Long", "3000000000 does not fit the type Long: VB refuses it (\"Overflow\")."},
      {"\"q\"", "Long",
       "\"q\" is no value of the type Long: give a number, or a constant expression of the module's "
       "constants."},
      {"a \"b\" c", "Long",
       "a \"b\" c is no value of the type Long: give a number, or a constant expression of the module's "
       "constants."},
      {"abc", "Long",
       "abc is no constant the module knows: VB asks for a constant expression of the type Long (\"Constant "
       "expression required\")."},
      {"High - Low + 1", "Long", ""},
      {"(Low * 2) Mod 3", "Integer", ""},
      {"&HFF&", "Long", ""},
      {"-1.5E+3", "Double", ""},
      {"True", "Boolean", ""},
      {"High > Low", "Boolean", ""},
      {"maybe", "Boolean",
       "maybe is no constant the module knows: VB asks for a constant expression of the type Boolean "
       "(\"Constant expression required\")."},
      {"#1/31/2020#", "Date", ""},
      {"1/31/2020", "date", ""},
      {"#soon#", "Date",
       "#soon# is no value of the type Date: give a date such as #1/31/2020#, or a constant expression of "
       "the "
       "module's constants."},
      {"anything at all", "String", ""},
      {"Len(\"a\")", "String", ""},  // a text, written in quotes
      // A call is no constant expression, whatever it gives.
      {"Len(\"a\")", "Long",
       "Len(\"a\") calls Len: VB calls no function in a constant expression (\"Constant expression "
       "required\"). Give the value itself, or a constant expression of the module's constants."},
      {"Chr$(65)", "Integer",
       "Chr$(65) calls Chr: VB calls no function in a constant expression (\"Constant expression "
       "required\"). Give the value itself, or a constant expression of the module's constants."},
      {"High - Abs(-1)", "Long",
       "High - Abs(-1) calls Abs: VB calls no function in a constant expression (\"Constant expression "
       "required\"). Give the value itself, or a constant expression of the module's constants."},
      {"CLng(3) > Low", "Boolean",
       "CLng(3) > Low calls CLng: VB calls no function in a constant expression (\"Constant expression "
       "required\"). Give the value itself, or a constant expression of the module's constants."},
      {"RGB(1, 2, 3)", "Variant",
       "RGB(1, 2, 3) calls RGB: VB calls no function in a constant expression (\"Constant expression "
       "required\"). Give the value itself, or a constant expression of the module's constants."},
      {"Low Is High", "Boolean",
       "Low Is High is no value of the type Boolean: give True, False, a number, or a constant expression "
       "of the module's constants."},
      // A Variant's value is code as typed.
      {"5", "Variant", ""},
      {"\"abc\"", "Variant", ""},
      {"#1/31/2020#", "Variant", ""},
      {"High & \"s\"", "Variant", ""},
      {"Null", "Variant", ""},
      {"empty", "Variant", ""},
      {"abc", "Variant",
       "abc is no constant the module knows: VB asks for a constant expression of the type Variant "
       "(\"Constant expression required\")."},
      {"", "Long", ""},  // a missing value is the caller's to report
      // Literals VB cannot hold, worked-out values that overflow, text where a number goes.
      {"&H100000000", "Long", "&H100000000 does not fit the type Long: VB refuses it (\"Overflow\")."},
      {"&HFFFFFFFF", "Long", ""},
      {"&H10000%", "Variant", "&H10000% does not fit the type Variant: VB refuses it (\"Overflow\")."},
      {"1.8E+308", "Double", "1.8E+308 does not fit the type Double: VB refuses it (\"Overflow\")."},
      {"High * 30", "Byte", "High * 30 does not fit the type Byte: VB refuses it (\"Overflow\")."},
      {"Title", "Long",
       "Title is no value of the type Long: VB refuses it (\"Type mismatch\"). Give a number, or a constant "
       "expression of the module's constants."},
      {"Title & \"s\"", "Boolean",
       "Title & \"s\" is no value of the type Boolean: VB refuses it (\"Type mismatch\"). Give True, False, "
       "a "
       "number, or a constant expression of the module's constants."},
      {"Title & \"s\"", "Variant", ""},
      {"High \\ (Low - 1)", "Long",
       "High \\ (Low - 1) divides by zero: VB refuses it (\"Division by zero\")."},
      // A date is its day number.
      {"#1/31/2020#", "Byte", "#1/31/2020# does not fit the type Byte: VB refuses it (\"Overflow\")."},
      {"#1/31/2020# + High", "Integer",
       "#1/31/2020# + High does not fit the type Integer: VB refuses it (\"Overflow\")."},
      {"#1/31/2020#", "Long", ""},
      {"#1/31/2020#", "Boolean", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(basGlobal::ValueRefusal(c.value, c.type, known), c.refusal) << c.value;
  // An Enum's values are Long's.
  EXPECT_EQ(
      basGlobal::ValueRefusal("3000000000", "OrderState", known, true),
      "3000000000 does not fit the type OrderState, an Enum of Long values: VB refuses it (\"Overflow\").");
  // The last argument marks the type name as an Enum. The limits are then those of Long, and the
  // message says so after the name.
  EXPECT_EQ(basGlobal::ValueRefusal("\"q\"", "OrderState", known, true),
            "\"q\" is no value of the type OrderState, an Enum of Long values: give a number, or a constant "
            "expression of the module's constants.");
  // Works out to -20: negative values are allowed in an Enum.
  EXPECT_EQ(basGlobal::ValueRefusal("High * -2", "OrderState", known, true), "");
}

}  // namespace
