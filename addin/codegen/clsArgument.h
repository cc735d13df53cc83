#pragma once
// One argument of a procedure about to be generated, as the developer entered it.
#include <cstdint>
#include <string>

class clsArgument {
 public:
  std::string Name;
  std::string ID;         // its key in the procedure's colArguments
  std::string ValueType;  // "" for no As clause
  bool IsByVal = false;
  bool IsArray = false;
  bool IsParamArray = false;
  bool IsOptional = false;
  std::string DefaultValue;  // source text; written only for an Optional argument
  int32_t Number = 0;        // its place in the declaration, from 1

  // The argument as a declaration writes it: "Optional ByVal Count As Long = 10", "Items() As String";
  // a ParamArray only as "ParamArray Values()".
  std::string ArgumentString() const;
};
