#pragma once
// The type-prefix table of the naming convention and the lookups over it.
#include <string>
#include <string_view>

namespace basGlobal {

// Reads [Prefix] of the prefix standards file into PrefixTable, then rebuilds the prefix collections.
// A missing file or section leaves the table without rows and the collections as they were.
void TypePrefixFromIniFile();
// VarPrefixes and ConstPrefixes anew from PrefixTable and the scope prefixes and constant tag.
void PrefixesCollectionsCreate();
// The type's first prefix; "" when the type has no row.
std::string TypePrefixGet(std::string_view typeName);
// Whether the word begins with a prefix of the type (type given: the last such prefix in column order)
// or, with the type empty, of any type (the longest; basicOnly: only the basic types). The prefix, and
// with the type empty the type found, are written back.
bool WordHasTypePrefix(std::string_view word, std::string& typeName, std::string& prefix, bool basicOnly);

}  // namespace basGlobal
