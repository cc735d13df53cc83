#pragma once
// VB's string functions over Windows-1252 text: one byte per character, positions from 1.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vb {

enum Compare : int32_t { vbBinaryCompare = 0, vbTextCompare = 1 };

inline const std::string vbCr = "\r";
inline const std::string vbLf = "\n";
inline const std::string vbCrLf = "\r\n";
inline const std::string vbNewLine = "\r\n";
inline const std::string vbTab = "\t";
inline const std::string vbNullChar = std::string(1, '\0');
inline const std::string vbBack = "\b";
inline const std::string vbFormFeed = "\f";
inline const std::string vbVerticalTab = "\v";

int32_t Len(std::string_view s);

// Mid(s, start [, length]): start below 1 or a negative length raises 5.
std::string Mid(std::string_view s, int32_t start);
std::string Mid(std::string_view s, int32_t start, int32_t length);
// The Mid statement: overwrites characters in place, never changing the length of target.
void MidAssign(std::string& target, int32_t start, std::string_view replacement);
void MidAssign(std::string& target, int32_t start, int32_t length, std::string_view replacement);
std::string Left(std::string_view s, int32_t length);
std::string Right(std::string_view s, int32_t length);

// InStr([start,] s1, s2 [, compare]): 0 when not found; an empty s2 gives start (0 past the end).
int32_t InStr(std::string_view s1, std::string_view s2, Compare compare = vbBinaryCompare);
int32_t InStr(int32_t start, std::string_view s1, std::string_view s2, Compare compare = vbBinaryCompare);
// InStrRev(s1, s2 [, start [, compare]]): start -1 searches from the end.
int32_t InStrRev(std::string_view s1, std::string_view s2, int32_t start = -1,
                 Compare compare = vbBinaryCompare);

// Replace(expression, find, replace [, start [, count [, compare]]]): the result begins at start.
std::string Replace(std::string_view expression, std::string_view find, std::string_view replacement,
                    int32_t start = 1, int32_t count = -1, Compare compare = vbBinaryCompare);

// Split: an empty expression gives no items; an empty delimiter gives the whole expression.
std::vector<std::string> Split(std::string_view expression, std::string_view delimiter = " ",
                               int32_t limit = -1, Compare compare = vbBinaryCompare);
std::string Join(const std::vector<std::string>& items, std::string_view delimiter = " ");

// Blanks only: tabs and line breaks stay.
std::string Trim(std::string_view s);
std::string LTrim(std::string_view s);
std::string RTrim(std::string_view s);

// Windows-1252 case mapping, accented letters included; inline, as every text compare runs on them.
extern const std::array<char, 256> kLowerCaseTable;
extern const std::array<char, 256> kUpperCaseTable;
inline char LCaseChar(char c) {
  return kLowerCaseTable[static_cast<unsigned char>(c)];
}
inline char UCaseChar(char c) {
  return kUpperCaseTable[static_cast<unsigned char>(c)];
}
std::string LCase(std::string_view s);
std::string UCase(std::string_view s);

// -1, 0 or 1; text compare orders the case-folded bytes.
int32_t StrComp(std::string_view a, std::string_view b, Compare compare = vbBinaryCompare);
bool TextEquals(std::string_view a, std::string_view b);
// Agrees with TextEquals: texts equal without case hash alike, so a table can look a key up as given.
size_t TextHash(std::string_view s) noexcept;
// The two as a hash table's hash and key-equal, for tables keyed by text without case.
struct TextHasher {
  size_t operator()(std::string_view s) const noexcept { return TextHash(s); }
};
struct TextKeyEqual {
  bool operator()(std::string_view a, std::string_view b) const noexcept { return TextEquals(a, b); }
};

std::string Space(int32_t count);
std::string String(int32_t count, char c);
std::string String(int32_t count, std::string_view s);  // repeats the first character
std::string Chr(int32_t code);                          // 0..255, else 5
int32_t Asc(std::string_view s);                        // code of the first character; "" raises 5
std::string StrReverse(std::string_view s);

// The character classes of IsCharAlphaA and IsCharAlphaNumericA in Windows-1252.
bool IsCharAlpha(char c);
bool IsCharAlphaNumeric(char c);

// Conversion at the edges: Windows-1252 bytes to UTF-8 and back (unmappable characters become "?").
std::string ToUtf8(std::string_view ansi);
std::string FromUtf8(std::string_view utf8);
// The same for UTF-16, as Windows' wide strings hold text.
std::u16string ToUtf16(std::string_view ansi);
std::string FromUtf16(std::u16string_view utf16);

}  // namespace vb
