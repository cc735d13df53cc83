#pragma once
// The naming rules' global state: the type prefixes read from the prefix standards file, the prefix
// collections built from them and the keywords a new name may not be. Filled at start-up; the prefixes
// again whenever the settings dialog has rewritten the file's [Prefix] section.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "addin/codegen/clsPrefix.h"
#include "platform/vb/collection.h"

// Columns 1 to 5 of one row: the type name, then up to four prefixes ("" where none); column 0 unused.
using PrefixRow = std::array<std::string, 6>;
// Row 0 is blank, rows 1 to N the keys of [Prefix] in file order; no rows at all when the file or
// its section is missing.
inline std::vector<PrefixRow> PrefixTable;

// Keyed by the whole prefix a name may begin with (scope prefix, tag and type prefix); the first entry
// stored under a key stays. Variables and arguments, and constants.
using clsPrefixes = vb::Collection<std::shared_ptr<clsPrefix>>;
inline std::shared_ptr<clsPrefixes> VarPrefixes;
inline std::shared_ptr<clsPrefixes> ConstPrefixes;

// Entries 1 to 77: the words a new name may not be.
inline constexpr int KeywordCount = 77;
inline std::array<std::string, KeywordCount + 1> KeywordTable;

namespace basGlobal {

// The naming tables above emptied, then the model and the services reset (ModelStateReset): the state
// before the add-in first connects. A new global of codegen is reset here. Tests call it.
void CodegenStateReset();

}  // namespace basGlobal
