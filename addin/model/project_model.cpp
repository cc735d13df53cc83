/*
 * Lets go of the shared collections that make up the model; a caller that copied one of the
 * pointers keeps its collection alive.
 */
#include "addin/model/project_model.h"

#include "addin/model/clsScanProject.h"
#include "addin/services/globals.h"

void basGlobal::ModelStateReset() {
  ProjectProcs.reset();
  ProjectVariables.reset();
  ProjectConstants.reset();
  ProjectEnums.reset();
  ProjectTypes.reset();
  StdModules.reset();
  LibraryProcs.reset();
  ProcGroups.reset();
  LibraryEnums.reset();
  LibraryClasses.reset();
  ReferencesSeen.reset();
  LibraryFolderProcs.reset();
  clsScanProject::LastScanForget();
  ServicesStateReset();
}
