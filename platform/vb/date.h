#pragma once
// VB's Date: the OLE day number, days since 30 December 1899 with the time of day as the fraction
// (before that day the fraction counts forward from the whole day, as OLE has it). Dates are read
// and printed in the US English regional settings: "m/d/yyyy" and "h:nn:ss AM".
#include <compare>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace vb {

struct Date {
  double serial = 0;
  friend auto operator<=>(Date, Date) = default;
};

// Months and days out of range carry into the next or previous year and month; years 0 to 29 are
// 2000 to 2029, 30 to 99 are 1930 to 1999. A year outside 100..9999 raises 5.
Date DateSerial(int32_t year, int32_t month, int32_t day);
// The time of day as a fraction of a day; more than 24 hours carries into days after 30/12/1899.
Date TimeSerial(int32_t hour, int32_t minute, int32_t second);

int32_t Year(Date date);
int32_t Month(Date date);
int32_t Day(Date date);
int32_t Hour(Date date);
int32_t Minute(Date date);
int32_t Second(Date date);

// Text to Date: a date "m/d/yyyy" (or "m/d/yy", "-" also as separator) or "yyyy-mm-dd", a time
// "h:nn[:ss]" with an optional AM or PM, or a date followed by a time. Anything else raises 13.
Date CDate(std::string_view text);
bool IsDate(std::string_view text);
// A day number outside the years 100..9999 raises 6.
Date CDate(double serial);

// A date without a time prints as the date, a time on 30/12/1899 as the time only.
std::string CStr(Date date);

// The clock behind Now, Today and Time. An empty clock is the system's local time.
using Clock = std::function<Date()>;
// Installs a clock and returns the one it replaces; tests set a fixed or stepping clock here.
Clock SetClock(Clock clock);

Date Now();
Date Today();  // VB's Date function: today without the time
Date Time();   // the time of day on 30/12/1899

}  // namespace vb
