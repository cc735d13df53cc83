#pragma once
// Values the user typed, or a library's default values, written as VB literals.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "addin/model/project_model.h"
#include "platform/vb/variant.h"

namespace basGlobal {

// A number stays as it is; a date of type "Date" gets "#"s and a text of type "String" quotes
// (unless it already has them); any other empty value becomes "0".
std::string LiteralFormat(const std::string& value, const std::string& type_name);

// The value as code, by its variant type (0: the value's own type, written back): a date literal, a
// string literal unless the text names a string constant, True or False, or the value's text.
// Either constant collection may be nullptr.
std::string ValueToCodeLiteral(vb::Variant& value, int32_t& var_type, const ConstantCollection* module_consts,
                               const ConstantCollection* proc_consts);

// Whether the value converts to the type (byte, currency, date, decimal, double, integer, long, single,
// string; boolean as a whole number), any case; True for any other type name. Never raises.
bool VarTypeFromName(const std::string& value, const std::string& type_name);

// Why VB would not take the text as the value of a constant, or of an Optional argument's default, of
// the type (any case; "" for none): "" when it would. A number must fit the type, a date read as one
// (in #s or not), a Boolean be True, False or a number, a Variant any of them or a text in quotes;
// for any type a constant expression does, when each name in it is a constant (isConstant) and it
// calls no function. A String, or no type, takes any text, which becomes its literal.
std::string ValueRefusal(const std::string& text, const std::string& type_name,
                         const std::function<bool(std::string_view)>& isConstant);

}  // namespace basGlobal
