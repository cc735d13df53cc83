#pragma once
// What one code module of the active project declares at module level: its variables, constants,
// enums, types and its own procedures. A scan also refreshes that module's public items in the model.
#include <memory>
#include <string>

#include "addin/model/project_model.h"

class clsScanModule {
 public:
  std::shared_ptr<VariableCollection> ModuleVars;
  // Constants, and the members of the module's enums.
  std::shared_ptr<ConstantCollection> ModuleConsts;
  std::shared_ptr<EnumCollection> ModuleEnums;
  std::shared_ptr<TypeCollection> ModuleTypes;
  // The module's own procedures (by name), then its Declare statements (by project & "." & name);
  // unset when the module was not found.
  std::shared_ptr<ProcCollection> ModuleProcs;

  // The named component's module, or the active code pane's (""). Without `procedures` the module's own
  // procedures are not read, and ModuleProcs holds its Declare statements alone.
  void init(const std::string& vstrModuleName, bool procedures = true);
  // Adds the module's public declarations and procedures to the project model.
  void PublicRefresh(const std::string& vstrModuleName);
};

namespace basGlobal {

// Scans the named module (the active code pane's for "") and hands what it declares to the holders a
// command or dialog keeps between calls; the module's procedures are returned (read only with
// `procedures`, as clsScanModule::init). A failed scan raises and leaves the holders as they were.
std::shared_ptr<ProcCollection> ModuleDeclarationsGet(const std::string& moduleName,
                                                      std::shared_ptr<VariableCollection>& vars,
                                                      std::shared_ptr<ConstantCollection>& consts,
                                                      std::shared_ptr<EnumCollection>& enums,
                                                      std::shared_ptr<TypeCollection>& types,
                                                      bool procedures = true);

}  // namespace basGlobal
