#pragma once
// Whether a text reads as an expression VB could take as a constant's value, and what it comes to:
// literals, names, operators and parentheses in the order and with the precedence of VB's grammar,
// worked out as VB works out a constant when it compiles. What each name stands for is for the
// caller to say.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/vb/data_types.h"

namespace vb {

// What a constant expression comes to, as far as its literals and the constants it names tell.
struct ConstantValue {
  enum class Kind { Any, Number, Text, Date, Boolean };
  Kind kind = Kind::Any;            // Any: a Variant, or a constant of a kind nobody said
  std::optional<double> number;     // a Number's or a Boolean's (-1, 0), when known
  std::optional<std::string> text;  // a Text's, when known
  // The type VB works a Number out in, when known: Integer for 200, Long for 200& or 40000, a
  // constant's declared type. Arithmetic of whole numbers is worked out in the wider of its operands'
  // types, and overflows there: 200 * 200 overflows an Integer, whatever it is assigned to.
  const DataType* type = nullptr;
};

// What a name of the expression stands for; nullopt when it is no constant. Of a qualified name
// (OrderState.osNew, VBA.vbCrLf) the last part is asked.
using ConstantLookup = std::function<std::optional<ConstantValue>(std::string_view name)>;

struct ConstantReading {
  // Why VB refuses the text, by the message it gives: Syntax when the text is no expression at all,
  // Call when it calls a function (which VB never works out when it compiles), NotConstant for a name
  // of no constant ("Constant expression required"), then "Overflow", "Type mismatch" and "Division by
  // zero" in what it works out. The grammar's refusals win over the others, then the first met.
  enum class Refusal { None, Syntax, Call, NotConstant, Overflow, TypeMismatch, DivisionByZero };
  Refusal refusal = Refusal::None;
  // The function called, the name that is no constant, the literal that overflows, or the type a part
  // of it overflows as VB works it out ("Integer" for 200 * 200).
  std::string what;
  ConstantValue value;    // what it comes to, without a refusal
  bool compound = false;  // an operator was read: more than one literal or name
};

// Numbers (with &H and &O forms and a type character), strings in quotes, dates in "#"s (a date VB
// reads), True and False, names, the unary -, + and Not, the binary arithmetic, comparison,
// concatenation and logical operators but Is, and balanced parentheses. Without a lookup every name
// is a constant of no known kind.
ConstantReading ReadConstantExpression(std::string_view text, const ConstantLookup& lookup);

// Why VB refuses the value for a constant, a default or a bound of the type (a basic type's name, any
// case; any other type takes every value): "Overflow", "Type mismatch", or "" when it takes it.
std::string ConstantTypeRefusal(const ConstantValue& value, std::string_view type);

// Whether the text reads by the grammar, calls no function and so could be a constant's value: the
// reading above, each name handed to `name` as it is met; `call` receives the name of the first
// function called. A call is read whole.
bool ReadsAsConstantExpression(std::string_view text,
                               const std::function<void(std::string_view)>& name = nullptr,
                               std::string* call = nullptr);

// What VB refuses in the bounds of a fixed-size array ("1 To 10, 5"): each bound a constant
// expression of a whole number of the Long range, a lower bound not above its upper (a bound alone
// is the upper, and no negative one). `message` is VB's own ("Range has no values", "Constant
// expression required", "Overflow", "Type mismatch", "Syntax error"); `part` the dimension refused.
struct BoundsRefusal {
  std::string message;
  std::string part;
};
std::optional<BoundsRefusal> ArrayBoundsRefusal(std::string_view dimensions, const ConstantLookup& lookup);

// The length of a fixed-length string (String * n): a constant expression of 1 to kMaxFixedLength
// ("Invalid length for fixed-length string").
inline constexpr int kMaxFixedLength = 65526;
std::optional<BoundsRefusal> FixedLengthRefusal(std::string_view length, const ConstantLookup& lookup);

}  // namespace vb
