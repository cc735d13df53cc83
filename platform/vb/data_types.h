#pragma once
// VB's data types that hold a value: name, type-declaration character, VarType's number, how a value
// is held and the range it must fit. Written once here; the reader of constant expressions, the
// readers of declarations and every builder ask this table.
#include <cstdint>
#include <limits>
#include <string_view>

namespace vb {

struct DataType {
  // How a value is held: a whole number (rounded, halves to even, before it must fit), a number with a
  // fraction, a truth value (any number, 0 being False), a day number, a text.
  enum class Kind { Whole, Fraction, Truth, Date, Text };
  std::string_view name;
  char character;  // the type-declaration character, '\0' for none
  int32_t varType;
  Kind kind;
  bool declarable;  // VB takes it after As; a Decimal is only ever held in a Variant
  double lowest, highest;

  constexpr bool Numeric() const { return kind == Kind::Whole || kind == Kind::Fraction; }
  // Whether a number fits the range; a truth value and a text take any number.
  bool Fits(double number) const;
};

// In the order a type list shows them.
inline constexpr DataType kDataTypes[] = {
    {"Byte", '\0', 17, DataType::Kind::Whole, true, 0, 255},
    {"Boolean", '\0', 11, DataType::Kind::Truth, true, 0, 0},
    {"Integer", '%', 2, DataType::Kind::Whole, true, -32768, 32767},
    {"Long", '&', 3, DataType::Kind::Whole, true, -2147483648.0, 2147483647.0},
    {"Single", '!', 4, DataType::Kind::Fraction, true, -std::numeric_limits<float>::max(),
     std::numeric_limits<float>::max()},
    {"Double", '#', 5, DataType::Kind::Fraction, true, -std::numeric_limits<double>::max(),
     std::numeric_limits<double>::max()},
    {"Currency", '@', 6, DataType::Kind::Fraction, true, -922337203685477.5808, 922337203685477.5807},
    // 2^96 - 1 either way.
    {"Decimal", '\0', 14, DataType::Kind::Fraction, false, -79228162514264337593543950335.0,
     79228162514264337593543950335.0},
    // 1 January 100 to 31 December 9999, its last moment.
    {"Date", '\0', 7, DataType::Kind::Date, true, -657434, 2958465.99999},
    {"String", '$', 8, DataType::Kind::Text, true, 0, 0},
};

// The type of the name, any case ("long" is Long); nullptr for any other name.
const DataType* DataTypeNamed(std::string_view name);
// The type a type-declaration character declares; nullptr for any other character. Asked of every
// declarator's last character.
constexpr const DataType* DataTypeOf(char character) {
  if (character == '\0') return nullptr;
  for (const DataType& type : kDataTypes)
    if (type.character == character) return &type;
  return nullptr;
}

}  // namespace vb
