/*
 * Creates the IDE's root object and keeps its open projects, active project and selected component
 * in step. Projects enter the list through Attach, whether new or opened from a file. Activation
 * and selection are stored before their events are raised, so a handler that asks the root object
 * sees the new state. The project list holds the root object weakly and locks it where events or
 * activation need it. A group file is read line by line in AddFromFile and written whole in
 * SaveAs.
 */
#include "platform/ide/vbe.h"

#include <algorithm>

#include "platform/ide/code_module.h"
#include "platform/ide/component.h"
#include "platform/ide/components.h"
#include "platform/ide/file_error.h"
#include "platform/ide/file_lines.h"
#include "platform/ide/item_lookup.h"
#include "platform/ide/project.h"
#include "platform/ide/project_file.h"
#include "platform/ide/project_io.h"
#include "platform/ide/project_paths.h"
#include "platform/ide/stopped_saves.h"
#include "platform/ide/window.h"
#include "platform/vb/error.h"
#include "platform/vb/faults.h"
#include "platform/vb/text.h"
#include "platform/win/paths.h"
#include "platform/win/wholefile.h"

namespace ide {

namespace {

// Whether two paths name one file: spelled alike, or reached through a symbolic link or a hard link.
bool SameFile(const std::string& a, const std::string& b) {
  // Equal spellings settle the matter without asking the file system.
  if (win::LinuxPath(a) == win::LinuxPath(b)) return true;
  auto one = win::VersionOf(a), other = win::VersionOf(b);
  // An inode number is unique only within its device, so both must match. A path for which no
  // version is found counts as a different file.
  return one && other && one->device == other->device && one->inode == other->inode;
}

}  // namespace

// The shared pointer must exist before the rest is built: the two collections keep a weak pointer
// to it, and InstallCommands calls weak_from_this.
std::shared_ptr<VBE> VBE::Create() {
  auto vbe = std::shared_ptr<VBE>(new VBE());
  vbe->projects_ = std::make_shared<ide::VBProjects>(vbe);
  vbe->addins_ = std::make_shared<ide::Addins>(vbe);
  vbe->InstallCommands();
  return vbe;
}

// Setting the project that is already active raises no event. Null clears the active project
// silently.
void VBE::SetActiveVBProject(const std::shared_ptr<VBProject>& project) {
  if (activeProject_.lock() == project) return;
  activeProject_ = project;
  if (project) events_->ProjectActivated(project);
}

// Making a pane current also moves the focus to its window, selects its component and, through
// SelectComponent, activates that component's project. Null only clears the current pane; the
// selection stays.
void VBE::SetActiveCodePane(const std::shared_ptr<CodePane>& pane) {
  vb::FaultPoint("ide.VBE.ActiveCodePane");
  codePanes_->SetCurrent(pane);
  if (!pane) return;
  pane->Window()->SetFocus();
  if (auto module = pane->CodeModule()) SelectComponent(module->Parent());
}

void VBE::SelectComponent(const std::shared_ptr<VBComponent>& component) {
  if (selected_.lock() == component) return;
  selected_ = component;
  if (!component) return;
  // The project is activated first, so a ComponentSelected handler finds the component's own
  // project active.
  if (auto project = component->Project()) SetActiveVBProject(project);
  events_->ComponentSelected(component);
}

std::shared_ptr<VBProject> VBProjects::Item(int32_t index) const {
  vb::FaultPoint("ide.VBProjects.Item");
  return projects_.Item(index);
}

std::shared_ptr<VBProject> VBProjects::Item(std::string_view name) const {
  vb::FaultPoint("ide.VBProjects.Item", name);
  if (auto found = FindNamed(projects_, name, &VBProject::Name)) return found;
  vb::Raise(vb::errSubscript);
}

// The project is in the list before ProjectAdded is raised. The active project is looked up only
// after the event, so a choice made by a handler stands.
void VBProjects::Attach(std::shared_ptr<VBProject> project) {
  projects_.Add(project);
  auto vbe = vbe_.lock();
  if (!vbe) return;
  vbe->Events()->ProjectAdded(project);
  if (!vbe->ActiveVBProject()) vbe->SetActiveVBProject(project);
}

std::shared_ptr<VBProject> VBProjects::Add(vbext_ProjectType type) {
  vb::FaultPoint("ide.VBProjects.Add");
  std::string name;
  // Takes the lowest free number: with Project1 and Project3 open, n = 1 is taken and n = 2 is
  // free, so the name is Project2.
  for (int32_t n = 1;; ++n) {
    name = "Project" + std::to_string(n);
    bool taken = false;
    for (const auto& p : projects_) taken = taken || vb::TextEquals(p->Name(), name);
    if (!taken) break;
  }
  auto project = VBProject::Create(weak_from_this(), name, type);
  Attach(project);
  return project;
}

// Works in two passes: every project is opened into a local list first, and only then are they
// attached. A file that fails to open therefore raises before any project has joined the list or
// been announced.
std::shared_ptr<VBProject> VBProjects::AddFromFile(std::string_view pathName) {
  vb::FaultPoint("ide.VBProjects.AddFromFile", pathName);
  win::FolderListingScope listings;
  TidyScope tidy;
  std::string path = win::FullPath(pathName);
  std::vector<std::shared_ptr<VBProject>> opened;
  // A project open twice would be saved twice, the second copy over the first.
  auto openOnce = [&](const std::string& file) {
    for (const auto& p : projects_)
      if (!p->FileName().empty() && SameFile(p->FileName(), file))
        vb::Raise(vb::errInvalidCall, "ide", file + ": the project is open already");
    for (const auto& p : opened)
      if (SameFile(p->FileName(), file))
        vb::Raise(vb::errInvalidCall, "ide", file + ": the group names the project twice");
    opened.push_back(VBProject::Open(weak_from_this(), file));
  };
  if (IsGroupFile(path)) {
    std::string eol;
    bool finalEol;
    FinishStoppedSaves({path});
    std::string bytes = ReadProjectFile(path);
    CheckAnsiText(bytes, path);
    auto lines = SplitFileLines(bytes, eol, finalEol);
    if (lines.empty() || vb::InStr(lines[0].text, "VBGROUP", vb::vbTextCompare) != 1)
      FileError(path, 1, "expected \"VBGROUP 5.0\"");
    for (size_t i = 1; i < lines.size(); ++i) {
      std::string_view line = lines[i].text;
      size_t eq = line.find('=');
      if (vb::Trim(line).empty()) continue;
      if (eq == std::string_view::npos) FileError(path, static_cast<int32_t>(i) + 1, "expected Key=Value");
      bool startup = false;
      std::string file = GroupMemberOfLine(line, FolderOf(path), &startup);
      if (file.empty()) continue;
      openOnce(file);
      // The startup project is remembered by name, which is what SaveAs compares.
      if (startup) groupStartup_ = opened.back()->Name();
    }
    if (opened.empty())
      FileError(path, static_cast<int32_t>(std::max<size_t>(lines.size(), 1)), "the group names no project");
    groupFile_ = path;
  } else {
    openOnce(path);
  }
  for (const auto& p : opened) Attach(p);
  // Attach activates a project only when none is active, so with others already open the first new
  // one is activated here.
  if (auto vbe = vbe_.lock()) vbe->SetActiveVBProject(opened.front());
  return opened.front();
}

void VBProjects::Remove(const std::shared_ptr<VBProject>& project) {
  vb::FaultPoint("ide.VBProjects.Remove", project ? project->Name() : std::string());
  if (!project) vb::Raise(vb::errObjectRequired);
  // Positions count from 1, so 0 means the project is not in this list.
  int32_t at = 0;
  int32_t i = 0;
  for (const auto& p : projects_) {
    ++i;
    if (p == project) at = i;
  }
  if (at == 0) vb::Raise(vb::errInvalidCall);
  auto vbe = vbe_.lock();
  // A project is removed with its own node selected in the Project window, so none of its components
  // is the selected one while the IDE tells of the removal.
  if (auto selected = vbe ? vbe->SelectedVBComponent() : nullptr; selected && selected->Project() == project)
    vbe->SelectComponent(nullptr);
  // The event comes while the project is still listed and its components are still attached, so a
  // handler can still read them.
  if (vbe) vbe->Events()->ProjectRemoved(project);
  projects_.Remove(at);
  for (const auto& c : *project->VBComponents()) c->Detach();
  if (!vbe) return;
  // A handler may have selected one of the components again. Once detached it has no project,
  // which is how it is recognised here.
  if (auto selected = vbe->SelectedVBComponent(); selected && selected->Project() == nullptr)
    vbe->SelectComponent(nullptr);
  if (vbe->ActiveVBProject() == project)
    vbe->SetActiveVBProject(projects_.Count() ? projects_.Item(1) : nullptr);
}

// The lines are gathered first and written in one go, so a project that was never saved raises
// before the group file is touched.
void VBProjects::SaveAs(std::string_view pathName) {
  vb::FaultPoint("ide.VBProjects.SaveAs", pathName);
  win::FolderListingScope listings;
  std::string path = win::FullPath(pathName);
  LineWriter lines("\r\n", true);
  lines.Add("VBGROUP 5.0");
  bool first = true;
  for (const auto& p : projects_) {
    if (p->FileName().empty())
      vb::Raise(vb::errPathFileAccess, "ide", "The project " + p->Name() + " was never saved");
    // Without a remembered name the first project is the startup one. With "Project2" remembered,
    // Project1 gets "Project=" and Project2 gets "StartupProject=".
    bool startup = groupStartup_.empty() ? first : vb::TextEquals(groupStartup_, p->Name());
    lines.Add(std::string(startup ? "StartupProject=" : "Project=") +
              RelativePath(FolderOf(path), p->FileName()));
    first = false;
  }
  WriteProjectFile(path, lines.Take());
  // Set only after the write, so a write that raises leaves the former group file name in place.
  groupFile_ = path;
}

}  // namespace ide
