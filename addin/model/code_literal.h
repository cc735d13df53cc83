#pragma once
// Values the user typed, or a library's default values, written as VB literals.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "addin/model/project_model.h"
#include "platform/vb/code_expression.h"
#include "platform/vb/variant.h"

namespace basGlobal {

// A number stays as it is; a date of type "Date" gets "#"s and a text of type "String" quotes
// (unless it already has them); any other empty value becomes "0".
std::string LiteralFormat(const std::string& value, const std::string& type_name);

// The value as code, by its variant type (0: the value's own type, written back): a date literal, a
// string literal unless the text names a string constant or is an expression of constants (APP_TITLE &
// "x", kept as typed), True or False, or the value's text.
// Either constant collection may be nullptr.
std::string ValueToCodeLiteral(vb::Variant& value, int32_t& var_type, const ConstantCollection* module_consts,
                               const ConstantCollection* proc_consts);

// Whether the value converts to the type (byte, currency, date, decimal, double, integer, long, single,
// string; boolean as a whole number), any case; True for any other type name. Never raises.
bool VarTypeFromName(const std::string& value, const std::string& type_name);

// Why VB would not take the text as the value of a constant, or of an Optional argument's default, of
// the type (any case; "" for none): "" when it would. The one value reader (vb::ReadConstantExpression)
// reads it with what each name stands for (constants; nullopt for a name of no constant): it must read
// as a constant expression that calls no function, and what it comes to fit the type (range, kind). A
// date reads as one in #s or not, a Boolean takes True or False; a lone text in quotes is no number,
// truth value or date. A String, or no type, takes any text, which becomes its literal. With enumType
// the type is an Enum, whose values are Long's.
std::string ValueRefusal(const std::string& text, const std::string& type_name,
                         const vb::ConstantLookup& constants, bool enumType = false);

}  // namespace basGlobal
