/*
 * Checks the conversions between VB's basic types: how numbers round and where they overflow,
 * which texts count as numbers, and how values print back as text. Most tests walk a table of
 * inputs with their expected results, then try failing inputs through ErrorOf, whose result is
 * compared with the error number the call should raise. No case depends on an earlier one, so rows
 * can be added in any place.
 */
#include "platform/vb/convert.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/vb/error.h"
#include "tests/support/support.h"

namespace vb {
namespace {

using tests::ErrorOf;

TEST(Convert, RoundingHalvesToEven) {
  struct Case {
    double value;
    int32_t expected;
  } cases[] = {{0.5, 0}, {1.5, 2},    {2.5, 2},   {-2.5, -2},       {-0.5, 0},
               {3.5, 4}, {2.4999, 2}, {-7.1, -7}, {32767.4, 32767}, {-32768.5, -32768}};
  // Each row goes through both CInt and CLng, so an expected value has to fit 16 bits.
  for (const auto& c : cases) {
    EXPECT_EQ(CInt(c.value), c.expected) << c.value;
    EXPECT_EQ(CLng(c.value), c.expected) << c.value;
  }
  // The range check looks at the rounded value: 32767.5 ties to the even 32768, one too many,
  // while -32768.5 in the table ties to -32768 and still fits.
  EXPECT_EQ(ErrorOf([] { CInt(32767.5); }), errOverflow);
  EXPECT_EQ(ErrorOf([] { CInt(-32768.6); }), errOverflow);
  EXPECT_EQ(CLng(32767.5), 32768);
  EXPECT_EQ(CLng(2147483647.4), 2147483647);
  EXPECT_EQ(ErrorOf([] { CLng(2147483647.5); }), errOverflow);
  EXPECT_EQ(ErrorOf([] { CLng(std::nan("")); }), errOverflow);
  // Currency counts ten-thousandths: -1.23456 is -12345.6 of them, which rounds to -12346.
  EXPECT_EQ(CCur(-1.23456), Currency{-12346});
  EXPECT_EQ(CByte(254.5), 254);
  EXPECT_EQ(ErrorOf([] { CByte(255.5); }), errOverflow);
  EXPECT_EQ(ErrorOf([] { CByte(-0.6); }), errOverflow);
  EXPECT_EQ(CSng(0.5), 0.5f);
  EXPECT_EQ(ErrorOf([] { CSng(1e39); }), errOverflow);
  EXPECT_EQ(ErrorOf([] { CCur(1e19); }), errOverflow);
}

TEST(Convert, FromText) {
  struct Case {
    const char* text;
    double expected;
  } cases[] = {{"12", 12},       {"  -3.5 ", -3.5},  {"+4", 4},    {"1,234.5", 1234.5}, {"1e3", 1000},
               {"2.5D-1", 0.25}, {".5", 0.5},        {"&H10", 16}, {"&hFFFF", -1},      {"&HFFFFF", 1048575},
               {"&O17", 15},     {"&HFFFFFFFF", -1}, {"\t7", 7}};
  // Hex texts of up to 16 bits are read as signed 16-bit numbers, so "&hFFFF" is -1, while the
  // longer "&HFFFFF" is 1048575 and the full 32 bits of "&HFFFFFFFF" are -1 again.
  for (const auto& c : cases) {
    EXPECT_TRUE(IsNumeric(c.text)) << c.text;
    EXPECT_EQ(CDbl(c.text), c.expected) << c.text;
  }
  for (const char* bad : {"", " ", "abc", "1 2", "1e", "12abc", ",5", "&H", "&HG", "--1", "1.2.3", "-"}) {
    EXPECT_FALSE(IsNumeric(bad)) << bad;
    EXPECT_EQ(ErrorOf([&] { CDbl(bad); }), errTypeMismatch) << bad;
  }
  // A well-formed number that is too large raises overflow rather than type mismatch, yet
  // IsNumeric still answers no.
  EXPECT_EQ(ErrorOf([] { CDbl("1e400"); }), errOverflow);
  EXPECT_FALSE(IsNumeric("1e400"));
  EXPECT_EQ(CInt("2.5"), 2);
  EXPECT_EQ(CLng(" 70000 "), 70000);
  EXPECT_EQ(ErrorOf([] { CInt("40000"); }), errOverflow);
  EXPECT_EQ(ErrorOf([] { CLng("x"); }), errTypeMismatch);
  EXPECT_EQ(CCur("1.23456"), Currency{12346});
  EXPECT_EQ(CByte(" 7 "), 7);
  EXPECT_EQ(ErrorOf([] { CByte("300"); }), errOverflow);
  EXPECT_EQ(ErrorOf([] { CSng("1e39"); }), errOverflow);
}

TEST(Convert, BooleanText) {
  struct Case {
    const char* text;
    bool expected;
  } cases[] = {{"True", true}, {"FALSE", false}, {" true ", true}, {"-1", true},
               {"1", true},    {"0", false},     {"0.0", false},   {"2.5", true}};
  // Text that is neither word is read as a number, and anything but zero is true, so "2.5" gives
  // True and "0.0" False.
  for (const auto& c : cases) EXPECT_EQ(CBool(c.text), c.expected) << c.text;
  for (const char* bad : {"yes", "", "on"}) EXPECT_EQ(ErrorOf([&] { CBool(bad); }), errTypeMismatch) << bad;
  EXPECT_EQ(CStr(true), "True");
  EXPECT_EQ(CStr(false), "False");
}

TEST(Convert, ValReadsTheLeadingNumber) {
  struct Case {
    const char* text;
    double expected;
  } cases[] = {{"  12abc", 12}, {"1 2 3", 123}, {"\t-\n4", -4},     {"3.5.6", 3.5}, {"1,000", 1},
               {"abc", 0},      {"", 0},        {"1e3x", 1000},     {"1e", 1},      {"2d2", 200},
               {"&HFF", 255},   {"&HFFFF", -1}, {"&H10000", 65536}, {"&O 7 7", 63}, {"&Hxyz", 0},
               {"&", 0},        {".25", 0.25},  {"+ 5", 5},         {"- .5e1", -5}};
  // Val drops blanks, tabs and line feeds even between digits, so "1 2 3" is 123, and stops at the
  // first character that cannot go on: "1,000" gives 1 and the unfinished exponent in "1e" is
  // ignored.
  for (const auto& c : cases) EXPECT_EQ(Val(c.text), c.expected) << c.text;
  EXPECT_EQ(ErrorOf([] { Val("1e999"); }), errOverflow);
  EXPECT_EQ(ErrorOf([] { Val("&H100000000"); }), errOverflow);
}

TEST(Convert, CStrPrintsNumbersAsVb) {
  struct Case {
    double value;
    const char* expected;
  } cases[] = {{0, "0"},
               {-0.0, "0"},
               {1, "1"},
               {-2.5, "-2.5"},
               {0.1 + 0.2, "0.3"},
               {1.0 / 3, "0.333333333333333"},
               {123456789012345, "123456789012345"},
               {1234567890123456, "1.23456789012346E+15"},
               {1e15, "1E+15"},
               {1e20, "1E+20"},
               {0.0001, "0.0001"},
               {0.000015, "1.5E-05"},
               {-1e-100, "-1E-100"},
               {100, "100"},
               {2.50, "2.5"}};
  // At most 15 significant digits are printed: 0.1 + 0.2 shows as 0.3, and the 16 digits of
  // 1234567890123456 round to 1.23456789012346E+15.
  for (const auto& c : cases) EXPECT_EQ(CStr(c.value), c.expected) << c.value;
  EXPECT_EQ(CStr(-42), "-42");
  EXPECT_EQ(CStr(Currency{-12345}), "-1.2345");
  EXPECT_EQ(CStr(Currency{50000}), "5");
  // The lowest value has no positive counterpart in int64_t, so printing it by negating first
  // would overflow.
  EXPECT_EQ(CStr(Currency{INT64_MIN}), "-922337203685477.5808");
}

}  // namespace
}  // namespace vb
