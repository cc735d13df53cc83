#include "addin/codegen/colArguments.h"

std::shared_ptr<clsArgument> colArguments::Add(const std::string& Name, const std::string& ValueType,
                                               bool IsOptional, const std::string& DefaultValue, bool IsArray,
                                               bool IsParamArray, int32_t Number, bool IsByVal,
                                               std::string& sKey) {
  if (sKey.empty()) sKey = Name;
  auto argument = std::make_shared<clsArgument>();
  argument->Name = Name;
  argument->ValueType = ValueType;
  argument->IsOptional = IsOptional;
  argument->DefaultValue = DefaultValue;
  argument->IsArray = IsArray;
  argument->IsParamArray = IsParamArray;
  argument->Number = Number;
  argument->IsByVal = IsByVal;
  argument->ID = sKey;
  RecordCollection<clsArgument>::Add(argument, sKey);
  return argument;
}
