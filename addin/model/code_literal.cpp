#include "addin/model/code_literal.h"

#include <string_view>

#include "platform/vb/convert.h"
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
        if (!value.Get<vb::Date>() && !vb::IsDate(text)) return;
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
            IsStringConstant(proc_consts, text)) {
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
             vb::CDate(value);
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

}  // namespace basGlobal
