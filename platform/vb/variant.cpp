/*
 * Tells which type a Variant holds, converts it as VB's conversion functions do, and compares two
 * of them. TextOf and NumberOf do the reading: they refuse Null and objects, then try the
 * alternatives in turn, and most conversions go through one of them. Equality picks by the two
 * types whether to compare text, Currency or numbers.
 */
#include "platform/vb/variant.h"

#include <array>

namespace vb {

VbVarType Variant::Type() const {
  // In the order of the alternatives of value_.
  static constexpr std::array<VbVarType, 10> kTypes = {vbEmpty,    vbNull, vbInteger, vbLong,   vbDouble,
                                                       vbCurrency, vbDate, vbString,  vbObject, vbBoolean};
  return kTypes[value_.index()];
}

int32_t VarType(const Variant& value) {
  return value.Type();
}
bool IsEmpty(const Variant& value) {
  return value.Type() == vbEmpty;
}
bool IsNull(const Variant& value) {
  return value.Type() == vbNull;
}
bool IsObject(const Variant& value) {
  return value.Type() == vbObject;
}

namespace {

// Empty passes, and its readers then fall through to their last line: "" as text, 0 as a number.
void RaiseIfNotValue(const Variant& value) {
  if (value.Type() == vbNull) Raise(errInvalidUseOfNull);
  if (value.Type() == vbObject) Raise(errTypeMismatch);
}

bool IsNumber(VbVarType type) {
  return type == vbInteger || type == vbLong || type == vbDouble || type == vbCurrency || type == vbDate ||
         type == vbBoolean;
}

std::string TextOf(const Variant& value) {
  RaiseIfNotValue(value);
  if (const auto* v = value.Get<int16_t>()) return CStr(int32_t{*v});
  if (const auto* v = value.Get<int32_t>()) return CStr(*v);
  if (const auto* v = value.Get<double>()) return CStr(*v);
  if (const auto* v = value.Get<Currency>()) return CStr(*v);
  if (const auto* v = value.Get<Date>()) return CStr(*v);
  if (const auto* v = value.Get<std::string>()) return *v;
  if (const auto* v = value.Get<bool>()) return CStr(*v);
  return {};
}

double NumberOf(const Variant& value) {
  RaiseIfNotValue(value);
  if (const auto* v = value.Get<int16_t>()) return *v;
  if (const auto* v = value.Get<int32_t>()) return *v;
  if (const auto* v = value.Get<double>()) return *v;
  if (const auto* v = value.Get<Currency>()) return CDbl(*v);
  if (const auto* v = value.Get<Date>()) return v->serial;
  if (const auto* v = value.Get<std::string>()) return CDbl(*v);
  // VB's True is -1, so a Variant holding True equals the number -1, not 1.
  if (const auto* v = value.Get<bool>()) return *v ? -1 : 0;
  return 0;
}

const std::string* TextIn(const Variant& value) {
  return value.Get<std::string>();
}

}  // namespace

// Takes an argument only if its type is Variant itself; without the constraint, values merely
// convertible to Variant could land here.
template <std::same_as<Variant> V>
std::string CStr(const V& value) {
  return TextOf(value);
}

template <std::same_as<Variant> V>
double CDbl(const V& value) {
  return NumberOf(value);
}

template <std::same_as<Variant> V>
int16_t CInt(const V& value) {
  return CInt(NumberOf(value));
}

template <std::same_as<Variant> V>
int32_t CLng(const V& value) {
  return CLng(NumberOf(value));
}

template <std::same_as<Variant> V>
bool CBool(const V& value) {
  const std::string* text = TextIn(value);
  // Text goes straight to the text overload, not through NumberOf, which would have to read it as
  // a number first.
  return text ? CBool(*text) : CBool(NumberOf(value));
}

template <std::same_as<Variant> V>
Date CDate(const V& value) {
  const std::string* text = TextIn(value);
  return text ? CDate(*text) : CDate(NumberOf(value));
}

// The template bodies stand in this source file, so these instantiations are what callers
// elsewhere link to.
template std::string CStr(const Variant&);
template double CDbl(const Variant&);
template int16_t CInt(const Variant&);
template int32_t CLng(const Variant&);
template bool CBool(const Variant&);
template Date CDate(const Variant&);

bool operator==(const Variant& a, const Variant& b) {
  const VbVarType ta = a.Type(), tb = b.Type();
  // Tested before objects: Null equals nothing, itself included, and Null against an object gives
  // false without raising.
  if (ta == vbNull || tb == vbNull) return false;
  if (ta == vbObject || tb == vbObject) Raise(errNoSuchMember);  // no default member to compare
  if (ta == vbString || tb == vbString) {
    // Text and a number are never converted to each other: "1" against 1 is false. Empty counts as
    // "", so it equals an empty string.
    if (ta != tb && ta != vbEmpty && tb != vbEmpty) return false;
    return TextOf(a) == TextOf(b);
  }
  // Compared as Currency, without the rounding a detour through Double could bring.
  if (ta == vbCurrency && tb == vbCurrency) return *a.Get<Currency>() == *b.Get<Currency>();
  // Empty reads as 0 here, so it equals 0 and False.
  if (IsNumber(ta) || IsNumber(tb)) return NumberOf(a) == NumberOf(b);
  return true;  // both Empty
}

}  // namespace vb
