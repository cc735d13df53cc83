#pragma once
// The naming convention: scope prefix, type prefix (with the tag for constants), base name.
#include <cstdint>
#include <string>
#include <string_view>

namespace ui {
class ListControl;
}

namespace basGlobal {

// Scope codes, as the builders pass them.
enum NameScope : int32_t {
  scopeNone = 0,
  scopePublic = 1,     // module level, Public: item 12
  scopeModule = 2,     // module level, Private or Dim: item 11
  scopeProcedure = 3,  // no scope prefix
  scopeByRef = 4,      // item 13
  scopeByVal = 5,      // item 14
};

// Splits the name at the longest known prefix of its lower-case lead. When one is found, writes the
// type, scope, prefix and base name; returns "base; type; prefix; scope" as the arguments then stand.
std::string PrefixesCheck(std::string_view name, std::string& typeName, int32_t& scope, std::string& prefix,
                          bool isConstant, std::string& baseName);
// The name in the convention's form for the type and scope (setting 46 decides whether at all). With a
// type list, selects the type the name's prefix names instead and returns the name unchanged.
std::string NameWithPrefix(std::string_view name, std::string_view typeName, ui::ListControl* typeList,
                           int32_t& scope, bool isConstant, std::string& prefix);
// The name from its first character that is not lower case; the whole name when the lower-case run is
// longer than longestPrefix.
std::string NameBaseGet(std::string_view name, int16_t longestPrefix);
// The text reduced to an identifier: a leading letter, then letters, digits and "_", 255 at most.
std::string IdentifierClean(std::string_view text);

}  // namespace basGlobal
