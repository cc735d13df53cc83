/*
 * Checks dates held as day numbers, with the time of day as the fraction: building them from
 * parts, taking them apart, reading and printing them as text. The last test replaces the clock
 * behind Now, Today and Time, which is shared state, and has to put the previous one back.
 */
#include "platform/vb/date.h"

#include <gtest/gtest.h>

#include "platform/vb/error.h"

namespace vb {
namespace {

TEST(Date, SerialsMatchTheOleDayNumbers) {
  struct Case {
    int32_t y, m, d;
    double serial;
  } cases[] = {{1899, 12, 30, 0},    {1900, 1, 1, 2},     {2000, 2, 29, 36585}, {2024, 3, 1, 45352},
               {2024, 14, 1, 45689}, {2024, 1, 0, 45291}, {2024, 0, 15, 45275}, {5, 6, 7, 38510},
               {99, 1, 1, 36161},    {1899, 12, 29, -1}};
  // Months and days out of range carry over: month 14 of 2024 is February 2025, and day 0 of
  // January is December 31, 2023. Short years get a century, so 5 is 2005 and 99 is 1999.
  for (const auto& c : cases) EXPECT_EQ(DateSerial(c.y, c.m, c.d).serial, c.serial) << c.y << "-" << c.m;
  EXPECT_THROW(DateSerial(10000, 1, 1), Error);
  EXPECT_EQ(TimeSerial(6, 0, 0).serial, 0.25);
  EXPECT_EQ(TimeSerial(36, 0, 0).serial, 1.5);

  const Date d{45352.75 + 30.0 / 86400};  // 3/1/2024 6:00:30 PM
  EXPECT_EQ(Year(d), 2024);
  EXPECT_EQ(Month(d), 3);
  EXPECT_EQ(Day(d), 1);
  EXPECT_EQ(Hour(d), 18);
  EXPECT_EQ(Minute(d), 0);
  EXPECT_EQ(Second(d), 30);
  const Date before{-1.25};  // before 30/12/1899 the fraction still counts forward
  // -1.25 is day -2 plus 0.75 only by plain arithmetic; here it is day -1, December 29, plus a
  // quarter day, 6 AM.
  EXPECT_EQ(Day(before), 29);
  EXPECT_EQ(Hour(before), 6);
}

TEST(Date, TextRoundTrip) {
  struct Case {
    const char* text;
    const char* printed;
  } cases[] = {
      {"3/1/2024", "3/1/2024"},
      {"03/01/2024", "3/1/2024"},
      {"12/31/99", "12/31/1999"},
      {"1-2-05", "1/2/2005"},
      {"2024-03-01", "3/1/2024"},
      {" 2024-03-01 13:05:09 ", "3/1/2024 1:05:09 PM"},
      {"3/1/2024 12:00 AM", "3/1/2024"},
      {"3/1/2024 12:30:00 PM", "3/1/2024 12:30:00 PM"},
      {"3/1/2024 9:07pm", "3/1/2024 9:07:00 PM"},
      {"0:00", "12:00:00 AM"},
      {"23:59:59", "11:59:59 PM"},
      {"2/29/2000", "2/29/2000"},
  };
  // Midnight is left out after a date, and day number 0 prints as a time alone, so "0:00" gives
  // "12:00:00 AM".
  for (const auto& c : cases) {
    EXPECT_TRUE(IsDate(c.text)) << c.text;
    EXPECT_EQ(CStr(CDate(c.text)), c.printed) << c.text;
  }
  for (const char* bad : {"", "x", "2/30/2024", "13/1/2024", "1/1", "24:00", "12:60", "13:00 PM",
                          "3/1/2024 x", "1/1/2024 1:00 PM extra", "5", "2024-1-1-1"}) {
    EXPECT_FALSE(IsDate(bad)) << bad;
    EXPECT_THROW(CDate(bad), Error) << bad;
  }
  EXPECT_THROW(CDate(3e6), Error);
}

TEST(Date, ClockIsInjectable) {
  const Date fixed{45352.5};  // 3/1/2024 12:00:00 PM
  const Clock previous = SetClock([&] { return fixed; });
  EXPECT_EQ(CStr(Now()), "3/1/2024 12:00:00 PM");
  EXPECT_EQ(CStr(Today()), "3/1/2024");
  EXPECT_EQ(CStr(Time()), "12:00:00 PM");

  Date stepping{45352.0};
  // Each reading moves the clock on by one second, so the results 1 and 2 show that Now reads it
  // once per call.
  SetClock([&] { return stepping = Date{stepping.serial + 1.0 / 86400}; });
  EXPECT_EQ(Second(Now()), 1);
  EXPECT_EQ(Second(Now()), 2);
  // The clock set above refers to a local variable, so it must not stay in place after the test
  // returns.
  SetClock(previous);
  EXPECT_GT(Year(Now()), 2000);  // the system clock again
}

}  // namespace
}  // namespace vb
