/*
 * Converts between Date serials, calendar fields and text, and supplies the current time. Calendar
 * work goes through day counts from 1970, shifted by kUnixDay to OLE day numbers. PartsOf and Join
 * are the two directions between a serial and its day and second, and both handle the reversed
 * fraction of negative days. Parse serves both CDate and IsDate, so the two agree on what a date
 * is. The replaceable clock is the one piece of shared state; Now reads it, and Today and Time go
 * through Now.
 */
#include "platform/vb/date.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <optional>
#include <utility>
#include <vector>

#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace vb {

namespace {

constexpr int64_t kUnixDay = 25569;  // 1 January 1970 as an OLE day number
constexpr int32_t kDaySeconds = 86400;

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar, and back.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  // Years are counted from March, which puts the leap day last; January and February belong to the
  // year before.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // The term with 153 gives the days before a month counted from March: 0 for March, 31 for April,
  // 61 for May. The month must be 1 to 12.
  const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 400 years have 146097 days. For 1 January 1970, era 4 gives 584388 and doe is 135080, together
  // 719468, so the result is 0.
  return era * 146097 + doe - 719468;
}

struct Civil {
  int32_t year, month, day;
};

Civil CivilFromDays(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Takes the leap days out before dividing. Without the last term the final day of an era,
  // 146096, would give year 400 instead of 399.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const int64_t m = mp < 10 ? mp + 3 : mp - 9;
  // January and February move back into the following calendar year, undoing the shift in
  // DaysFromCivil.
  return {static_cast<int32_t>(yoe + era * 400 + (m <= 2)), static_cast<int32_t>(m), static_cast<int32_t>(d)};
}

// A Date taken apart: its whole day and the second of that day, rounded to the nearest second.
struct Parts {
  int64_t day;
  int32_t second;
};

Parts PartsOf(Date date) {
  // Truncation and the absolute value suit negative days, whose fraction still counts forward:
  // -1.25 is day -1 at 6:00.
  const double whole = std::trunc(date.serial);
  Parts parts{static_cast<int64_t>(whole),
              static_cast<int32_t>(std::lround(std::fabs(date.serial - whole) * kDaySeconds))};
  // Rounding can reach a full 86400 seconds, as for 1.999999; that is midnight of the next day.
  if (parts.second == kDaySeconds) parts = {parts.day + 1, 0};
  return parts;
}

Date Join(int64_t day, int32_t second) {
  const double time = static_cast<double>(second) / kDaySeconds;
  const double whole = static_cast<double>(day);
  // Before day 0 the time is subtracted, so day -1 at 6:00 gives -1.25, which PartsOf takes apart
  // again.
  return {day >= 0 ? whole + time : whole - time};
}

Civil CivilOf(Date date) {
  return CivilFromDays(PartsOf(date).day - kUnixDay);
}

int32_t DaysInMonth(int32_t year, int32_t month) {
  // The distance between the firsts of two neighbouring months, so leap years need no rule of
  // their own.
  return static_cast<int32_t>(DaysFromCivil(month == 12 ? year + 1 : year, month == 12 ? 1 : month + 1, 1) -
                              DaysFromCivil(year, month, 1));
}

int32_t FullYear(int32_t year) {
  return year < 30 ? year + 2000 : year < 100 ? year + 1900 : year;
}

// A run of 1..max_digits digits.
std::optional<int32_t> Number(std::string_view s, size_t max_digits) {
  // The digit limit also keeps n from overflowing; callers pass at most 4.
  if (s.empty() || s.size() > max_digits) return std::nullopt;
  int32_t n = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n;
}

std::optional<int64_t> ParseDay(std::string_view word) {
  const char separator = word.find('/') != std::string_view::npos ? '/' : '-';
  const auto pieces = vb::Split(word, std::string_view(&separator, 1));
  if (pieces.size() != 3) return std::nullopt;
  std::optional<int32_t> y, m, d;
  // Four digits in front mean year first, with either separator; otherwise the order is month,
  // day, year.
  if (pieces[0].size() == 4) {
    y = Number(pieces[0], 4), m = Number(pieces[1], 2), d = Number(pieces[2], 2);
  } else {
    m = Number(pieces[0], 2), d = Number(pieces[1], 2), y = Number(pieces[2], 4);
    if (y && pieces[2].size() <= 2) y = FullYear(*y);
  }
  // The order matters: DaysInMonth is reached only with a year and a month already known to be
  // valid.
  if (!y || !m || !d || *y < 100 || *m < 1 || *m > 12 || *d < 1 || *d > DaysInMonth(*y, *m))
    return std::nullopt;
  return DaysFromCivil(*y, *m, *d) + kUnixDay;
}

// "h:nn" or "h:nn:ss", then "AM" or "PM" (attached or as the next word) in the 12-hour form.
std::optional<int32_t> ParseTime(std::string_view word, std::string_view meridiem) {
  if (meridiem.empty() && word.size() > 2) {
    const std::string tail = UCase(word.substr(word.size() - 2));
    if (tail == "AM" || tail == "PM") {
      // Taken before the suffix is cut off. It stays valid, since remove_suffix shortens the view
      // and not the text behind it.
      meridiem = word.substr(word.size() - 2);
      word.remove_suffix(2);
    }
  }
  const auto pieces = vb::Split(word, ":");
  if (pieces.size() < 2 || pieces.size() > 3) return std::nullopt;
  const auto h = Number(pieces[0], 2), n = Number(pieces[1], 2);
  const auto s = pieces.size() == 3 ? Number(pieces[2], 2) : std::optional<int32_t>(0);
  if (!h || !n || !s || *n > 59 || *s > 59) return std::nullopt;
  int32_t hour = *h;
  if (meridiem.empty()) {
    if (hour > 23) return std::nullopt;
  } else {
    const bool pm = TextEquals(meridiem, "PM");
    if ((!pm && !TextEquals(meridiem, "AM")) || hour > 12) return std::nullopt;
    // 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes 15.
    hour = hour % 12 + (pm ? 12 : 0);
  }
  return hour * 3600 + *n * 60 + *s;
}

std::optional<Date> Parse(std::string_view text) {
  std::vector<std::string> words;
  for (auto& word : vb::Split(Trim(text), " "))
    if (!word.empty()) words.push_back(std::move(word));
  if (words.empty() || words.size() > 3) return std::nullopt;
  size_t next = 0;
  int64_t day = 0;
  // A colon in the first word means there is no date, and day stays 0, which is 30 December 1899.
  if (words[0].find(':') == std::string::npos) {
    const auto parsed = ParseDay(words[0]);
    if (!parsed) return std::nullopt;
    day = *parsed;
    next = 1;
  }
  int32_t second = 0;
  if (next < words.size()) {
    // Reached by a time in first place followed by two more words, such as "1:00 PM x".
    if (words.size() - next > 2) return std::nullopt;
    const auto parsed = ParseTime(words[next], words.size() - next == 2 ? words[next + 1] : "");
    if (!parsed) return std::nullopt;
    second = *parsed;
  }
  return Join(day, second);
}

std::string Pad2(int32_t n) {
  std::string text = std::to_string(n);
  if (n < 10) text.insert(0, 1, '0');
  return text;
}

Date SystemNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const int64_t day = DaysFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) + kUnixDay;
  // A leap second is reported as 60; capping it keeps 23:59:60 from making a full 86400 seconds.
  return Join(day, local.tm_hour * 3600 + local.tm_min * 60 + std::min(local.tm_sec, 59));
}

Clock& CurrentClock() {
  static Clock clock;
  return clock;
}

}  // namespace

Date DateSerial(int32_t year, int32_t month, int32_t day) {
  int64_t y = year >= 0 && year < 100 ? FullYear(year) : year;
  const int64_t months = static_cast<int64_t>(month) - 1;
  // Plain division would round towards zero. Month 0 gives months -1, carry -1 and m 12, December
  // of the year before; month 14 gives carry 1 and m 2.
  const int64_t carry = months >= 0 ? months / 12 : (months - 11) / 12;  // rounded down
  y += carry;
  const int64_t m = months - carry * 12 + 1;
  if (y < 100 || y > 9999) Raise(errInvalidCall);
  // The day is added as a plain count, so day 0 of March is the last day of February. That can
  // leave the valid years after the check above, in which case CDate raises 6.
  return CDate(static_cast<double>(DaysFromCivil(y, m, 1) + kUnixDay + day - 1));
}

Date TimeSerial(int32_t hour, int32_t minute, int32_t second) {
  // Summed in 64 bits, since large hours times 3600 would overflow an int32_t.
  const int64_t total = static_cast<int64_t>(hour) * 3600 + static_cast<int64_t>(minute) * 60 + second;
  return CDate(static_cast<double>(total) / kDaySeconds);
}

int32_t Year(Date date) {
  return CivilOf(date).year;
}
int32_t Month(Date date) {
  return CivilOf(date).month;
}
int32_t Day(Date date) {
  return CivilOf(date).day;
}
int32_t Hour(Date date) {
  // Hour, Minute and Second work from the same rounded second, so 0.999999 reads as 0:00:00 and
  // not as 23:59:60.
  return PartsOf(date).second / 3600;
}
int32_t Minute(Date date) {
  return PartsOf(date).second / 60 % 60;
}
int32_t Second(Date date) {
  return PartsOf(date).second % 60;
}

Date CDate(std::string_view text) {
  const auto date = Parse(text);
  if (!date) Raise(errTypeMismatch);
  return *date;
}

bool IsDate(std::string_view text) {
  return Parse(text).has_value();
}

// The lower bound is one below -657434 because the fraction of a negative day is subtracted:
// -657434.75 is still 1 January 100, at 18:00. NaN fails the test and raises.
Date CDate(double serial) {
  // From 1 January 100 to the last moment of 31 December 9999.
  if (!(serial > -657435.0 && serial < 2958466.0)) Raise(errOverflow);
  return {serial};
}

std::string CStr(Date date) {
  const Parts parts = PartsOf(date);
  std::string text;
  if (parts.day != 0) {
    const Civil c = CivilFromDays(parts.day - kUnixDay);
    text = std::to_string(c.month) + "/" + std::to_string(c.day) + "/" + std::to_string(c.year);
  }
  // Midnight on day 0 has neither date nor time to show, so it prints "12:00:00 AM" instead of an
  // empty text.
  if (parts.second != 0 || parts.day == 0) {
    const int32_t hour = parts.second / 3600;
    if (!text.empty()) text += ' ';
    text += std::to_string(hour % 12 == 0 ? 12 : hour % 12) + ":" + Pad2(parts.second / 60 % 60) + ":" +
            Pad2(parts.second % 60) + (hour < 12 ? " AM" : " PM");
  }
  return text;
}

Clock SetClock(Clock clock) {
  // The old clock is handed back so that a caller can install it again afterwards.
  return std::exchange(CurrentClock(), std::move(clock));
}

Date Now() {
  return CurrentClock() ? CurrentClock()() : SystemNow();
}

Date Today() {
  return {static_cast<double>(PartsOf(Now()).day)};
}

Date Time() {
  // Reads the clock anew, as Today does, so a call to each around midnight can give a day and a
  // time that don't belong together.
  return Join(0, PartsOf(Now()).second);
}

}  // namespace vb
