/*
 * Finds a row of the constant type table by name and tells whether a number fits the range that
 * row gives.
 */
#include "platform/vb/data_types.h"

#include <cmath>

#include "platform/vb/text.h"

namespace vb {

bool DataType::Fits(double number) const {
  switch (kind) {
    case Kind::Whole: {
      // Rounded first, so 32767.4 fits an Integer and 32767.5 does not.
      const double whole = std::nearbyint(number);
      return whole >= lowest && whole <= highest;
    }
    case Kind::Fraction:
    case Kind::Date: return number >= lowest && number <= highest;
    case Kind::Truth:
    case Kind::Text: return true;
  }
  return true;
}

const DataType* DataTypeNamed(std::string_view name) {
  for (const DataType& type : kDataTypes)
    if (TextEquals(type.name, name)) return &type;
  return nullptr;
}

}  // namespace vb
