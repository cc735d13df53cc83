#pragma once
// A class module to create: its name, description, properties and methods, and the option of a
// companion collection class made from a template.
#include <memory>
#include <string>

#include "addin/codegen/colProcedures.h"
#include "addin/codegen/colProperties.h"
#include "addin/codegen/name_checks.h"

namespace ide {
class VBProject;
}

class clsClass {
 public:
  std::string Name;
  std::string Description;
  bool MakeCollectionClass = false;
  std::string CollectionClassName;
  bool ModuleNameConstant = false;

  // Created empty on first use.
  std::shared_ptr<colProcedures> Methods();
  void SetMethods(std::shared_ptr<colProcedures> methods) { methods_ = std::move(methods); }
  std::shared_ptr<colProperties> Properties();
  void SetProperties(std::shared_ptr<colProperties> properties) { properties_ = std::move(properties); }

  // The names its methods and its properties take, for the check of a new or edited member: each but
  // `except` (the member being edited; none for a new one). VB refuses a class with two of one name.
  basGlobal::NameSource MethodNames(const void* except = nullptr);
  basGlobal::NameSource PropertyNames(const void* except = nullptr);

  // Adds the class module to the project, named and filled, then the collection class (to the active
  // project) when asked. True when the class was written; after a reported failure the class module,
  // if it was added, is removed again.
  bool Create(const std::shared_ptr<ide::VBProject>& project);

  // What Create writes: the header with the description, the module-name constant, every member
  // variable, every property's procedures, then each method. "" after a reported error.
  std::string GenerateCode();
  // Class_Initialize creating each property's object with New; "" for no properties.
  std::string GenerateInitCode(const colProperties& properties);
  // The collection class from the template of setting 52, added to the active project with its code
  // window closed. False, unreported, when the template is missing or empty.
  bool CollectionClassModuleAdd();

 private:
  bool BuildCode(std::string& text);

  std::shared_ptr<colProcedures> methods_;
  std::shared_ptr<colProperties> properties_;
};
