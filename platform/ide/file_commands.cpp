#include "platform/ide/file_commands.h"

#include <optional>

#include "platform/ide/component.h"
#include "platform/ide/components.h"
#include "platform/ide/module_file.h"
#include "platform/ide/project.h"
#include "platform/ide/project_paths.h"
#include "platform/ide/vbe.h"
#include "platform/ui/filedialog.h"
#include "platform/ui/user.h"
#include "platform/win/paths.h"

namespace ide {

namespace {

std::string_view FileKind(vbext_ComponentType type) {
  switch (type) {
    case vbext_ct_StdModule: return "Basic Files";
    case vbext_ct_ClassModule: return "Class Files";
    case vbext_ct_PropPage: return "Property Page Files";
    case vbext_ct_UserControl: return "User Control Files";
    case vbext_ct_DocObject: return "User Document Files";
    case vbext_ct_ActiveXDesigner: return "Designer Files";
    default: return "Form Files";
  }
}

// The common Save As dialog; nullopt when the person cancelled.
std::optional<std::string> AskFile(std::string title, std::string_view kind, std::string_view ext,
                                   const std::string& folder, const std::string& name) {
  ui::OpenFileName ofn;
  ofn.title = std::move(title);
  std::string pattern = "*." + std::string(ext);
  ofn.filter = std::string(kind) + " (" + pattern + ")" + '\0' + pattern + '\0' + '\0';
  ofn.filterIndex = 1;
  ofn.initialDir = folder;
  ofn.file = name;
  ofn.defExt = std::string(ext);
  ofn.flags = ui::OFN_OVERWRITEPROMPT | ui::OFN_HIDEREADONLY | ui::OFN_PATHMUSTEXIST;
  if (!ui::GetSaveFileNameA(ofn)) return std::nullopt;
  return ofn.file.substr(0, ofn.file.find('\0'));
}

std::string StartFolder(const VBProject* project) {
  if (project && !project->Folder().empty()) return project->Folder();
  auto vbe = project ? project->VBE() : nullptr;
  return vbe ? vbe->LastUsedPath() : std::string();
}

// Yes, No or Cancel before what changed goes away.
int32_t AskSave(const std::string& what) {
  return ui::MsgBox("Save changes to " + what + "?", ui::vbYesNoCancel + ui::vbExclamation,
                    "Microsoft Visual Basic");
}

}  // namespace

std::string FileLabel(const VBComponent& component) {
  std::string file = component.FileNames(1);
  std::string label = win::SplitLast(file).second;
  return label.empty() ? component.Name() : label;
}

bool SaveComponentCommand(VBComponent& component, bool askFile) {
  std::string file = component.FileNames(1);
  if (file.empty() || askFile) {
    auto project = component.Project();
    std::string_view ext = ExtensionOf(component.Type());
    std::string folder = file.empty() ? StartFolder(project.get()) : FolderOf(file);
    std::string name = file.empty() ? component.Name() + "." + std::string(ext) : FileNameOf(file);
    auto chosen = AskFile("Save File As", FileKind(component.Type()), ext, folder, name);
    if (!chosen) return false;
    component.SaveAs(*chosen);
    return true;
  }
  component.Save();
  return true;
}

bool SaveProjectCommand(VBProject& project, bool askFile) {
  for (const auto& c : *project.VBComponents())
    if (c->Type() != vbext_ct_Document && c->FileNames(1).empty() && !SaveComponentCommand(*c, true))
      return false;
  std::string file = project.FileName();
  if (file.empty() || askFile) {
    std::string name = file.empty() ? project.Name() + ".vbp" : FileNameOf(file);
    std::string folder = file.empty() ? StartFolder(&project) : FolderOf(file);
    auto chosen = AskFile("Save Project As", "Project Files", "vbp", folder, name);
    if (!chosen) return false;
    file = *chosen;
  }
  project.SaveAs(file);
  return true;
}

bool RemoveComponentCommand(const std::shared_ptr<VBComponent>& component) {
  if (component->IsDirty()) {
    int32_t answer = AskSave(FileLabel(*component));
    if (answer == ui::vbCancel || (answer == ui::vbYes && !SaveComponentCommand(*component, false)))
      return false;
  }
  component->Collection()->Remove(component);
  return true;
}

bool RemoveProjectCommand(const std::shared_ptr<VBProject>& project) {
  if (project->IsDirty()) {
    std::string file = project->FileName();
    int32_t answer = AskSave(file.empty() ? project->Name() : FileNameOf(file));
    if (answer == ui::vbCancel || (answer == ui::vbYes && !SaveProjectCommand(*project, false))) return false;
  }
  project->Collection()->Remove(project);
  return true;
}

}  // namespace ide
