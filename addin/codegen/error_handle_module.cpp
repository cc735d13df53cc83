#include "addin/codegen/error_handle_module.h"

#include <string>

#include "addin/codegen/templates.h"
#include "addin/model/code_pane.h"
#include "addin/model/project_model.h"
#include "addin/services/clsFile.h"
#include "addin/services/file_utilities.h"
#include "addin/services/globals.h"
#include "addin/services/modCodeFolders.h"
#include "addin/services/modIniVarsQuillo.h"
#include "addin/services/object_ref.h"
#include "platform/ide/code_module.h"
#include "platform/ide/code_pane.h"
#include "platform/ide/component.h"
#include "platform/ide/components.h"
#include "platform/ide/project.h"
#include "platform/ide/vbe.h"
#include "platform/ide/window.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"
#include "platform/win/files.h"
#include "platform/win/wholefile.h"

namespace basGlobal {

namespace {

// A file of our own in the temporary folder, created new (never one that was there) and removed at
// the end, whatever happens in between.
class TemporaryCopy {
 public:
  TemporaryCopy(const std::string& fileName, const std::string& text) {
    const std::string folder = modCodeFolders::AddBackslash(TempPathGet());
    for (int32_t n = 1;; ++n) {
      const std::string candidate = folder + "qlo" + std::to_string(n) + "_" + fileName;
      auto [created, error] = vb::TryCall([&] { win::CreateNewFile(candidate, text); });
      if (created) {
        path_ = candidate;
        return;
      }
      if (error.Number() != vb::errFileExists || n >= 100) throw error;
    }
  }
  ~TemporaryCopy() {
    vb::TryCall([&] { win::Kill(path_); });
  }
  TemporaryCopy(const TemporaryCopy&) = delete;
  TemporaryCopy& operator=(const TemporaryCopy&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

std::string ReplacedAll(const std::string& text, std::string_view what, std::string_view with) {
  return vb::Replace(text, what, with, 1, -1, vb::vbTextCompare);
}

}  // namespace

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
    text = ReplacedAll(text, "{MODULENAME}", moduleName);
    text = ReplacedAll(text, "{PROCEDURENAME}", procName);
    text = ReplacedAll(text, "{PROJECTNAME}", project.Name());
    text = vb::Replace(text, "    ", TabIndentGet());
    if (vb::InStr(text, "{MODULEHEADER}", vb::vbTextCompare) > 0)
      text = ReplacedAll(text, "{MODULEHEADER}", HeaderTemplateGet(kModuleHeader, moduleName, ""));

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
    if (!ProjectProcs || !ProjectProcs->Find(SettingText(Setting::ErrorHandleProcedure))) ErrorHandleModuleAdd();
  });
}

}  // namespace basGlobal
