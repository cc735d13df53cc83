/*
 * Holds the two ends of the add-in's life: one function loads the settings, naming tables and
 * folders, the others let the global state go. GlobalsRelease empties the model and the shared
 * objects but does not itself touch TimerForm or the statement commands' state; AddInStateReset
 * drops those too and hands the rest to the fragments and the designer.
 */
#include "addin/commands/startup.h"

#include "addin/codegen/globals.h"
#include "addin/codegen/name_checks.h"
#include "addin/codegen/prefix_table.h"
#include "addin/commands/Connect.h"
#include "addin/commands/frmTimer.h"
#include "addin/designer/modTabOrder.h"
#include "addin/fragments/fragment_store.h"
#include "addin/model/project_model.h"
#include "addin/services/globals.h"
#include "addin/services/modCodeFolders.h"
#include "addin/services/modIniVarsQuillo.h"
#include "addin/services/object_ref.h"
#include "addin/services/tool_windows.h"
#include "addin/statements/basQuillo.h"
#include "platform/ide/vbe.h"
#include "platform/vb/error.h"
#include "platform/win/process_end.h"

namespace basGlobal {

void AddInInitialize() {
  vb::Handler h("basGlobal.AddInInitialize");
  // Each call has its own Trap, so an error ends that call alone. One Trap around all four would
  // skip those after the first failure.
  h.Trap([] { modIniVarsQuillo::InitializeGlobalVars(true); });
  h.Trap([] { TypePrefixFromIniFile(); });
  h.Trap([] { KeywordsInit(); });
  h.Trap([] { modCodeFolders::EnsureLibraryFolders(); });
}

void GlobalsRelease() {
  // The model's records only hold text: an IDE that is closing leaves them to the process's end.
  win::Release(ProjectProcs);
  win::Release(ProjectVariables);
  win::Release(ProjectConstants);
  win::Release(ProjectEnums);
  win::Release(ProjectTypes);
  win::Release(LibraryProcs);
  win::Release(ProcGroups);
  win::Release(LibraryEnums);
  win::Release(LibraryClasses);
  win::Release(StdModules);
  win::Release(ReferencesSeen);
  win::Release(LibraryFolderProcs);
  ConnectInstance.reset();
  VarPrefixes.reset();
  ConstPrefixes.reset();
  VBInstance.reset();
  modTabOrder::TabOrderWindowRelease();
  DirectAccessWindow.reset();
  DirectAccessDoc.reset();
  CodeExplorerWindow.reset();
  CodeExplorerDoc.reset();
}

void AddInStateReset() {
  // Resetting a shared_ptr drops this reference only: the form is destroyed here if nothing else
  // still holds it.
  TimerForm.reset();
  ConnectInstance.reset();
  basQuillo::StateRelease();
  // The subsystems' own globals; each reset then resets codegen and the layers below.
  FragmentsStateReset();
  DesignerStateReset();
}

}  // namespace basGlobal
