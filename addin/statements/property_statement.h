#pragma once
// The "Property" statement: a property of the type with its member variable, from the property
// generator's defaults.
#include <string>

namespace basQuillo {

// True when the property's code was written.
bool PropertyStatementInsert(const std::string& name, const std::string& typeName);

}  // namespace basQuillo
