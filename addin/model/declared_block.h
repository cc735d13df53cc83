#pragma once
// The name and place of an Enum block or a user-defined type.
#include <string>

class DeclaredBlock {
 public:
  const std::string& Name() const { return name_; }
  void SetName(std::string value) { name_ = std::move(value); }
  // The declaring module (project blocks only).
  const std::string& Module() const { return module_; }
  void SetModule(std::string value) { module_ = std::move(value); }
  // The project's or the library's name.
  const std::string& Project() const { return project_; }
  void SetProject(std::string value) { project_ = std::move(value); }
  bool IsPrivate() const { return is_private_; }
  void SetIsPrivate(bool value) { is_private_ = value; }

 private:
  std::string name_, module_, project_;
  bool is_private_ = false;
};
