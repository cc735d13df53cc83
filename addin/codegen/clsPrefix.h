#pragma once
// One entry of the prefix collections: what a prefix at the start of a name says about it.
#include <cstdint>
#include <string>

class clsPrefix {
 public:
  int32_t Scope = 0;     // a scope code (1 Public, 2 module, 3 procedure, 4 ByRef, 5 ByVal)
  std::string datatype;  // the type name; empty for a scope prefix or tag alone
  std::string Key;
};
