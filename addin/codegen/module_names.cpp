#include "addin/codegen/module_names.h"

#include <string_view>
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

// Whether one of the Enums has a member of the name (members are keyed Enum & "." & name).
bool IsEnumMember(const std::shared_ptr<EnumCollection>& enums, std::string_view name) {
  if (!enums) return false;
  for (const auto& block : *enums)
    if (block && block->Items().Find(block->Name() + "." + std::string(name))) return true;
  return false;
}

}  // namespace

NameSource ConstantNames(std::shared_ptr<ConstantCollection> moduleConsts,
                         std::shared_ptr<ConstantCollection> procConsts,
                         std::shared_ptr<EnumCollection> moduleEnums) {
  return [sources = std::vector<NameSource>{NamesOf(ProjectConstants), NamesOf(std::move(moduleConsts)),
                                            NamesOf(std::move(procConsts)), LibraryMemberNames()},
          enums = std::vector<std::shared_ptr<EnumCollection>>{ProjectEnums, std::move(moduleEnums)}](
             std::string_view name) {
    for (const auto& source : sources)
      if (source(name)) return true;
    for (const auto& some : enums)
      if (IsEnumMember(some, name)) return true;
    return false;
  };
}

}  // namespace basGlobal
