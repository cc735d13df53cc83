/*
 * Turns text and Doubles into VB's numeric types, and numbers back into text. The text overloads
 * reach a Double through CDbl, whose strict reader ParseNumber must consume the whole text; the
 * Double overloads then round where needed and check the range. Val reads loosely instead,
 * stopping where the number ends, and shares the character helpers and FromBits with the strict
 * reader. Failures leave through Raise, and nothing is kept between calls.
 */
#include "platform/vb/convert.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/vb/data_types.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace vb {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// 99 lies above both bases in use, so a caller's single comparison with the base rejects letters
// beyond F, punctuation and, in octal, 8 and 9.
int DigitValue(char c) {
  if (IsDigit(c)) return c - '0';
  const char l = LCaseChar(c);
  return l >= 'a' && l <= 'f' ? l - 'a' + 10 : 99;
}

// "&H" and "&O" numbers up to four digits' worth are Integers, larger ones Longs, both two's complement.
double FromBits(uint64_t bits) {
  // The narrowing casts give the sign: 65535 (&HFFFF) becomes -1, while 65536 (&H10000) takes the
  // next line and stays positive.
  if (bits <= 0xFFFF) return static_cast<int16_t>(static_cast<uint16_t>(bits));
  if (bits <= 0xFFFFFFFF) return static_cast<int32_t>(static_cast<uint32_t>(bits));
  Raise(errOverflow);
}

double FromDecimal(const std::string& digits) {
  // Text without a usable number, such as "" or "-", makes strtod return 0, which is how Val gets
  // its 0.
  const double value = std::strtod(digits.c_str(), nullptr);
  if (!std::isfinite(value)) Raise(errOverflow);
  return value;
}

// Overflow is kept apart from bad text so that CDbl can raise 6 for one and 13 for the other.
enum class Parsed { kNumber, kNotNumber, kOverflow };

// The strict reading of a whole text as a number; blanks only around it.
Parsed ParseNumber(std::string_view text, double& value) {
  size_t b = 0, e = text.size();
  while (b < e && IsBlank(text[b])) ++b;
  while (e > b && IsBlank(text[e - 1])) --e;
  text = text.substr(b, e - b);
  // A bare "&H" is too short for this branch and fails in the decimal reading below, which finds
  // no digit.
  if (text.size() > 2 && text[0] == '&') {
    const char kind = UCaseChar(text[1]);
    if (kind != 'H' && kind != 'O') return Parsed::kNotNumber;
    const int base = kind == 'H' ? 16 : 8;
    uint64_t bits = 0;
    for (char c : text.substr(2)) {
      const int d = DigitValue(c);
      if (d >= base) return Parsed::kNotNumber;
      bits = bits * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
      // Checked after each digit, so bits is below 2^32 before the next multiplication and cannot
      // wrap. It also keeps FromBits from raising here, which IsNumeric relies on.
      if (bits > 0xFFFFFFFF) return Parsed::kOverflow;
    }
    value = FromBits(bits);
    return Parsed::kNumber;
  }
  std::string clean;
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) clean += text[i++];
  bool digits = false;
  // A comma counts only after a first digit and is dropped: "1,234.5" is collected as "1234.5",
  // while ",5" is rejected.
  for (; i < text.size() && (IsDigit(text[i]) || (digits && text[i] == ',')); ++i) {
    if (text[i] != ',') clean += text[i];
    digits = true;
  }
  if (i < text.size() && text[i] == '.') {
    clean += text[i++];
    for (; i < text.size() && IsDigit(text[i]); ++i) clean += text[i], digits = true;
  }
  // Rejects "", "+" and "."; both "5." and ".5" have a digit and pass.
  if (!digits) return Parsed::kNotNumber;
  if (i < text.size() && (UCaseChar(text[i]) == 'E' || UCaseChar(text[i]) == 'D')) {
    // strtod doesn't know VB's "D" exponent, so both letters are written as "E".
    clean += 'E';
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) clean += text[i++];
    // An exponent letter without digits spoils the whole text here, whereas Val ignores it.
    if (i == text.size() || !IsDigit(text[i])) return Parsed::kNotNumber;
    for (; i < text.size() && IsDigit(text[i]); ++i) clean += text[i];
  }
  if (i != text.size()) return Parsed::kNotNumber;
  value = std::strtod(clean.c_str(), nullptr);
  return std::isfinite(value) ? Parsed::kNumber : Parsed::kOverflow;
}

template <class T>
T RoundTo(double value) {
  const double r = std::nearbyint(value);  // the default rounding mode takes halves to even
  // The range is tested after rounding: 255.4 fits a Byte, 255.5 becomes 256 and raises. Written
  // as a negation so that NaN, which fails both comparisons, raises too.
  if (!(r >= std::numeric_limits<T>::min() && r <= std::numeric_limits<T>::max())) Raise(errOverflow);
  return static_cast<T>(r);
}

}  // namespace

uint8_t CByte(double value) {
  return RoundTo<uint8_t>(value);
}

int16_t CInt(double value) {
  return RoundTo<int16_t>(value);
}
int32_t CLng(double value) {
  return RoundTo<int32_t>(value);
}

float CSng(double value) {
  // Tested while still a Double, because converting a value beyond float's range is undefined.
  if (std::fabs(value) > std::numeric_limits<float>::max()) Raise(errOverflow);
  return static_cast<float>(value);
}

Currency CCur(double value) {
  // 2^63 is exact in a double, so the comparison is too.
  const double r = std::nearbyint(value * 10000.0);
  if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0)) Raise(errOverflow);
  return {static_cast<int64_t>(r)};
}

double CDbl(Currency value) {
  return static_cast<double>(value.scaled) / 10000.0;
}
bool CBool(double value) {
  return value != 0;
}

double CDbl(std::string_view text) {
  double value = 0;
  switch (ParseNumber(text, value)) {
    case Parsed::kNumber: return value;
    case Parsed::kOverflow: Raise(errOverflow);
    case Parsed::kNotNumber: break;
  }
  Raise(errTypeMismatch);
}

void CDecCheck(std::string_view text) {
  // The pointer is used unchecked, so kDataTypes must keep its "Decimal" row. CDbl raises 13 for
  // bad text before the range matters.
  if (!DataTypeNamed("Decimal")->Fits(CDbl(text))) Raise(errOverflow);
}

uint8_t CByte(std::string_view text) {
  // Signs of "&H" forms are settled before the target type is known: "&HFFFF" is -1 by now and
  // overflows a Byte, though CInt takes it.
  return CByte(CDbl(text));
}

float CSng(std::string_view text) {
  return CSng(CDbl(text));
}

int16_t CInt(std::string_view text) {
  return CInt(CDbl(text));
}
int32_t CLng(std::string_view text) {
  return CLng(CDbl(text));
}
Currency CCur(std::string_view text) {
  return CCur(CDbl(text));
}

bool CBool(std::string_view text) {
  const std::string word = Trim(text);
  if (TextEquals(word, "True")) return true;
  if (TextEquals(word, "False")) return false;
  return CBool(CDbl(text));
}

bool IsNumeric(std::string_view text) {
  double value = 0;
  // Text too large for a Double counts as not numeric, just like text that is no number.
  return ParseNumber(text, value) == Parsed::kNumber;
}

double Val(std::string_view text) {
  size_t i = 0;
  auto skip = [&] {
    while (i < text.size() && (IsBlank(text[i]) || text[i] == '\n')) ++i;
  };
  // Skips blanks before testing, and on success leaves i on the matching character, so text[i++]
  // may follow directly. This is what makes "1 2 3" read as 123.
  auto at = [&](auto pred) {
    skip();
    return i < text.size() && pred(text[i]);
  };
  if (at([](char c) { return c == '&'; })) {
    ++i;
    int base = 0;
    if (at([](char c) { return UCaseChar(c) == 'H'; }))
      base = 16;
    else if (at([](char c) { return UCaseChar(c) == 'O'; }))
      base = 8;
    if (base == 0) return 0;
    ++i;
    uint64_t bits = 0;
    while (at([&](char c) { return DigitValue(c) < base; })) {
      bits = bits * static_cast<uint64_t>(base) + static_cast<uint64_t>(DigitValue(text[i++]));
      if (bits > 0xFFFFFFFF) Raise(errOverflow);
    }
    return FromBits(bits);
  }
  std::string number;
  if (at([](char c) { return c == '+' || c == '-'; })) number += text[i++];
  bool point = false;
  // A second point ends the number: "1.2.3" gives 1.2.
  while (at([&](char c) { return IsDigit(c) || (c == '.' && !point); })) {
    point = point || text[i] == '.';
    number += text[i++];
  }
  if (at([](char c) { return UCaseChar(c) == 'E' || UCaseChar(c) == 'D'; })) {
    // Collected apart and added only once a digit follows, so "12E+" still gives 12.
    std::string exponent = "E";
    ++i;
    if (at([](char c) { return c == '+' || c == '-'; })) exponent += text[i++];
    bool digits = false;
    while (at(IsDigit)) exponent += text[i++], digits = true;
    if (digits) number += exponent;
  }
  return FromDecimal(number);
}

std::string CStr(double value) {
  if (value == 0) return "0";  // no negative zero
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.15G", value);
  return buffer;
}

std::string CStr(int32_t value) {
  return std::to_string(value);
}

std::string CStr(Currency value) {
  const bool negative = value.scaled < 0;
  // Unsigned, so that the smallest Currency negates without overflow.
  const uint64_t magnitude =
      negative ? 0 - static_cast<uint64_t>(value.scaled) : static_cast<uint64_t>(value.scaled);
  std::string text = negative ? "-" : "";
  text += std::to_string(magnitude / 10000);
  // Adding 10000 keeps the leading zeros: a remainder of 5 becomes "10005", then "0005". For
  // scaled -15000 the parts are "-1" and "5000", trimmed to "-1.5".
  std::string fraction = std::to_string(10000 + magnitude % 10000).substr(1);
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  if (!fraction.empty()) text += "." + fraction;
  return text;
}

}  // namespace vb
