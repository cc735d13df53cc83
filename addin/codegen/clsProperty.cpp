#include "addin/codegen/clsProperty.h"

#include <algorithm>

#include "addin/codegen/clsProcedure.h"
#include "addin/codegen/prefix_table.h"
#include "addin/codegen/templates.h"
#include "addin/model/code_pane.h"
#include "addin/model/type_kinds.h"
#include "addin/services/modIniVarsQuillo.h"
#include "platform/vb/code_text.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace {

enum class PropertyKind { Value, Variant, Object };

// Basic types and Variant in any case; an enum or user-defined type only when the type list said so.
PropertyKind KindOf(const std::string& type, int32_t kindCode) {
  if (IsBasicTypeName(type)) return PropertyKind::Value;
  if (type.empty() || vb::TextEquals(type, "Variant")) return PropertyKind::Variant;
  if (kindCode == BuilderKind::Enum || kindCode == BuilderKind::UserDefinedType) return PropertyKind::Value;
  return PropertyKind::Object;
}

}  // namespace

std::string basGlobal::AsClause(const std::string& type) {
  return type.empty() ? "" : " As " + type;
}

void clsProperty::TakeEdit(const clsProperty& edit) {
  std::string id = std::move(ID), module = std::move(ModuleName);
  *this = edit;
  ID = std::move(id);
  ModuleName = std::move(module);
}

std::string clsProperty::PrivPropVarName(std::string& rstrPropType, std::string& rstrPropName) {
  std::string prefix;
  const bool carriesPrefix = basGlobal::WordHasTypePrefix(rstrPropName, rstrPropType, prefix, false);
  const std::string typePart = carriesPrefix ? "" : prefix.empty() ? "var" : prefix;
  return SettingText(Setting::PrefixModule) + typePart + Name;
}

std::string clsProperty::MemberNameRefusal(const std::vector<basGlobal::NameSource>& taken) {
  std::string type = datatype, name = Name;
  const std::string member = PrivPropVarName(type, name);
  if (vb::Len(member) > vb::kMaxNameLength) {
    const int32_t added = vb::Len(member) - vb::Len(Name);
    return "The property's member variable, " + vb::Left(member, added) + " and the name, would have " +
           std::to_string(vb::Len(member)) + " characters: VB takes names of " +
           std::to_string(vb::kMaxNameLength) +
           " characters at most (\"Identifier too long\"). Give the property a name of " +
           std::to_string(vb::kMaxNameLength - added) + " characters at most.";
  }
  // A property name the person kept after "Name is already used." is theirs to answer for.
  const auto holds = [&](const std::string& key) {
    return std::any_of(taken.begin(), taken.end(), [&](const auto& source) { return source && source(key); });
  };
  if (holds(Name) || !holds(member)) return {};
  return "The property's member variable, " + member + ", is a name the module already uses: VB refuses a " +
         "second declaration of it (\"Duplicate declaration in current scope\"). Give the property another " +
         "name.";
}

std::string clsProperty::ProcedureText(const std::string& declaration, const std::string& body) {
  std::string prefix = AccessibleType.empty() ? "" : AccessibleType + " ";
  // " Static " on both sides: two blanks after "Public", a leading blank without accessibility.
  if (IsStatic) prefix += " Static ";
  std::string text = prefix + declaration;
  if (IncludeHeader) text += basGlobal::HeaderTemplateGet(basGlobal::kProcedureHeader, Name, Description);
  if (ProcedureNameConstant)
    text += basGlobal::TabIndentGet() + "Const " + SettingText(Setting::ProcedureNameConstant) + " = \"" +
            Name + "\"" + vb::vbCrLf;
  text += body + vb::vbCrLf + "End Property" + vb::vbCrLf + vb::vbCrLf;
  if (IncludeErrorHandler || IncludeHourglass) CodeFragmentsAdd(text);
  return text;
}

void clsProperty::PropertyGetCodeCreate(std::string& text, const std::string& member) {
  text += ProcedureText("Property Get " + Name + "()" + basGlobal::AsClause(datatype) + vb::vbCrLf,
                        basGlobal::TabIndentGet() + Name + " = " + member);
}

void clsProperty::PropertyLetCodeCreate(std::string& text, const std::string& member) {
  text += ProcedureText("Property Let " + Name + "(rData" + basGlobal::AsClause(datatype) + ")" + vb::vbCrLf,
                        basGlobal::TabIndentGet() + member + " = rData");
}

std::string clsProperty::PropertyProceduresCodeCreate(bool vblnGet, bool vblnSet) {
  std::string text;
  vb::Handler h("clsProperty.PropertyProceduresCodeCreate");
  const bool done = h.Trap([&] {
    std::string type = datatype, name = Name;
    const std::string member = PrivPropVarName(type, name);
    const std::string indent = basGlobal::TabIndentGet();
    const std::string getDeclaration =
        "Property Get " + Name + "()" + basGlobal::AsClause(datatype) + vb::vbCrLf;
    const std::string setDeclaration =
        "Property Set " + Name + "(rData" + basGlobal::AsClause(datatype) + ")" + vb::vbCrLf;
    const std::string setBody = indent + "Set " + member + " = rData";
    switch (KindOf(datatype, DataType2)) {
      case PropertyKind::Value:
        if (vblnGet) PropertyGetCodeCreate(text, member);
        if (vblnSet) PropertyLetCodeCreate(text, member);
        break;
      case PropertyKind::Variant:
        if (vblnGet)
          text += ProcedureText(getDeclaration, indent + "If IsObject(" + member + ") Then" + vb::vbCrLf +
                                                    indent + indent + "Set " + Name + " = " + member +
                                                    vb::vbCrLf + indent + "Else" + vb::vbCrLf + indent +
                                                    indent + Name + " = " + member + vb::vbCrLf + indent +
                                                    "End if" + vb::vbCrLf);
        if (vblnSet) {
          PropertyLetCodeCreate(text, member);
          text += ProcedureText(setDeclaration, setBody);
        }
        break;
      case PropertyKind::Object:
        if (vblnGet) text += ProcedureText(getDeclaration, indent + "Set " + Name + " = " + member);
        if (vblnSet) text += ProcedureText(setDeclaration, setBody);
        break;
    }
  });
  return done ? text : std::string();
}

void clsProperty::CodeFragmentsAdd(std::string& text) {
  vb::Handler h("clsProperty.CodeFragmentsAdd");
  h.Trap([&] {
    clsProcedure procedure;
    procedure.Name = Name;
    procedure.ModuleName = ModuleName;
    procedure.ModuleNameConstant = ModuleNameConstant;
    procedure.ProcedureNameConstant = ProcedureNameConstant;
    procedure.ErrorHandler = ErrorHandler;
    procedure.ProcType = "Property";
    if (IncludeErrorHandler) procedure.AddErrorHandler(text);
    if (IncludeHourglass) procedure.AddHourglass(text);
  });
}
