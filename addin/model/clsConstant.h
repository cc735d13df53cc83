#pragma once
// One constant, or one member of an enum.
#include <string>
#include <string_view>
#include <vector>

class clsConstant {
 public:
  const std::string& ModuleName() const { return module_name_; }
  void SetModuleName(std::string value) { module_name_ = std::move(value); }
  const std::string& Name() const { return name_; }
  void SetName(std::string value) { name_ = std::move(value); }
  const std::string& Project() const { return project_; }
  void SetProject(std::string value) { project_ = std::move(value); }
  const std::string& EnumName() const { return enum_name_; }
  void SetEnumName(std::string value) {
    enum_member_ = !value.empty();
    enum_name_ = std::move(value);
  }
  bool EnumMember() const { return enum_member_; }
  const std::string& HelpStr() const { return help_str_; }
  void SetHelpStr(std::string value) { help_str_ = std::move(value); }
  // Parses one declarator: "name[suffix] [As type] [= value] [' comment]".
  void init(std::string_view vstrDef);
  const std::string& Type_() const { return type_; }
  void SetType_(std::string value) { type_ = std::move(value); }
  const std::string& Value() const { return value_; }
  void SetValue(std::string value) { value_ = std::move(value); }
  // A project Enum's member: its value as the Enum writes it after "=", "" where it takes the one
  // before it plus one. Value stays empty for it.
  const std::string& EnumValue() const { return enum_value_; }
  void SetEnumValue(std::string value) { enum_value_ = std::move(value); }
  // For an enum member that stands in #If blocks: for each branch that declares it, the directive
  // lines that lead there, from the #If of the outermost block on ("#If A Then", "#ElseIf B Then"), in
  // the order read; empty where it is declared in every configuration (outside every #If, or in every
  // branch of a block that has an #Else: an Enum declared once per branch under the same names).
  const std::vector<std::vector<std::string>>& Branches() const { return branches_; }
  void SetBranches(std::vector<std::vector<std::string>> value) { branches_ = std::move(value); }

 private:
  std::string module_name_, name_, project_, enum_name_, help_str_, type_, value_, enum_value_;
  std::vector<std::vector<std::string>> branches_;
  bool enum_member_ = false;
};
