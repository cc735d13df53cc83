#pragma once
// A project: its .vbp settings, references and components.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/ide/component.h"
#include "platform/ide/enums.h"
#include "platform/ide/fwd.h"
#include "platform/ide/project_file.h"

namespace ide {

class VBProject : public std::enable_shared_from_this<VBProject> {
 public:
  // A new project; Create gives it its built-in references and empty component list.
  static std::shared_ptr<VBProject> Create(std::weak_ptr<ide::VBProjects> collection, std::string name,
                                           vbext_ProjectType type);

  const std::string& Name() const noexcept { return name_; }
  void SetName(std::string_view name);
  // The full path of the .vbp; "" when the project was never saved.
  const std::string& FileName() const noexcept { return fileName_; }
  vbext_ProjectType Type() const noexcept { return type_; }
  void SetType(vbext_ProjectType type);
  std::string Description() const { return file_.Get("Description"); }
  void SetDescription(std::string_view description);
  std::string HelpFile() const { return file_.Get("HelpFile"); }

  std::shared_ptr<ide::References> References() const { return references_; }
  std::shared_ptr<ide::VBComponents> VBComponents() const { return components_; }
  std::shared_ptr<ide::VBProjects> Collection() const { return collection_.lock(); }
  std::shared_ptr<ide::VBE> VBE() const;

  // A change not yet saved in the project or any of its components.
  bool IsDirty() const;
  // One in the .vbp itself: its settings or its list of members.
  bool OwnFileIsDirty() const noexcept { return dirty_; }
  void SetIsDirty(bool dirty);
  bool Saved() const { return !IsDirty(); }

  // Writes the project to a new .vbp and every component not yet saved or changed next to it.
  void SaveAs(std::string_view fileName);
  // Saves in place (the IDE's File > Save Project); a project never saved raises 75.
  void Save();
  // What Save would refuse before it writes anything: 75 naming the first of its files that changed
  // on disk since it was read.
  void CheckUnchangedOnDisk() const;
  // Where the project and its components are, to point them all back there when a save of many
  // files fails part-way.
  struct Location {
    std::string fileName;
    ProjectFile file;
    bool dirty = false;
    std::vector<std::pair<std::shared_ptr<VBComponent>, VBComponent::Location>> components;
    std::vector<std::pair<std::shared_ptr<Reference>, int32_t>> referenceLines;
  };
  Location Where() const;
  void MoveBack(const Location& where);

  // Makes a control library's controls available to the project's designers.
  void AddToolboxProgID(std::string_view progId, std::string_view fileName = {});
  bool InToolbox(std::string_view progId) const;
  // Add-in data kept in the .vbp under [section] key=value; a missing key raises 5.
  std::string ReadProperty(std::string_view section, std::string_view key) const;
  void WriteProperty(std::string_view section, std::string_view key, std::string_view value);

  // The IDE's side: load from a .vbp (the project is built fully before anything sees it).
  static std::shared_ptr<VBProject> Open(std::weak_ptr<ide::VBProjects> collection,
                                         std::string_view fileName);
  // The folder relative paths in the .vbp start from ("" when never saved).
  std::string Folder() const;

 private:
  VBProject() = default;
  void Init(std::weak_ptr<ide::VBProjects> collection, std::string name, vbext_ProjectType type);
  void WriteFile(const std::string& fileName);
  // The files a save to `target` replaces: the changed components' and the .vbp.
  void CheckUnchangedOnDisk(std::string_view target) const;

  std::weak_ptr<ide::VBProjects> collection_;
  std::string name_;
  std::string fileName_;
  vbext_ProjectType type_ = vbext_pt_StandardExe;
  ProjectFile file_;
  std::shared_ptr<ide::References> references_;
  std::shared_ptr<ide::VBComponents> components_;
  std::vector<std::string> toolbox_;  // control libraries added to the toolbox ("MSComctlLib")
  bool dirty_ = false;
  std::unordered_set<int32_t> missingLines_;  // members not on disk, loaded without: their lines stay
};

// Saves projects as one: `save` runs for each within one SaveScope, so that the files of all of them
// are written or none, and should any fail, every project points back where it was. Returns the files
// written. `copyFolder`, `freshCopy`: see SaveScope.
std::vector<std::string> SaveTogether(const std::vector<std::shared_ptr<VBProject>>& projects,
                                      const std::function<void(VBProject&)>& save,
                                      std::string_view copyFolder = {}, bool freshCopy = false);

// The file a component never saved gets when its project is saved into `folder` (a Windows path
// ending in "\"): its name and its kind's extension.
std::string NewComponentFile(std::string_view folder, const VBComponent& component);

}  // namespace ide
