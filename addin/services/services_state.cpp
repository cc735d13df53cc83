// ServicesStateReset: the services' globals as they are before the add-in first connects.
#include "addin/services/frmTip.h"
#include "addin/services/globals.h"
#include "addin/services/modIniVarsQuillo.h"
#include "addin/services/tool_windows.h"

void basGlobal::ServicesStateReset() {
  VBInstance.reset();
  TestingMode = false;
  ModalFlag = 1;
  ImmediateWindowHwnd = 0;
  ImmediateBuffer.clear();
  LastCommand.clear();
  CurrentProjectFile.clear();
  HostLibraryName.clear();
  HostApplication.reset();
  SettingValues = {};
  TipShownFlags.reset();
  DirectAccessWindow.reset();
  DirectAccessDoc.reset();
  CodeExplorerWindow.reset();
  CodeExplorerDoc.reset();
  TabOrderWindow.reset();
  TabOrderDoc.reset();
  TabOrderVBInstance.reset();
}
