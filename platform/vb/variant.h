#pragma once
// VB's Variant, for the kinds of value the add-in passes in one.
#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <variant>

#include "platform/vb/convert.h"
#include "platform/vb/date.h"
#include "platform/vb/error.h"

namespace vb {

// VarType's numbers.
enum VbVarType : int32_t {
  vbEmpty = 0,
  vbNull = 1,
  vbInteger = 2,
  vbLong = 3,
  vbDouble = 5,
  vbCurrency = 6,
  vbDate = 7,
  vbString = 8,
  vbObject = 9,
  vbBoolean = 11,
};

class Variant {
 public:
  Variant() = default;  // Empty
  Variant(int16_t value) : value_(std::in_place_type<int16_t>, value) {}
  Variant(int32_t value) : value_(std::in_place_type<int32_t>, value) {}
  Variant(double value) : value_(std::in_place_type<double>, value) {}
  Variant(Currency value) : value_(value) {}
  Variant(Date value) : value_(value) {}
  Variant(std::string value) : value_(std::move(value)) {}
  Variant(const char* value) : value_(std::in_place_type<std::string>, value) {}
  // Constrained so that a pointer never quietly becomes a Boolean.
  template <std::same_as<bool> B>
  Variant(B value) : value_(std::in_place_type<bool>, value) {}
  // An object reference; nullptr is Nothing, still of type Object.
  template <class T>
  Variant(std::shared_ptr<T> object) : value_(Object{std::move(object), &typeid(T)}) {}
  Variant(std::nullptr_t) : value_(Object{}) {}

  static Variant Null() {
    Variant v;
    v.value_ = NullValue{};
    return v;
  }

  VbVarType Type() const;

  // The object held, nullptr for Nothing; 13 when the Variant holds no object or one of another class.
  template <class T>
  std::shared_ptr<T> As() const {
    const auto* object = std::get_if<Object>(&value_);
    if (!object || (object->pointer && *object->type != typeid(T))) Raise(errTypeMismatch);
    return std::static_pointer_cast<T>(object->pointer);
  }

  // The value held when it is a T (int16_t, int32_t, double, Currency, Date, std::string, bool), else
  // nullptr.
  template <class T>
  const T* Get() const {
    return std::get_if<T>(&value_);
  }

 private:
  struct NullValue {};
  struct Object {
    std::shared_ptr<void> pointer;
    const std::type_info* type = &typeid(void);
  };
  std::variant<std::monostate, NullValue, int16_t, int32_t, double, Currency, Date, std::string, Object, bool>
      value_;
};

int32_t VarType(const Variant& value);
bool IsEmpty(const Variant& value);
bool IsNull(const Variant& value);
bool IsObject(const Variant& value);

// Conversions as VB makes them: Empty is 0 or "", Null raises 94, an object 13, True is -1, a text
// is read by the text conversions. Templates only so that a std::string argument goes to the text
// conversions instead of being ambiguous between them and a Variant.
template <std::same_as<Variant> V>
std::string CStr(const V& value);
template <std::same_as<Variant> V>
double CDbl(const V& value);
template <std::same_as<Variant> V>
int16_t CInt(const V& value);
template <std::same_as<Variant> V>
int32_t CLng(const V& value);
template <std::same_as<Variant> V>
bool CBool(const V& value);
template <std::same_as<Variant> V>
Date CDate(const V& value);

// VB's "=": numbers (Booleans and dates among them) compare by value, texts exactly, Empty as 0 or "";
// a number never equals a text; Null equals nothing, not even Null; objects raise 438.
bool operator==(const Variant& a, const Variant& b);

}  // namespace vb
