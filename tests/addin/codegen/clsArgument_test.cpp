// An argument written as a declaration writes it.
#include "addin/codegen/clsArgument.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Fields {
  std::string Name = {}, ValueType = {};
  bool IsByVal = false, IsArray = false, IsParamArray = false, IsOptional = false;
  std::string DefaultValue = {};
};

clsArgument Make(const Fields& f) {
  clsArgument a;
  a.Name = f.Name;
  a.ValueType = f.ValueType;
  a.IsByVal = f.IsByVal;
  a.IsArray = f.IsArray;
  a.IsParamArray = f.IsParamArray;
  a.IsOptional = f.IsOptional;
  a.DefaultValue = f.DefaultValue;
  return a;
}

TEST(clsArgument, ArgumentStringWritesTheFieldsInDeclarationOrder) {
  struct Case {
    Fields argument;
    const char* text;
  };
  const Case cases[] = {
      {{.Name = "Count"}, "Count"},
      {{.Name = "Count", .ValueType = "Long", .IsByVal = true, .IsOptional = true, .DefaultValue = "10"},
       "Optional ByVal Count As Long = 10"},
      {{.Name = "Items", .ValueType = "String", .IsArray = true}, "Items() As String"},
      // A default without Optional is not written; Optional without a default writes no " = ".
      {{.Name = "n", .ValueType = "Long", .DefaultValue = "1"}, "n As Long"},
      {{.Name = "n", .IsOptional = true}, "Optional n"},
      // A ParamArray is its name and "()" whatever else is set.
      {{.Name = "Values",
        .ValueType = "Long",
        .IsByVal = true,
        .IsParamArray = true,
        .IsOptional = true,
        .DefaultValue = "0"},
       "ParamArray Values()"},
  };
  for (const auto& c : cases) EXPECT_EQ(Make(c.argument).ArgumentString(), c.text);
}

}  // namespace
