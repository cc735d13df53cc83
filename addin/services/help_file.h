#pragma once
// The add-in's compiled help file: named like the add-in's own file, in the add-in's folder.
#include <string>

namespace basGlobal {

std::string HelpFileNameGet();
std::string HelpFilePathGet();

}  // namespace basGlobal
