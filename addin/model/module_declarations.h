#pragma once
// What a module declares at module level, read from its declaration section statement by statement:
// variables, constants, Enum and Type blocks with their members, Declare statements and Events, each
// with its scope and type. The one reader the checks of a new member ask (the names a module uses,
// the types it keeps to itself, its WithEvents variables and Events).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ide/fwd.h"

namespace basGlobal {

struct ModuleDeclaration {
  enum class Kind { Variable, Constant, Enum, EnumMember, Type, TypeMember, Declare, Event };
  Kind kind = Kind::Variable;
  std::string name;
  // The first word as written: "Public", "Private", "Global", "Friend", "Dim", "Static" or "" (a
  // member's is its block's).
  std::string scope;
  std::string type;   // a variable's or constant's type ("Variant" without one), "" for the others
  std::string block;  // the Enum or Type a member belongs to
  bool withEvents = false;
  // Private: a Private or Dim declaration, a Const without Public, a Private Enum or Type.
  bool IsPrivate() const;
};

class ModuleDeclarations {
 public:
  // None for a missing module.
  explicit ModuleDeclarations(const std::shared_ptr<ide::CodeModule>& module);

  // In the order they are declared; a member follows its block.
  auto begin() const noexcept { return items_.begin(); }
  auto end() const noexcept { return items_.end(); }
  // The first of that kind and name (without case), or nullptr.
  const ModuleDeclaration* Find(ModuleDeclaration::Kind kind, std::string_view name) const;

 private:
  std::vector<ModuleDeclaration> items_;
};

}  // namespace basGlobal
