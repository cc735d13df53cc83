#include "addin/codegen/error_handle_module.h"

#include <string>

#include "addin/codegen/templates.h"
#include "addin/codegen/temporary_copy.h"
#include "addin/model/code_pane.h"
#include "addin/model/project_model.h"
#include "addin/services/clsFile.h"
#include "addin/services/file_utilities.h"
#include "addin/services/globals.h"
#include "addin/services/modCodeFolders.h"
#include "addin/services/modIniVarsQuillo.h"
#include "addin/services/object_ref.h"
#include "addin/services/text_utilities.h"
#include "platform/ide/code_module.h"
#include "platform/ide/code_pane.h"
#include "platform/ide/component.h"
#include "platform/ide/components.h"
#include "platform/ide/project.h"
#include "platform/ide/vbe.h"
#include "platform/ide/window.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace basGlobal {

bool ErrorHandleModuleAdd() {
  vb::Handler h("basGlobal.ErrorHandleModuleAdd");
  bool added = false;
  h.Trap([&] {
    const std::string templatePath = modCodeFolders::ErrorHandleFilePath();
    if (templatePath.empty() || !FileExists(templatePath)) return;
    clsFile file;
    file.SetFullName(templatePath);
    std::string text = file.Contents();
    if (text.empty()) return;
    const std::string moduleName = SettingText(Setting::ErrorHandleModule);
    const std::string procName = SettingText(Setting::ErrorHandleProcedure);
    auto& vbe = *ObjRef(VBInstance);
    auto& project = *ObjRef(vbe.ActiveVBProject());
    text = ReplaceText(text, "{MODULENAME}", moduleName);
    text = ReplaceText(text, "{PROCEDURENAME}", procName);
    text = ReplaceText(text, "{PROJECTNAME}", project.Name());
    text = vb::Replace(text, "    ", TabIndentGet());
    if (vb::InStr(text, "{MODULEHEADER}", vb::vbTextCompare) > 0)
      text = ReplaceText(text, "{MODULEHEADER}", HeaderTemplateGet(kModuleHeader, moduleName, ""));

    TemporaryCopy copy(modCodeFolders::FileNameOfPath(templatePath), text);
    auto previous = vbe.ActiveCodePane();
    auto component = ObjRef(project.VBComponents())->AddFromTemplate(copy.Path());
    ObjRef(ObjRef(ObjRef(component)->CodeModule())->CodePane())->Window()->Close();
    if (previous) previous->Show();

    auto procedure = std::make_shared<Ky_ProcDef>();
    procedure->SetName(procName);
    procedure->SetModuleName(moduleName);
    ObjRef(ProjectProcs)->Add(procedure, procName);
    added = true;
  });
  return added;
}

void ErrorHandleModuleEnsure() {
  vb::TryCall([] {
    if (!ProjectProcs || !ProjectProcs->Find(SettingText(Setting::ErrorHandleProcedure)))
      ErrorHandleModuleAdd();
  });
}

}  // namespace basGlobal
