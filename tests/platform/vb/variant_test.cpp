/*
 * Checks how a Variant reports its type, converts to text, numbers, booleans and dates, and
 * compares with another Variant. Each test walks a table of values, then uses ErrorOf to get the
 * error number of calls that must fail. The tests share no state, so their order does not matter.
 */
#include "platform/vb/variant.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/support.h"

namespace vb {
namespace {

using tests::ErrorOf;

// Two unrelated empty classes: an object Variant that holds one must refuse to be read as the
// other.
struct Widget {};
struct Gadget {};

TEST(Variant, TypesAndTests) {
  struct Case {
    Variant value;
    int32_t var_type;
  } cases[] = {{Variant(), 0},        {Variant::Null(), 1}, {Variant(int16_t{3}), 2},
               {Variant(3), 3},       {Variant(3.5), 5},    {Variant(Currency{10000}), 6},
               {Variant(Date{1}), 7}, {Variant("x"), 8},    {Variant(std::make_shared<Widget>()), 9},
               {Variant(nullptr), 9}, {Variant(true), 11}};
  for (const auto& c : cases) {
    EXPECT_EQ(VarType(c.value), c.var_type);
    // Numbers 0, 1 and 9 stand for Empty, Null and object, so a row such as 3 must fail all three
    // of these tests.
    EXPECT_EQ(IsEmpty(c.value), c.var_type == 0);
    EXPECT_EQ(IsNull(c.value), c.var_type == 1);
    EXPECT_EQ(IsObject(c.value), c.var_type == 9);
  }
  const auto widget = std::make_shared<Widget>();
  EXPECT_EQ(Variant(widget).As<Widget>(), widget);
  // A null pointer still makes an object Variant, so it reads back as null and raises no type
  // mismatch.
  EXPECT_EQ(Variant(nullptr).As<Widget>(), nullptr);
  EXPECT_EQ(ErrorOf([&] { Variant(widget).As<Gadget>(); }), errTypeMismatch);
  EXPECT_EQ(ErrorOf([] { Variant(1).As<Widget>(); }), errTypeMismatch);
}

TEST(Variant, Conversions) {
  // Currency counts ten-thousandths, so -15000 reads as -1.5. A Date's fraction is the time of
  // day, so .5 is noon. True is -1 as a number, and spaces around a text matter only while it
  // stays text.
  struct Case {
    Variant value;
    const char* text;
    double number;
    bool boolean;
  } cases[] = {
      {Variant(), "", 0, false},
      {Variant(int16_t{-7}), "-7", -7, true},
      {Variant(70000), "70000", 70000, true},
      {Variant(2.5), "2.5", 2.5, true},
      {Variant(Currency{-15000}), "-1.5", -1.5, true},
      {Variant(Date{45352.5}), "3/1/2024 12:00:00 PM", 45352.5, true},
      {Variant(" 12 "), " 12 ", 12, true},
      {Variant(true), "True", -1, true},
      {Variant(false), "False", 0, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CStr(c.value), c.text);
    EXPECT_EQ(CDbl(c.value), c.number) << c.text;
    EXPECT_EQ(CBool(c.value), c.boolean) << c.text;
  }
  const std::string text = "5";  // a std::string goes to the text conversions, not through a Variant
  EXPECT_EQ(CDbl(text), 5);
  // Halves round to the even neighbour: 2.5 goes down to 2, while 3.5 goes up to 4.
  EXPECT_EQ(CInt(Variant(2.5)), 2);
  EXPECT_EQ(CLng(Variant("3.5")), 4);
  EXPECT_EQ(CBool(Variant("false")), false);
  EXPECT_EQ(CDate(Variant("3/1/2024")), DateSerial(2024, 3, 1));
  // Day 0 is 30 December 1899, so day 2 is the first of January 1900.
  EXPECT_EQ(CDate(Variant(2.0)), DateSerial(1900, 1, 1));
  EXPECT_EQ(ErrorOf([] { CStr(Variant::Null()); }), errInvalidUseOfNull);
  EXPECT_EQ(ErrorOf([] { CLng(Variant::Null()); }), errInvalidUseOfNull);
  EXPECT_EQ(ErrorOf([] { CLng(Variant("abc")); }), errTypeMismatch);
  EXPECT_EQ(ErrorOf([] { CStr(Variant(nullptr)); }), errTypeMismatch);
  // 40000 fits a Long but is above 32767, the largest Integer.
  EXPECT_EQ(ErrorOf([] { CInt(Variant(40000)); }), errOverflow);
}

TEST(Variant, EqualityAsVbCompares) {
  // Empty equals the zero value of whatever it meets, be it 0, an empty text or False. Numbers of
  // different types compare by value, so Currency 25000 equals 2.5. Null equals nothing, itself
  // included.
  struct Case {
    Variant a, b;
    bool equal;
  } cases[] = {
      {Variant(), Variant(), true},
      {Variant(), Variant(0), true},
      {Variant(), Variant(""), true},
      {Variant(), Variant(false), true},
      {Variant(1), Variant(1.0), true},
      {Variant(int16_t{-1}), Variant(true), true},
      {Variant(Currency{25000}), Variant(2.5), true},
      {Variant(Date{2}), Variant(2), true},
      {Variant("a"), Variant("a"), true},
      {Variant("a"), Variant("A"), false},
      {Variant("1"), Variant(1), false},  // a number never equals a text
      {Variant::Null(), Variant::Null(), false},
      {Variant::Null(), Variant(), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.a == c.b, c.equal) << CStr(c.a.Type()) << " = " << CStr(c.b.Type());
    EXPECT_EQ(c.b == c.a, c.equal);
  }
  // Comparing a null object with a number raises an error; it does not answer false.
  EXPECT_EQ(ErrorOf([] { (void)(Variant(nullptr) == Variant(1)); }), errNoSuchMember);
}

}  // namespace
}  // namespace vb
