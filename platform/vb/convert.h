#pragma once
// VB's conversion functions: rounding halves to even, overflow raises 6, text that is no number 13.
// Numbers are read and printed as in the US English locale.
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace vb {

// VB's Currency: a whole number of ten-thousandths.
struct Currency {
  int64_t scaled = 0;
  friend bool operator==(Currency, Currency) = default;
};

uint8_t CByte(double value);
int16_t CInt(double value);
int32_t CLng(double value);
float CSng(double value);
Currency CCur(double value);
double CDbl(Currency value);
bool CBool(double value);

// From text: blanks around the number, a sign, "," between digit groups, a decimal point, an exponent
// ("E" or "D"), or the "&H" / "&O" forms.
uint8_t CByte(std::string_view text);
int16_t CInt(std::string_view text);
int32_t CLng(std::string_view text);
float CSng(std::string_view text);
double CDbl(std::string_view text);
Currency CCur(std::string_view text);
// "True" and "False" in any case, or a number (not 0 is True).
bool CBool(std::string_view text);

// CDec without a Decimal to hold: raises 13 for text that is no number and 6 for a number beyond the
// range a Decimal holds (vb::kDataTypes).
void CDecCheck(std::string_view text);

// True when the text converts to a number.
bool IsNumeric(std::string_view text);

// VB's Val: the number at the start of the text, 0 when there is none. Blanks, tabs and line feeds
// are skipped anywhere; "," ends the number; "&H" / "&O" give hexadecimal and octal.
double Val(std::string_view text);

// Numbers as VB prints them: at most 15 significant digits, exponent form from 1E+15 and below 1E-04.
std::string CStr(double value);
std::string CStr(int32_t value);
std::string CStr(Currency value);
// Constrained so that a literal text or a pointer never quietly becomes a Boolean.
template <std::same_as<bool> B>
std::string CStr(B value) {
  return value ? "True" : "False";
}

}  // namespace vb
