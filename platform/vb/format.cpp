/*
 * Turns a value into text under a VB pattern. Format replaces a named format by its pattern, then
 * takes either the date or the number path. Both paths share Cut, which splits a pattern into
 * literals and fields and lets a callback say what counts as a field. FormatDate writes the pieces
 * in order from the parts of the date. FormatNumber picks a section by the value's sign, and
 * FormatSection fills the digit block of that section with what Fixed has rounded.
 */
#include "platform/vb/format.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/vb/text.h"

namespace vb {

namespace {

constexpr std::array<const char*, 12> kMonths = {"January",   "February", "March",    "April",
                                                 "May",       "June",     "July",     "August",
                                                 "September", "October",  "November", "December"};
// Sunday comes first because FormatDate numbers the weekdays from 1 for Sunday and indexes with
// that number less one.
constexpr std::array<const char*, 7> kWeekdays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};

struct Named {
  const char* name;
  const char* pattern;
};
// Aliases that Format swaps for ordinary patterns. "General Number" is not here because it has no
// pattern: Format handles it through CStr.
constexpr Named kNamed[] = {
    {"General Date", "c"},          {"Long Date", "dddd, mmmm d, yyyy"},
    {"Medium Date", "dd-mmm-yy"},   {"Short Date", "m/d/yyyy"},
    {"Long Time", "h:nn:ss AM/PM"}, {"Medium Time", "hh:nn AM/PM"},
    {"Short Time", "hh:nn"},        {"Fixed", "0.00"},
    {"Standard", "#,##0.00"},       {"Percent", "0.00%"},
};

// A pattern cut into pieces: literal text, a field (a run of one date letter, or the digit block of
// a number pattern), or an AM/PM marker.
struct Piece {
  enum Kind { kLiteral, kField, kMeridiem } kind;
  std::string text;  // the literal, the meridiem as written, or the letter (lower case)
  size_t count = 0;  // length of a run of date letters
};

bool IsDateLetter(char c) {
  const char l = LCaseChar(c);
  return l == 'd' || l == 'w' || l == 'm' || l == 'q' || l == 'y' || l == 'h' || l == 'n' || l == 's' ||
         l == 'c';
}

// The length of an AM/PM marker at p, 0 when there is none.
size_t MeridiemAt(std::string_view pattern, size_t p) {
  for (std::string_view marker : {"am/pm", "ampm", "a/p"})
    if (TextEquals(pattern.substr(p, marker.size()), marker)) return marker.size();
  return 0;
}

// Appends literal text, joining it to a literal piece before it.
void AddLiteral(std::vector<Piece>& pieces, std::string_view text) {
  if (pieces.empty() || pieces.back().kind != Piece::kLiteral) pieces.push_back({Piece::kLiteral, {}, 0});
  pieces.back().text += text;
}

// Reads "\x" and quoted text as literals; other characters go to classify, which returns the count
// of characters it took (0 to leave the character a literal).
template <class F>
std::vector<Piece> Cut(std::string_view pattern, F&& classify) {
  std::vector<Piece> pieces;
  for (size_t p = 0; p < pattern.size();) {
    if (pattern[p] == '\\') {
      // A backslash at the very end has nothing to escape and is dropped.
      if (p + 1 < pattern.size()) AddLiteral(pieces, pattern.substr(p + 1, 1));
      p += 2;
    } else if (pattern[p] == '"') {
      const size_t close = pattern.find('"', p + 1);
      // An unclosed quote runs to the end of the pattern; p then lands past the end, which ends
      // the loop.
      const size_t end = close == std::string_view::npos ? pattern.size() : close;
      AddLiteral(pieces, pattern.substr(p + 1, end - p - 1));
      p = end + 1;
    } else if (const size_t taken = classify(pieces, p)) {
      p += taken;
    } else {
      AddLiteral(pieces, pattern.substr(p, 1));
      ++p;
    }
  }
  return pieces;
}

std::vector<Piece> CutDate(std::string_view pattern) {
  return Cut(pattern, [&](std::vector<Piece>& pieces, size_t p) -> size_t {
    // Tested before the date letters so that the marker is taken whole; otherwise the "m" in
    // "am/pm" would be read as a month.
    if (const size_t n = MeridiemAt(pattern, p)) {
      pieces.push_back({Piece::kMeridiem, std::string(pattern.substr(p, n)), 0});
      return n;
    }
    if (!IsDateLetter(pattern[p])) return 0;
    const char letter = LCaseChar(pattern[p]);
    size_t n = 1;
    while (p + n < pattern.size() && LCaseChar(pattern[p + n]) == letter) ++n;
    pieces.push_back({Piece::kField, std::string(1, letter), n});
    return n;
  });
}

// A single date letter outside quotes and escapes is enough: "0 days" is a date pattern because of
// its "d", while a number pattern with that word has to quote it.
bool IsDatePattern(std::string_view pattern) {
  for (const Piece& piece : CutDate(pattern))
    if (piece.kind != Piece::kLiteral) return true;
  return false;
}

std::string Pad(int32_t n, size_t width) {
  // The width is a minimum: 7 in width 2 gives "07", and 12 in width 1 stays "12".
  std::string text = std::to_string(n);
  if (text.size() < width) text.insert(0, width - text.size(), '0');
  return text;
}

std::string FormatDate(Date date, std::string_view pattern) {
  const std::vector<Piece> pieces = CutDate(pattern);
  bool twelve_hours = false;
  // Found out before anything is written, since in "h:nn AM/PM" the hour comes ahead of the marker
  // that changes it.
  for (const Piece& piece : pieces) twelve_hours = twelve_hours || piece.kind == Piece::kMeridiem;
  const Date day = DateSerial(Year(date), Month(date), Day(date));
  // Serial 0 is a Saturday: (0 + 13) % 7 + 1 = 7, and serial 1 gives 1, Sunday. Adding 13 keeps
  // the sum positive for days before serial 0, where % gives a negative remainder: -1 gives 12 % 7
  // + 1 = 6, Friday.
  const int32_t weekday = static_cast<int32_t>((static_cast<int64_t>(day.serial) % 7 + 13) % 7) + 1;
  const int32_t hour = Hour(date);

  // "m" after an hour or before a second is the minute.
  auto minute_at = [&](size_t i) {
    for (size_t j = i; j-- > 0;)
      if (pieces[j].kind == Piece::kField) return pieces[j].text == "h";
    for (size_t j = i + 1; j < pieces.size(); ++j)
      if (pieces[j].kind == Piece::kField) return pieces[j].text == "s";
    return false;
  };

  std::string out;
  for (size_t i = 0; i < pieces.size(); ++i) {
    const Piece& piece = pieces[i];
    if (piece.kind == Piece::kLiteral) {
      out += piece.text;
      continue;
    }
    if (piece.kind == Piece::kMeridiem) {
      const bool pm = hour >= 12;
      const std::string& m = piece.text;
      // The length tells the markers apart: 3 is "A/P", 5 is "AM/PM" and 4 is "AMPM". The first
      // two keep the case of the pattern, so "am/pm" writes "pm".
      if (m.size() == 3)
        out += pm ? m[2] : m[0];  // A/P as written
      else if (m.size() == 5)
        out += pm ? m.substr(3) : m.substr(0, 2);  // AM/PM as written
      else
        out += pm ? "PM" : "AM";  // AMPM: the locale's
      continue;
    }
    const size_t n = piece.count;
    switch (piece.text[0]) {
      case 'c': out += CStr(date); break;
      // Five letters give the short date and six or more the long one, by formatting the same date
      // again. Those inner patterns have runs of at most four "d", so the recursion stops after
      // one level.
      case 'd':
        if (n <= 2)
          out += Pad(Day(date), n);
        else if (n == 3)
          out += std::string(kWeekdays[static_cast<size_t>(weekday - 1)]).substr(0, 3);
        else if (n == 4)
          out += kWeekdays[static_cast<size_t>(weekday - 1)];
        else
          out += FormatDate(date, n == 5 ? "m/d/yyyy" : "dddd, mmmm d, yyyy");
        break;
      case 'w': out += std::to_string(weekday); break;
      case 'm':
        if (n <= 2 && minute_at(i))
          out += Pad(Minute(date), n);
        else if (n <= 2)
          out += Pad(Month(date), n);
        else if (n == 3)
          out += std::string(kMonths[static_cast<size_t>(Month(date) - 1)]).substr(0, 3);
        else
          out += kMonths[static_cast<size_t>(Month(date) - 1)];
        break;
      case 'q': out += std::to_string((Month(date) - 1) / 3 + 1); break;
      case 'y':
        // A single "y" is the day of the year. Day 0 of January is the last day of the year
        // before, so January 1 comes out as 1.
        if (n == 1)
          out += std::to_string(static_cast<int32_t>(day.serial - DateSerial(Year(date), 1, 0).serial));
        else if (n == 2)
          out += Pad(Year(date) % 100, 2);
        else
          out += Pad(Year(date), 4);
        break;
      // On the twelve-hour clock both 0 and 12 are written as 12, and 13 becomes 1.
      case 'h': out += Pad(twelve_hours ? (hour % 12 == 0 ? 12 : hour % 12) : hour, n >= 2 ? 2 : 1); break;
      case 'n': out += Pad(Minute(date), n >= 2 ? 2 : 1); break;
      case 's': out += Pad(Second(date), n >= 2 ? 2 : 1); break;
    }
  }
  return out;
}

// The magnitude written with the given number of decimals, rounded half away from zero on its
// 15 significant digits, as VB rounds: "1234.50".
std::string Fixed(double magnitude, int decimals) {
  char buffer[40];
  // Going through 15 significant digits hides binary noise: 1.005 is stored slightly low, but
  // prints here as 1.00500000000000 and so rounds to 1.01 at two decimals.
  std::snprintf(buffer, sizeof buffer, "%.14e", magnitude);
  std::string digits;  // the digits of 0.ddd... times ten to the power exponent + 1
  for (const char* c = buffer; *c && *c != 'e'; ++c)
    if (*c != '.') digits += *c;
  int exponent = std::atoi(std::strchr(buffer, 'e') + 1);
  // How many leading digits survive: 1234.5 has exponent 3, so two decimals keep 3 + 1 + 2 = 6
  // digits, "123450".
  const int keep = exponent + 1 + decimals;
  // The first digit lies more than one place below the last decimal, so the result is zero: 0.0006
  // at two decimals has keep -1. At keep 0 the first digit still decides, and 0.006 becomes 0.01.
  if (keep < 0) {
    digits.clear();
  } else if (keep < static_cast<int>(digits.size())) {
    const bool up = digits[static_cast<size_t>(keep)] >= '5';
    digits.resize(static_cast<size_t>(keep));
    size_t i = digits.size();
    if (up) {
      while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
      if (i > 0) {
        ++digits[i - 1];
      } else {
        // The carry ran off the front, or no digit was kept. 9.995 at two decimals keeps "999",
        // which turns to "000" and then "1000" with exponent 1, read as 10.00.
        digits.insert(0, 1, '1');
        ++exponent;
      }
    }
  }
  // The digit k stands for ten to the power exponent - k.
  auto digit = [&](int power) {
    const int k = exponent - power;
    // Places before the first digit or after the last kept one read as zero, which supplies the
    // zeros in 0.05 and the trailing ones in 1234.50.
    return k >= 0 && k < static_cast<int>(digits.size()) ? digits[static_cast<size_t>(k)] : '0';
  };
  std::string text;
  // Starting at power 0 or higher gives magnitudes below 1 their "0" before the point, which
  // FormatSection relies on when it tests for "0".
  for (int power = std::max(exponent, 0); power >= 0; --power) text += digit(power);
  if (decimals > 0) text += '.';
  for (int power = -1; power >= -decimals; --power) text += digit(power);
  return text;
}

// One section of a number pattern, applied to a magnitude.
std::string FormatSection(double magnitude, std::string_view section) {
  // The digit block is the first run of "0", "#", "." and ","; "%" anywhere scales by 100.
  std::vector<Piece> pieces = Cut(section, [&](std::vector<Piece>& out, size_t p) -> size_t {
    const std::string_view digit_chars = "0#.,";
    if (digit_chars.find(section[p]) == std::string_view::npos) return 0;
    for (const Piece& piece : out)
      if (piece.kind == Piece::kField) return 0;  // the block is taken: later digits are literal
    size_t n = 0;
    while (p + n < section.size() && digit_chars.find(section[p + n]) != std::string_view::npos) ++n;
    out.push_back({Piece::kField, std::string(section.substr(p, n)), n});
    return n;
  });
  for (const Piece& piece : pieces)
    if (piece.kind == Piece::kLiteral && piece.text.find('%') != std::string::npos) magnitude *= 100;

  std::string out;
  for (const Piece& piece : pieces) {
    if (piece.kind == Piece::kLiteral) {
      out += piece.text;
      continue;
    }
    const std::string& block = piece.text;
    const size_t point = block.find('.');
    const std::string_view whole = std::string_view(block).substr(0, point);
    const std::string_view places =
        point == std::string::npos ? std::string_view() : std::string_view(block).substr(point + 1);
    size_t min_integer = 0, decimals = 0, min_decimals = 0;
    for (char c : whole) min_integer += c == '0';
    // Each place allows one more decimal, but only the last "0" sets how many must show. "0.0##"
    // has decimals 3 and min_decimals 1, so 2.5 is rounded to "2.500" and trimmed to "2.5".
    for (char c : places) {
      if (c == '0' || c == '#') ++decimals;
      if (c == '0') min_decimals = decimals;
    }
    const bool grouping = whole.find(',') != std::string_view::npos;
    const std::string fixed = Fixed(magnitude, static_cast<int>(decimals));
    std::string integer = fixed.substr(0, fixed.find('.'));
    std::string fraction = decimals > 0 ? fixed.substr(fixed.find('.') + 1) : "";
    // A lone zero shows only if the pattern asks for it: 0.5 gives ".50" under "#.00", and the
    // padding below restores the zero under "0.00".
    if (integer == "0") integer.clear();
    if (integer.size() < min_integer) integer.insert(0, min_integer - integer.size(), '0');
    while (fraction.size() > min_decimals && fraction.back() == '0') fraction.pop_back();
    // Runs after the padding, so that filled-in zeros are grouped too: 5 under "0,000" becomes
    // "0005", then "0,005". Working from the right keeps the positions still to come valid.
    if (grouping)
      for (size_t i = integer.size(); i > 3; i -= 3) integer.insert(i - 3, 1, ',');
    out += integer;
    // The point stays even when no decimals are left: 5 under "#.##" gives "5.".
    if (point != std::string::npos) (out += '.') += fraction;
  }
  return out;
}

std::string FormatNumber(double value, std::string_view pattern) {
  std::vector<std::string> sections;
  // Sections split at ";" outside quotes and escapes.
  std::string current;
  bool quoted = false;
  for (size_t p = 0; p < pattern.size(); ++p) {
    const char c = pattern[p];
    if (c == '"') quoted = !quoted;
    // The pair is copied with its backslash because Cut reads the escape again later; "\;"
    // therefore does not split the pattern.
    if (c == '\\' && p + 1 < pattern.size()) {
      current += pattern.substr(p, 2);
      ++p;
      continue;
    }
    if (c == ';' && !quoted) {
      sections.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  sections.push_back(current);

  // A negative section gets the magnitude without a minus sign, so it has to write its own, as in
  // "0;(0)". An empty one falls back to the first section: -5 under "0;;" gives "-5".
  if (value < 0 && sections.size() > 1 && !sections[1].empty()) return FormatSection(-value, sections[1]);
  if (value == 0 && sections.size() > 2 && !sections[2].empty()) return FormatSection(0, sections[2]);
  const std::string text = FormatSection(std::fabs(value), sections[0]);
  // No minus sign goes before a value that rounded to nothing: -0.001 under "0.00" gives "0.00".
  const bool nonzero = text.find_first_of("123456789") != std::string::npos;
  return value < 0 && nonzero ? "-" + text : text;
}

}  // namespace

std::string Format(const Variant& value, std::string_view pattern) {
  if (IsEmpty(value) || IsNull(value)) return {};
  // Must come before the date test: "Standard" and "Fixed" contain date letters and would be taken
  // for date patterns.
  for (const Named& named : kNamed)
    if (TextEquals(pattern, named.name)) pattern = named.pattern;
  const std::string* text = value.Get<std::string>();
  if (pattern.empty() || TextEquals(pattern, "General Number")) {
    if (!pattern.empty() && (!text || IsNumeric(*text))) return CStr(CDbl(value));
    return CStr(value);
  }
  if (IsDatePattern(pattern)) {
    if (const Date* date = value.Get<Date>()) return FormatDate(*date, pattern);
    // A text is tried as a date first and as a number second; one that is neither comes back as it
    // is.
    if (text && !IsDate(*text) && !IsNumeric(*text)) return *text;
    return FormatDate(text && IsDate(*text) ? CDate(*text) : CDate(CDbl(value)), pattern);
  }
  // On the number path even a date text comes back unchanged unless it also counts as numeric.
  if (text && !IsNumeric(*text)) return *text;
  return FormatNumber(CDbl(value), pattern);
}

}  // namespace vb
