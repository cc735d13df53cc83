#pragma once
// The arguments of one procedure, keyed by name (or the key given) and kept in the order of adding;
// the declaration order is their Number.
#include <cstdint>
#include <memory>
#include <string>

#include "addin/codegen/clsArgument.h"
#include "addin/model/record_collection.h"

class colArguments : public RecordCollection<clsArgument> {
 public:
  // A new argument under sKey, which becomes the name when empty (written back). A key already
  // present, in any case, stores nothing and raises 457: the caller tells the user.
  std::shared_ptr<clsArgument> Add(const std::string& Name, const std::string& ValueType, bool IsOptional,
                                   const std::string& DefaultValue, bool IsArray, bool IsParamArray,
                                   int32_t Number, bool IsByVal, std::string& sKey);
  std::shared_ptr<clsArgument> Add(const std::string& Name, const std::string& ValueType, bool IsOptional,
                                   const std::string& DefaultValue, bool IsArray, bool IsParamArray,
                                   int32_t Number, bool IsByVal) {
    std::string key;
    return Add(Name, ValueType, IsOptional, DefaultValue, IsArray, IsParamArray, Number, IsByVal, key);
  }
};
