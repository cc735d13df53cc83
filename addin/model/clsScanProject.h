#pragma once
// Reads the public, project-wide declarations of the active project into the project model: public
// procedures, variables, constants and types of standard modules, and Declare statements and public
// enums of any module.
#include <memory>
#include <string>

#include "platform/ide/fwd.h"

class clsScanProject {
 public:
  // One component (strModuleName) or every one (""). fReload replaces ProjectVariables,
  // ProjectConstants, ProjectEnums and ProjectTypes by empty collections first; otherwise only unset
  // ones are created. ProjectProcs must exist.
  void init(const std::string& strModuleName, bool fReload);
  // Forgets the last scan and the copy of the module's code it keeps (basGlobal::ModelStateReset).
  static void LastScanForget();

 private:
  // With remember, a later scan of the same module, unchanged, is passed over.
  void ScanModule(const ide::VBComponent& component, bool remember);
  void ModulePublicProcsGet(const std::shared_ptr<ide::CodeModule>& code_module);
};
