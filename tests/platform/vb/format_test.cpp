/*
 * Checks Format on dates, numbers and plain text, with patterns written out and with named ones
 * such as "Short Date" or "Percent". Each table row passes a Variant and a pattern and compares
 * the text that comes back; the value's type and the pattern together decide whether it prints as
 * a date or a number. The last test leaves the pattern out.
 */
#include "platform/vb/format.h"

#include <gtest/gtest.h>

namespace vb {
namespace {

TEST(Format, DatePatterns) {
  // Day numbers add up: the whole part is the date, the fraction the time of day.
  const Date d = Date{DateSerial(2024, 3, 1).serial + TimeSerial(18, 5, 9).serial};  // a Friday
  struct Case {
    Variant value;
    const char* pattern;
    const char* expected;
  } cases[] = {
      {d, "mm\\/dd\\/yyyy", "03/01/2024"},
      {"3/1/2024", "mm\\/dd\\/yyyy", "03/01/2024"},  // a text that is a date
      {"2024-12-25", "mm\\/dd\\/yyyy", "12/25/2024"},
      {45352, "mm\\/dd\\/yyyy", "03/01/2024"},  // a number is a day number
      {"no date", "mm\\/dd\\/yyyy", "no date"},
      {d, "m/d/yy", "3/1/24"},
      {d, "dddd, mmmm d, yyyy", "Friday, March 1, 2024"},
      {d, "ddd dd-mmm", "Fri 01-Mar"},
      {d, "hh:mm:ss", "18:05:09"},  // "m" after an hour is the minute
      {d, "h:nn AM/PM", "6:05 PM"},
      {d, "h:nn am/pm", "6:05 pm"},
      {d, "h A/P", "6 P"},
      {d, "yyyy\"-Q\"q w y", "2024-Q1 6 61"},
      {d, "General Date", "3/1/2024 6:05:09 PM"},
      {d, "Short Date", "3/1/2024"},
      {d, "Long Date", "Friday, March 1, 2024"},
      {d, "Long Time", "6:05:09 PM"},
      {d, "Short Time", "18:05"},
      {Date{0.25}, "hh:nn AMPM", "06:00 AM"},
      {Date{0}, "h:nn AM/PM", "12:00 AM"},
  };
  // In the "q w y" row Friday is weekday 6, counted from Sunday, and March 1 is day 31 + 29 + 1 =
  // 61 of the leap year. Text that is no date comes back unchanged.
  for (const auto& c : cases) EXPECT_EQ(Format(c.value, c.pattern), c.expected) << c.pattern;
}

TEST(Format, NumberPatterns) {
  struct Case {
    Variant value;
    const char* pattern;
    const char* expected;
  } cases[] = {
      {7, "0000", "0007"},
      {12345, "0000", "12345"},
      {5, "00", "05"},
      {1234567, "#,##0", "1,234,567"},
      {0, "#,##0", "0"},
      {-1234.5, "#,##0", "-1,235"},  // halves round away from zero
      {2.5, "0", "3"},
      {2.345, "0.00", "2.35"},
      {0.5, "#.##", ".5"},
      {9.999, "0.00", "10.00"},
      {0.004, "0.00", "0.00"},
      {-0.004, "0.00", "0.00"},  // no minus sign on a value that rounds to zero
      {0.256, "0.0%", "25.6%"},
      {-5, "0;(0)", "(5)"},
      {0, "0;(0);\"none\"", "none"},
      {42, "\"#\"0", "#42"},
      {"12", "000", "012"},
      {"abc", "000", "abc"},
      {1234.5, "Standard", "1,234.50"},
      {1234.5, "Fixed", "1234.50"},
      {0.5, "Percent", "50.00%"},
      {1e20, "General Number", "1E+20"},
  };
  // Halves round differently from CInt: 2.5 prints as 3 here, where CInt gives 2. Sections split
  // by ";" serve positive, negative and zero values, and the negative one brings its own sign, so
  // -5 under "0;(0)" is "(5)".
  for (const auto& c : cases)
    EXPECT_EQ(Format(c.value, c.pattern), c.expected) << c.pattern << " " << CStr(c.value);
}

TEST(Format, WithoutPatternPrintsAsCStr) {
  // Empty and Null both print as no text and raise nothing.
  EXPECT_EQ(Format(Variant()), "");
  EXPECT_EQ(Format(Variant::Null()), "");
  EXPECT_EQ(Format(0.1 + 0.2), "0.3");
  EXPECT_EQ(Format(true), "True");
  EXPECT_EQ(Format(DateSerial(2024, 3, 1)), "3/1/2024");
  EXPECT_EQ(Format("text"), "text");
}

}  // namespace
}  // namespace vb
