#pragma once
// One variable, or one member of a user-defined type.
#include <string>
#include <string_view>

class clsVariable {
 public:
  const std::string& ModuleName() const { return module_name_; }
  void SetModuleName(std::string value) { module_name_ = std::move(value); }
  // Parses one declarator: "name[suffix][(bounds)] [As [New] type]".
  void init(std::string_view vstrDef);
  const std::string& Name() const { return name_; }
  const std::string& Type_() const { return type_; }
  bool IsArray() const { return is_array_; }
  void SetName(std::string value) { name_ = std::move(value); }
  void SetType_(std::string value) { type_ = std::move(value); }
  void SetIsArray(bool value) { is_array_ = value; }
  // The bounds as written, parentheses included; "" for "()" and for non-arrays.
  const std::string& Bounds() const { return bounds_; }

 private:
  std::string module_name_, name_, type_, bounds_;
  bool is_array_ = false;
};
