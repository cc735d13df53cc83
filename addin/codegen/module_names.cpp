#include "addin/codegen/module_names.h"

#include <cmath>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "addin/model/clsConstant.h"
#include "addin/model/clsEnum.h"
#include "addin/model/module_declarations.h"
#include "platform/ide/code_module.h"
#include "platform/ide/component.h"
#include "platform/ide/control_classes.h"
#include "platform/ide/designer.h"
#include "platform/vb/code_text.h"
#include "platform/vb/convert.h"
#include "platform/vb/data_types.h"
#include "platform/vb/date.h"
#include "platform/vb/text.h"

namespace basGlobal {

namespace {

using Names = std::unordered_set<std::string>;
using Kind = ModuleDeclaration::Kind;

void Add(Names& names, std::string_view name) {
  if (!name.empty()) names.insert(vb::LCase(std::string(name)));
}

// What the declaration section declares at module level by name: variables, constants, the members
// of its Enums, Declare statements and Events. A Type's members are its own.
Names DeclaredNames(const std::shared_ptr<ide::CodeModule>& module) {
  Names names;
  for (const ModuleDeclaration& item : ModuleDeclarations(module))
    if (item.kind != Kind::Enum && item.kind != Kind::Type && item.kind != Kind::TypeMember)
      Add(names, item.name);
  return names;
}

}  // namespace

NameSource ModuleMemberNames(const std::shared_ptr<ide::VBComponent>& component) {
  if (!component) return {};
  const auto module = component->CodeModule();
  auto declared = std::make_shared<const Names>(module ? DeclaredNames(module) : Names());
  return [component, declared, procedures = ProcedureNames(module)](std::string_view name) {
    if (declared->contains(vb::LCase(std::string(name))) || procedures(name)) return true;
    if (ide::IsDesignerMember(component->Type(), name)) return true;
    // A control of a designer's module; a control array is one name.
    bool control = false;
    vb::TryCall([&] {
      if (auto designer = component->Designer()) control = designer->VBControls()->Item(name) != nullptr;
    });
    return control;
  };
}

NameSource TypeMemberNames(const std::shared_ptr<ide::VBComponent>& component, const std::string& typeName) {
  auto members = std::make_shared<Names>();
  if (component)
    for (const ModuleDeclaration& item : ModuleDeclarations(component->CodeModule()))
      if (item.kind == Kind::TypeMember && vb::TextEquals(item.block, typeName)) Add(*members, item.name);
  return [members](std::string_view name) { return members->contains(vb::LCase(std::string(name))); };
}

namespace {

// The constant's value as its type holds it: a date as its day number, a text of a number or a
// date as one, a number worked out further in its type.
vb::ConstantValue AsType(vb::ConstantValue value, const std::string& type) {
  using Kind = vb::ConstantValue::Kind;
  const vb::DataType* data = vb::DataTypeNamed(type);
  if (!data) return value;
  if (data->kind == vb::DataType::Kind::Text) {
    if (value.kind != Kind::Text) value.text.reset();
    value.kind = Kind::Text;
    return value;
  }
  if (data->kind == vb::DataType::Kind::Truth) {
    value.kind = Kind::Boolean;
    return value;
  }
  const bool date = data->kind == vb::DataType::Kind::Date;
  if (value.kind == Kind::Text && value.text) {
    if (vb::IsNumeric(*value.text))
      value.number = vb::CDbl(*value.text);
    else if (date && vb::IsDate(*value.text))
      value.number = vb::CDate(*value.text).serial;
  }
  if (value.kind == Kind::Any) value.number.reset();
  value.kind = date ? Kind::Date : Kind::Number;
  value.text.reset();
  value.type = date ? nullptr : data;
  return value;
}

// The lookup's state: the lists, the constants being worked out (a constant that names itself,
// through others or not, is of no known value), and the Enum members worked out so far.
struct ConstantTable {
  std::shared_ptr<ConstantCollection> procConsts, moduleConsts, projectConsts;
  std::vector<std::shared_ptr<EnumCollection>> enums;
  NameSource library;
  std::unordered_set<std::string> working;
  std::unordered_map<const clsConstant*, std::optional<double>> members;

  std::optional<vb::ConstantValue> Value(std::string_view name) {
    for (const auto* list : {&procConsts, &moduleConsts, &projectConsts}) {
      if (!*list) continue;
      const auto* found = (*list)->Find(name);
      if (!found || !*found) continue;
      const clsConstant& constant = **found;
      if (constant.EnumMember()) return Member(constant);
      const std::string key = vb::LCase(std::string(name));
      vb::ConstantValue value;
      if (working.insert(key).second) {
        value = Worked(constant.Value()).value_or(vb::ConstantValue{});
        working.erase(key);
      }
      return AsType(value, constant.Type_());
    }
    // Members are keyed Enum & "." & name.
    for (const auto& some : enums)
      if (some)
        for (const auto& block : *some)
          if (const auto* member =
                  block ? block->Items().Find(block->Name() + "." + std::string(name)) : nullptr)
            return Member(**member);
    if (library && library(name)) return vb::ConstantValue{};
    return std::nullopt;
  }

 private:
  // What a constant expression comes to; nothing when VB refuses it.
  std::optional<vb::ConstantValue> Worked(std::string_view text) {
    const vb::ConstantReading reading =
        vb::ReadConstantExpression(text, [this](std::string_view other) { return Value(other); });
    if (reading.refusal != vb::ConstantReading::Refusal::None) return std::nullopt;
    return reading.value;
  }

  // An Enum member's Long: its Enum worked down from its first member (0 unless it says), each member
  // its value or the one before's plus one. Not known past a member of some #If branches only, one
  // whose value is not known or does not fit a Long, or in an Enum this lookup does not hold.
  vb::ConstantValue Member(const clsConstant& member) {
    vb::ConstantValue value{vb::ConstantValue::Kind::Number, std::nullopt, {}, vb::DataTypeNamed("Long")};
    if (const auto known = members.find(&member); known != members.end()) {
      value.number = known->second;
      return value;
    }
    const clsEnum* block = EnumOf(member);
    if (!block) return value;
    std::optional<double> next = 0;
    for (const auto& each : *block) {
      if (!each) continue;
      std::optional<double> number = next;
      const std::string key = vb::LCase(block->Name() + "." + each->Name());
      if (const auto known = members.find(each.get()); known != members.end()) {
        number = known->second;
      } else if (!each->Branches().empty()) {
        number.reset();
      } else if (!each->EnumValue().empty()) {
        number.reset();
        if (working.insert(key).second) {
          if (const auto worked = Worked(each->EnumValue())) number = AsType(*worked, "Long").number;
          working.erase(key);
        }
      }
      if (number && !vb::DataTypeNamed("Long")->Fits(*number)) number.reset();
      if (number) number = std::nearbyint(*number);
      // One being worked out further up is not known yet: not kept.
      if (!working.contains(key)) members[each.get()] = number;
      // The scans of the project and of a class read its Public Enum apart: the same member by name.
      if (each.get() == &member || vb::TextEquals(each->Name(), member.Name())) {
        value.number = number;
        return value;
      }
      next = number ? std::optional<double>(*number + 1) : std::nullopt;
    }
    return value;
  }

  // The Enum that holds the member, among those the lookup holds.
  const clsEnum* EnumOf(const clsConstant& member) const {
    const std::string key = member.EnumName() + "." + member.Name();
    for (const auto& some : enums) {
      const auto* block = some ? some->Find(member.EnumName()) : nullptr;
      if (block && *block && (*block)->Items().Find(key)) return block->get();
    }
    return nullptr;
  }
};

}  // namespace

vb::ConstantLookup ConstantValues(std::shared_ptr<ConstantCollection> moduleConsts,
                                  std::shared_ptr<ConstantCollection> procConsts,
                                  std::shared_ptr<EnumCollection> moduleEnums) {
  auto table = std::make_shared<ConstantTable>();
  table->procConsts = std::move(procConsts);
  table->moduleConsts = std::move(moduleConsts);
  table->projectConsts = ProjectConstants;
  table->enums = {ProjectEnums, std::move(moduleEnums)};
  table->library = LibraryMemberNames();
  return [table](std::string_view name) { return table->Value(name); };
}

}  // namespace basGlobal
