#pragma once
// One argument of a procedure header, parsed from its declaration text.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vb/collection.h"

class Ky_ProcArgument {
 public:
  // Parses "[Optional] [ByVal|ByRef] [ParamArray] name[()] [As type] [= default]".
  void init(std::string_view argument);

  const std::string& ArgDef() const { return arg_def_; }
  bool IsOptional() const { return is_optional_; }
  void SetIsOptional(bool value) { is_optional_ = value; }
  bool IsPassedByVal() const { return is_passed_by_val_; }
  void SetIsPassedByVal(bool value) { is_passed_by_val_ = value; }
  const std::string& PassedBy() const { return passed_by_; }
  bool IsParamArray() const { return is_param_array_; }
  void SetIsParamArray(bool value) { is_param_array_ = value; }
  const std::string& Name() const { return name_; }
  void SetName(std::string value) { name_ = std::move(value); }
  bool IsArray() const { return is_array_; }
  void SetIsArray(bool value) { is_array_ = value; }
  const std::string& Type_() const { return type_; }
  void SetType_(std::string value) { type_ = std::move(value); }
  const std::string& DefaultValue() const { return default_value_; }
  void SetDefaultValue(std::string value) { default_value_ = std::move(value); }
  // Set by the type-library reader; init never sets it.
  bool IsEnum() const { return is_enum_; }
  void SetIsEnum(bool value) { is_enum_ = value; }

 private:
  std::string arg_def_, passed_by_, name_, type_, default_value_;
  bool is_optional_ = false, is_passed_by_val_ = false, is_param_array_ = false, is_array_ = false,
       is_enum_ = false;
};

// The arguments of one header, keyed by name, with the list's text and its short form.
class Ky_ProcArguments {
 public:
  using Items_ = vb::Collection<std::shared_ptr<Ky_ProcArgument>>;

  std::string StringOfArguments;       // the text between the parentheses, untrimmed
  std::string ShortStringOfArguments;  // "a, [b], c": optional ones in brackets

  // Parses the list of a header or Declare statement and adds its records; the collection is not
  // emptied first. A repeated name raises 457 after the records in front of it were added.
  void init(std::string_view header);
  int32_t Count() const { return items_.Count(); }
  Items_& Items() { return items_; }
  const Items_& Items() const { return items_; }
  void Add(const std::shared_ptr<Ky_ProcArgument>& argument) { items_.Add(argument, argument->Name()); }

 private:
  static int32_t ArgumentListSplit(std::string_view list, std::vector<std::string_view>& pieces);

  Items_ items_;
};
