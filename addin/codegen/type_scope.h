#pragma once
// What VB refuses in the declaration of a Public member (a procedure's arguments and result, a
// property's type): a Private Enum or Type of its own module, anywhere; and, in a class or a form, a
// Public Type of a standard module. A Private member takes either; the standard module's Public Type
// is taken by a Friend member too, which is what the builders propose for it.
#include <optional>
#include <string>
#include <vector>

namespace basGlobal {

struct ScopeConflict {
  std::string type;    // the type as the member names it
  std::string reason;  // "Phase is a Private Enum of basMain: VB refuses it in a Public procedure."
  std::string scope;   // the accessibility that compiles: "Private" or "Friend"
};

// The first of the types that VB refuses for a member ("procedure", "property") of that accessibility
// ("" is Public) in the module (one still to be made declares nothing), a standard module or not; none
// when all compile.
std::optional<ScopeConflict> TypeScopeConflict(const std::vector<std::string>& types,
                                               const std::string& accessibility, const std::string& member,
                                               const std::string& moduleName, bool standardModule);

}  // namespace basGlobal
