#include "addin/model/code_literal.h"

#include <optional>
#include <string_view>

#include "platform/vb/code_expression.h"
#include "platform/vb/convert.h"
#include "platform/vb/data_types.h"
#include "platform/vb/date.h"
#include "platform/vb/error.h"
#include "platform/vb/format.h"
#include "platform/vb/text.h"

namespace basGlobal {

namespace {

// The run time's string constants, written as code by their names.
constexpr std::string_view kStringConstants[] = {"vbNullString", "vbBack",       "vbCr",      "vbCrLf",
                                                 "vbFormFeed",   "vbLf",         "vbNewLine", "vbNullChar",
                                                 "vbTab",        "vbVerticalTab"};

bool IsStringConstant(const ConstantCollection* constants, const std::string& name) {
  if (!constants) return false;
  const auto* found = constants->Find(name);
  return found && (*found)->Type_() == "String";
}

bool StartsAndEndsWith(const std::string& text, char c) {
  return text.size() >= 2 && text.front() == c && text.back() == c;
}

std::string Enclosed(char mark, std::string_view text) {
  std::string enclosed(1, mark);
  enclosed += text;
  enclosed += mark;
  return enclosed;
}

// A date literal as VB writes it: a date between two "#"s.
bool DateInHashes(const std::string& text) {
  const std::string trimmed = vb::Trim(text);
  return StartsAndEndsWith(trimmed, '#') && vb::IsDate(trimmed.substr(1, trimmed.size() - 2));
}

// An expression of constants and literals with an operator in it (APP_TITLE & "x"), every name a
// constant of the project, the module or the procedure, or of the run time: VB works it out.
bool IsConstantExpression(const std::string& text, const ConstantCollection* module_consts,
                          const ConstantCollection* proc_consts) {
  const auto known = [&](std::string_view name) -> std::optional<vb::ConstantValue> {
    const std::string key(name);
    const ConstantCollection* const lists[] = {ProjectConstants.get(), module_consts, proc_consts};
    for (const ConstantCollection* constants : lists)
      if (constants && constants->Find(key)) return vb::ConstantValue{};
    for (std::string_view constant : kStringConstants)
      if (vb::TextEquals(constant, name)) return vb::ConstantValue{};
    return std::nullopt;
  };
  const vb::ConstantReading reading = vb::ReadConstantExpression(text, known);
  return reading.refusal == vb::ConstantReading::Refusal::None && reading.compound &&
         reading.value.kind != vb::ConstantValue::Kind::Number;
}

}  // namespace

std::string LiteralFormat(const std::string& value, const std::string& type_name) {
  if (vb::IsNumeric(value)) return value;
  if (type_name == "Date" && vb::IsDate(value))
    return StartsAndEndsWith(value, '#') ? value : Enclosed('#', value);
  if (type_name == "String") {
    if (StartsAndEndsWith(value, '"')) return value;
    // A quote inside the text is doubled, or the literal would end there.
    return Enclosed('"', vb::Replace(value, "\"", "\"\""));
  }
  return value.empty() ? "0" : value;
}

std::string ValueToCodeLiteral(vb::Variant& value, int32_t& var_type, const ConstantCollection* module_consts,
                               const ConstantCollection* proc_consts) {
  std::string literal;
  vb::Handler h("basGlobal.ValueToCodeLiteral");
  h.Trap([&] {
    if (var_type == 0) var_type = vb::VarType(value);
    switch (var_type) {
      case vb::vbDate: {
        const std::string text = vb::CStr(value);
        // VB's own form, #1/31/2020#, is written as typed.
        if (!value.Get<vb::Date>() && (DateInHashes(text) || !vb::IsDate(text))) {
          if (DateInHashes(text)) literal = vb::Trim(text);
          return;
        }
        if (text.find(':') != std::string::npos) {
          literal = LiteralFormat(text, "Date");
        } else {
          literal = LiteralFormat(vb::Format(vb::Variant(vb::CDate(value)), "mm\\/dd\\/yyyy"), "Date");
        }
        return;
      }
      case vb::vbString: {
        const std::string text = vb::CStr(value);
        for (std::string_view name : kStringConstants)
          if (vb::TextEquals(name, text)) {
            literal = text;
            return;
          }
        if (IsStringConstant(ProjectConstants.get(), text) || IsStringConstant(module_consts, text) ||
            IsStringConstant(proc_consts, text) || IsConstantExpression(text, module_consts, proc_consts)) {
          literal = text;
          return;
        }
        literal = LiteralFormat(text, "String");
        return;
      }
      case vb::vbBoolean: {
        bool truth;
        if (const bool* b = value.Get<bool>()) {
          truth = *b;
        } else {
          // The words True and False read as themselves, any other text by its leading number.
          const std::string text = vb::Trim(vb::CStr(value));
          // An expression (a comparison, a constant, Not x) is written as typed: VB works it out.
          if (!vb::TextEquals(text, "True") && !vb::TextEquals(text, "False") && !vb::IsNumeric(text) &&
              vb::ReadsAsConstantExpression(text)) {
            literal = text;
            return;
          }
          truth = vb::TextEquals(text, "True") || (!vb::TextEquals(text, "False") && vb::Val(text) != 0);
        }
        literal = truth ? "True" : "False";
        return;
      }
      default: literal = vb::CStr(value);
    }
  });
  return literal;
}

bool VarTypeFromName(const std::string& value, const std::string& type_name) {
  const std::string type = vb::LCase(type_name);
  return vb::TryCall([&] {
           if (type == "byte") {
             vb::CByte(value);
           } else if (type == "currency") {
             vb::CCur(value);
           } else if (type == "date") {
             if (!DateInHashes(value)) vb::CDate(value);
           } else if (type == "decimal") {
             vb::CDecCheck(value);
           } else if (type == "double") {
             vb::CDbl(value);
           } else if (type == "integer") {
             vb::CInt(value);
           } else if (type == "long" || type == "boolean") {
             vb::CLng(value);
           } else if (type == "single") {
             vb::CSng(value);
           }
         })
      .first;
}

std::string ValueRefusal(const std::string& text, const std::string& type_name,
                         const vb::ConstantLookup& constants, bool enumType) {
  const std::string value = vb::Trim(text);
  // An Enum's values are Long's.
  const std::string typed = vb::Trim(type_name) + (enumType ? ", an Enum of Long values" : "");
  const std::string_view held = enumType ? std::string_view("Long") : std::string_view(typed);
  const vb::DataType* data = vb::DataTypeNamed(held);
  // A Variant's value is written as typed: code, as for the other types but String.
  const bool variant = vb::TextEquals(held, "Variant");
  if (value.empty() || (!variant && (!data || data->kind == vb::DataType::Kind::Text))) return {};
  const bool boolean = data && data->kind == vb::DataType::Kind::Truth;
  const bool date = data && data->kind == vb::DataType::Kind::Date;
  // A date as VB's own literal or as typed: 1/31/2020 is written as #1/31/2020#, no division.
  if (date && (DateInHashes(value) || vb::IsDate(value))) return {};
  const vb::ConstantReading reading =
      vb::ReadConstantExpression(value, [&](std::string_view name) -> std::optional<vb::ConstantValue> {
        // Empty and Null are literals only a Variant holds.
        if (variant && (vb::TextEquals(name, "Empty") || vb::TextEquals(name, "Null")))
          return vb::ConstantValue{};
        return constants ? constants(name) : std::nullopt;
      });
  const std::string wanted = boolean   ? "True, False, a number"
                             : date    ? "a date such as #1/31/2020#"
                             : variant ? "a number, a text in quotes, a date such as #1/31/2020#"
                                       : "a number";
  const std::string give = "give " + wanted + ", or a constant expression of the module's constants.";
  const std::string noValue = value + " is no value of the type " + typed + ": " + give;
  const std::string overflow = value + " does not fit the type " + typed + ": VB refuses it (\"Overflow\").";
  const std::string mismatch = value + " is no value of the type " + typed +
                               ": VB refuses it (\"Type mismatch\"). " + vb::UCase(vb::Left(give, 1)) +
                               vb::Mid(give, 2);
  using Refusal = vb::ConstantReading::Refusal;
  switch (reading.refusal) {
    case Refusal::Call:
      return value + " calls " + reading.what +
             ": VB calls no function in a constant expression (\"Constant expression required\"). Give the "
             "value itself, or a constant expression of the module's constants.";
    case Refusal::Syntax: return noValue;
    case Refusal::NotConstant:
      return reading.what +
             " is no constant the module knows: VB asks for a constant expression of the type " + typed +
             " (\"Constant expression required\").";
    case Refusal::Overflow:
      // Whole numbers are worked out in their own types, whatever the constant's: 200 * 200 is an Integer.
      if (vb::DataTypeNamed(reading.what))
        return value + " overflows the type " + reading.what +
               ", which VB works it out in from its numbers: VB refuses it (\"Overflow\"). Give one of them "
               "a wider type (200& is a Long, 200# a Double).";
      return overflow;
    case Refusal::TypeMismatch: return mismatch;
    case Refusal::DivisionByZero: return value + " divides by zero: VB refuses it (\"Division by zero\").";
    case Refusal::None: break;
  }
  // A text in quotes alone is no number, no truth value and no date; a Variant takes it.
  if (!variant && !reading.compound && StartsAndEndsWith(value, '"')) return noValue;
  const std::string refusal = vb::ConstantTypeRefusal(reading.value, held);
  if (refusal == "Overflow") return overflow;
  if (!refusal.empty()) return mismatch;
  return {};
}

}  // namespace basGlobal
