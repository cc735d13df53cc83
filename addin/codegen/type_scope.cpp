#include "addin/codegen/type_scope.h"

#include <unordered_map>

#include "addin/model/active_project.h"
#include "addin/model/model_lookups.h"
#include "addin/model/module_declarations.h"
#include "addin/services/object_ref.h"
#include "platform/ide/code_module.h"
#include "platform/ide/component.h"
#include "platform/ide/components.h"
#include "platform/ide/project.h"
#include "platform/vb/text.h"

namespace basGlobal {

namespace {

// The type without the "()" of an array.
std::string TypeName(const std::string& type) {
  std::string name = vb::Trim(type);
  if (name.ends_with("()")) name.resize(name.size() - 2);
  return name;
}

// The Private Enum and Type blocks the module declares, "Enum" or "Type" by name without case; none
// for a module not made yet.
std::unordered_map<std::string, std::string> PrivateBlocks(const std::string& moduleName) {
  std::unordered_map<std::string, std::string> blocks;
  if (moduleName.empty() || !ComponentExists(moduleName)) return blocks;
  const auto code = ObjRef(ObjRef(active_project::Project()->VBComponents()->Item(moduleName))->CodeModule());
  using Kind = ModuleDeclaration::Kind;
  for (const ModuleDeclaration& item : ModuleDeclarations(code))
    if ((item.kind == Kind::Enum || item.kind == Kind::Type) && item.IsPrivate())
      blocks.emplace(vb::LCase(item.name), item.kind == Kind::Enum ? "Enum" : "Type");
  return blocks;
}

}  // namespace

std::optional<ScopeConflict> TypeScopeConflict(const std::vector<std::string>& types,
                                               const std::string& accessibility, const std::string& member,
                                               const std::string& moduleName, bool standardModule) {
  if (vb::TextEquals(accessibility, "Private") || vb::TextEquals(accessibility, "Friend"))
    return std::nullopt;
  // A type the module keeps to itself compiles only in a Private member; a standard module's Public
  // Type, in a Friend one of a class or a form too.
  const std::string refused = ": VB refuses it in a Public " + member;
  const auto privateBlocks = PrivateBlocks(moduleName);
  for (const std::string& type : types) {
    const std::string name = TypeName(type);
    if (name.empty()) continue;
    if (const auto found = privateBlocks.find(vb::LCase(name)); found != privateBlocks.end())
      return ScopeConflict{
          type, name + " is a Private " + found->second + " of " + moduleName + refused + ".", "Private"};
    if (standardModule || !ProjectTypes) continue;
    if (const auto* found = ProjectTypes->Find(name); found && *found)
      return ScopeConflict{type,
                           name + " is a Public Type of the standard module " + (*found)->Module() + refused +
                               " of a class or a form.",
                           "Friend"};
  }
  return std::nullopt;
}

}  // namespace basGlobal
