#pragma once
// Reads the code-library folder: every "*.bas" file below it is a group, each public Sub or Function
// in it a procedure.
#include <memory>

#include "addin/model/project_model.h"
#include "addin/services/clsFolder.h"

class clsScanLibraryFolder {
 public:
  void init(Ky_ProcDefs& rcolProcedures, GroupCollection& rcolGroups);

 private:
  // Depth first: a folder's sub-folders before its own files.
  void FilesFromFolderGet(const std::shared_ptr<clsFolder>& folder);
  void ProceduresGet(Ky_ProcDefs& rcolProcedures, GroupCollection& rcolGroups);

  clsFolder::FileList files_;
};
