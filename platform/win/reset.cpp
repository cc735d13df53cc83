#include "platform/win/reset.h"

#include "platform/win/app.h"
#include "platform/win/clipboard.h"
#include "platform/win/fileio.h"
#include "platform/win/files.h"
#include "platform/win/folder_locks.h"
#include "platform/win/oserror.h"
#include "platform/win/paths.h"
#include "platform/win/process_end.h"
#include "platform/win/profile.h"
#include "platform/win/registry.h"
#include "platform/win/resources.h"
#include "platform/win/shell.h"
#include "platform/win/userfolders.h"

namespace win {

void Reset() {
  ResetFiles();
  ResetDir();
  ResetPaths();
  ResetUserFolders();
  ResetProfiles();
  registry::Reset();
  clipboard::Reset();
  shell::Reset();
  ResetResources();
  App::Reset();
  ResetProcessEnding();
  FolderLocks::Timing() = {};
  SetLastError(0);
}

}  // namespace win
