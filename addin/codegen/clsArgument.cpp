/*
 * Writes one argument in the order VB's grammar needs: Optional, ByVal, name, parentheses, As
 * clause, then default value.
 */
#include "addin/codegen/clsArgument.h"

std::string clsArgument::ArgumentString() const {
  if (IsParamArray) return "ParamArray " + Name + "()";
  std::string text;
  if (IsOptional) text += "Optional ";
  if (IsByVal) text += "ByVal ";
  text += Name;
  if (IsArray) text += "()";
  if (!ValueType.empty()) text += " As " + ValueType;
  if (IsOptional && !DefaultValue.empty()) text += " = " + DefaultValue;
  return text;
}
