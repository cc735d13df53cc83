// The Code Explorer's tree: the full build, the updates on the IDE's project and component events,
// and the procedures of a module filled in when it is opened.
#include <string>
#include <string_view>

#include "addin/services/basErrHandler.h"
#include "addin/services/globals.h"
#include "addin/services/late_bound.h"
#include "addin/services/object_ref.h"
#include "addin/toolwindows/docCodeExplorer.h"
#include "platform/ide/code_module.h"
#include "platform/ide/component.h"
#include "platform/ide/components.h"
#include "platform/ide/project.h"
#include "platform/ide/references.h"
#include "platform/ide/vbe.h"
#include "platform/ui/form.h"
#include "platform/ui/screen.h"
#include "platform/vb/like.h"
#include "platform/vb/text.h"

namespace {

constexpr std::string_view kJoin = "..";

struct Placement {
  std::string folder;
  std::string image;  // empty: the folder text
};

std::string HostFolder() {
  std::string host = HostLibraryName;
  if (host.empty())
    host = ObjRef(ObjRef(ObjRef(VBInstance)->ActiveVBProject())->References())->Item(2)->Name();
  return host == "Access" ? "Microsoft Access Class Objects" : "Microsoft " + host + " Objects";
}

std::string HostImage(const std::string& name) {
  if (vb::Like(name, "Report_*")) return "Report";
  if (vb::Like(name, "Sheet*")) return "Worksheet";
  if (vb::Like(name, "Chart*")) return "Chart";
  if (name == "ThisWorkbook") return "Workbook";
  if (name == "ThisDocument") return "WordDocument";
  return "Object";
}

// Where a component of this type goes; false for the types the tree leaves out.
bool PlacementOf(const ide::VBComponent& component, Placement& placement) {
  switch (static_cast<int32_t>(component.Type())) {
    case 1: placement = {"Modules", ""}; return true;
    case 2: placement = {"Class Modules", ""}; return true;
    case 3: placement = {"MSForms", "Object"}; return true;
    case 5: placement = {"Forms", ""}; return true;
    case 6: placement = {"Forms", "MDIForm"}; return true;
    case 7: placement = {"Property Pages", ""}; return true;
    case 8: placement = {"User Controls", ""}; return true;
    case 9: placement = {"User Documents", ""}; return true;
    case 11: placement = {"Designers", ""}; return true;
    case 100: placement = {HostFolder(), HostImage(component.Name())}; return true;
    default: return false;
  }
}

// A folder's key cannot be a module's: component names hold no "<".
std::string FolderKey(const std::string& projectKey, const std::string& folderText) {
  return projectKey + std::string(kJoin) + "<" + folderText + ">";
}

// The IDE watcher's timer, which a full build holds still.
ui::Timer& WatchTimer() {
  auto form = LateBound::FormNamed(basErrHandler::TimerFormName);
  return dynamic_cast<ui::Timer&>(form->Controls().Item("Timer1"));
}

}  // namespace

std::string docCodeExplorer::ProjectKey(const ide::ProjectRef& project) const {
  std::string key;
  vb::TryCall([&] {
    const std::string& name = ObjRef(project)->Name();
    key = name;
    if (!mcolProjects) return;
    for (const auto& record : *mcolProjects)
      if (record->Project.lock() == project) {
        key = record->Name;
        return;
      }
    // A project names no other: a later one of a name shown already (keys compare without case) is
    // numbered. Project names hold no "<".
    for (int32_t n = 2; mcolProjects->Contains(key); ++n) key = name + "<" + std::to_string(n) + ">";
  });
  return key;
}

std::string docCodeExplorer::ProjectText(const ide::ProjectRef& project) {
  std::string text;
  vb::TryCall([&] {
    text = ObjRef(project)->Name();
    const std::string& file = project->FileName();
    if (!file.empty()) text += " (" + file.substr(file.rfind('\\') + 1) + ")";
  });
  return text;
}

ide::ProjectRef docCodeExplorer::ProjectByKey(const std::string& key) const {
  ide::ProjectRef project;
  vb::TryCall([&] {
    const std::string projectKey = key.substr(0, key.find(kJoin));
    if (const auto* record = mcolProjects ? mcolProjects->Find(projectKey) : nullptr)
      project = (*record)->Project.lock();
    // Before the tree holds records, the key is the name.
    if (!project) project = ObjRef(ObjRef(VBInstance)->VBProjects())->Item(projectKey);
  });
  return project;
}

ide::ComponentRef docCodeExplorer::VBComponentGet(const std::string& strVBComponentNodeKey) const {
  ide::ComponentRef component;
  vb::TryCall([&] {
    auto parts = vb::Split(strVBComponentNodeKey, kJoin);
    auto project = ObjRef(ProjectByKey(parts.at(0)));
    component = ObjRef(project->VBComponents())->Item(parts.at(1));
  });
  return component;
}

bool docCodeExplorer::IsTmpProject(const ide::ProjectRef& project) {
  return vb::LCase(vb::Right(ObjRef(project)->FileName(), 4)) == ".tmp";
}

void docCodeExplorer::Initialize(bool fForce) {
  int32_t interval = 0;
  bool paused = false;
  vb::Handler h("docCodeExplorer.Initialize");
  bool built = h.Trap([&] {
    ui::Timer& watch = WatchTimer();
    interval = watch.Interval();
    auto projects = ObjRef(VBInstance)->VBProjects();
    if (ObjRef(projects)->Count() == 0) return;
    if (!fForce && mblnInitialized) return;
    if (!ProjectsChanged()) return;
    watch.SetInterval(0);
    paused = true;
    ui::Screen::SetMousePointer(ui::vbHourglass);

    mcolProjects = std::make_shared<vb::Collection<std::shared_ptr<clsProject>>>();
    tvProject->Nodes().Clear();
    // The smallest indentation the tree has.
    tvProject->SetIndentation(0);
    tvProject->SetImageList(ilIcons);
    for (const auto& project : *projects) {
      std::string key, text;
      if (!vb::TryCall([&] {
             key = ProjectKey(project);
             text = ProjectText(project);
           }).first)
        continue;
      auto node = ProjectNodeAdd(project, key, text);
      ProjectToTreeView(project);
      node->SetExpanded(true);
    }

    ui::Screen::SetMousePointer(ui::vbArrow);
    mblnInitialized = true;
    TimerStart();
    watch.SetInterval(interval);
    paused = false;
  });
  if (!built && paused) {
    vb::TryCall([&] { WatchTimer().SetInterval(interval); });
    ui::Screen::SetMousePointer(ui::vbArrow);
  }
}

// A project's node at the top of the tree, bold.
docCodeExplorer::NodeRef docCodeExplorer::ProjectNodeAdd(const ide::ProjectRef&, const std::string& key,
                                                         const std::string& text) {
  auto node = tvProject->Nodes().Add({}, ui::tvwLast, key, text, "Project");
  node->SetTag("Project");
  node->SetBold(true);
  return node;
}

bool docCodeExplorer::ProjectsChanged() const {
  bool changed = false;
  vb::TryCall([&] {
    if (!mcolProjects) {
      changed = true;
      return;
    }
    auto& projects = *ObjRef(ObjRef(VBInstance)->VBProjects());
    if (projects.Count() != mcolProjects->Count()) {
      changed = true;
      return;
    }
    for (const auto& project : projects)
      if (!mcolProjects->Contains(ProjectKey(project))) {
        changed = true;
        return;
      }
    // Each record's own project still open: a project of the same name opened in its place is another.
    for (const auto& record : *mcolProjects) {
      const auto shown = record->Project.lock();
      bool open = false;
      for (const auto& project : projects) open = open || project == shown;
      if (!open) {
        changed = true;
        return;
      }
    }
  });
  return changed;
}

void docCodeExplorer::ProjectToTreeView(const ide::ProjectRef& project) {
  // Each step reported, and the next one run.
  vb::Handler h("docCodeExplorer.ProjectToTreeView");
  auto record = std::make_shared<clsProject>();
  record->Name = ProjectKey(project);
  record->Project = project;
  h.Trap([&] {
    for (const auto& component : *ObjRef(project->VBComponents())) {
      h.Trap([&] { NodeVBComponentAdd(project, component); });
      h.Trap([&] { record->VBComponents.Add(component->Name(), component->Name()); });
    }
  });
  h.Trap([&] { mcolProjects->Add(record, record->Name); });
  FoldersSort(project);
}

bool docCodeExplorer::NodeVBComponentAdd(const ide::ProjectRef& project, const ide::ComponentRef& component) {
  vb::Handler h("docCodeExplorer.NodeVBComponentAdd");
  h.Trap([&] {
    std::string projectKey = ProjectKey(project);
    auto projectNode = tvProject->Nodes().Item(projectKey);
    Placement placement;
    if (!PlacementOf(*ObjRef(component), placement)) return;
    NodeModuleAdd(projectNode, FolderKey(projectKey, placement.folder), placement.folder,
                  projectKey + std::string(kJoin) + component->Name(), component, placement.image);
  });
  return true;
}

bool docCodeExplorer::NodeModuleAdd(const NodeRef& projectNode, const std::string& folderKey,
                                    const std::string& folderText, const std::string& moduleKey,
                                    const ide::ComponentRef& component, std::string image) {
  vb::TryCall([&] {
    if (image.empty()) image = folderText;
    // Read first: a module whose code cannot be reached is left out, not shown half made.
    int32_t lines = ObjRef(component->CodeModule())->CountOfLines();
    auto& nodes = tvProject->Nodes();
    auto folder = nodes.Exists(folderKey) ? nodes.Item(folderKey) : nullptr;
    if (!folder) {
      folder = nodes.Add(projectNode, ui::tvwChild, folderKey, folderText, "FolderClosed");
      folder->SetExpandedImage("FolderOpen");
      folder->SetTag("Folder");
    }
    folder->SetSorted(false);
    auto module = nodes.Add(folder, ui::tvwChild, moduleKey, component->Name(), image);
    module->SetTag("CodeModule");
    // The placeholder makes the module openable; opening it lists its procedures.
    if (lines > 0) nodes.Add(module, ui::tvwChild, moduleKey + ".(Declaration)", "(Declaration)", "CodeItem");
  });
  return true;
}

void docCodeExplorer::FoldersSort(const ide::ProjectRef& project) {
  vb::TryCall([&] {
    for (auto folder = tvProject->Nodes().Item(ProjectKey(project))->Child(); folder; folder = folder->Next())
      folder->SetSorted(true);
  });
}

void docCodeExplorer::VBProjectAdd(const ide::ProjectRef& rVBProject) {
  vb::TryCall([&] {
    if (IsTmpProject(rVBProject)) return;
    std::string key = ProjectKey(rVBProject);
    tvProject->SetSorted(false);
    auto node = ProjectNodeAdd(rVBProject, key, ProjectText(rVBProject));
    tvProject->SetSorted(true);
    node->SetExpanded(true);
    auto record = std::make_shared<clsProject>();
    record->Name = key;
    record->Project = rVBProject;
    for (const auto& component : *ObjRef(rVBProject->VBComponents())) {
      record->VBComponents.Add(component->Name(), component->Name());
      NodeVBComponentAdd(rVBProject, component);
    }
    ObjRef(mcolProjects)->Add(record, record->Name);
  });
}

void docCodeExplorer::VBProjectRemove(const std::string& strVBProjectName) {
  if (strVBProjectName.empty()) return;
  vb::TryCall([&] {
    if (tvProject->Nodes().Count() > 0) tvProject->Nodes().Remove(strVBProjectName);
    if (ObjRef(mcolProjects)->Count() > 0) mcolProjects->Remove(strVBProjectName);
  });
}

// A project the tree does not show gets a key no node has: nothing goes.
void docCodeExplorer::VBProjectRemove(const ide::ProjectRef& project) {
  VBProjectRemove(ProjectKey(project));
}

void docCodeExplorer::VBComponentAdd(const ide::ComponentRef& rVBComponent) {
  vb::TryCall([&] {
    auto project = ObjRef(ObjRef(rVBComponent)->Collection())->Parent();
    std::string key = ProjectKey(project);
    (void)tvProject->Nodes().Item(key);  // a project the tree does not show ends it
    NodeVBComponentAdd(project, rVBComponent);
    FoldersSort(project);
    ObjRef(mcolProjects)->Item(key)->VBComponents.Add(rVBComponent->Name(), rVBComponent->Name());
  });
}

void docCodeExplorer::VBComponentRemove(const std::string& strProjectName,
                                        const std::string& strComponentName) {
  vb::TryCall([&] {
    tvProject->Nodes().Remove(strProjectName + std::string(kJoin) + strComponentName);
    ObjRef(mcolProjects)->Item(strProjectName)->VBComponents.Remove(strComponentName);
  });
}

void docCodeExplorer::VBComponentRemove(const ide::ProjectRef& project, const std::string& strComponentName) {
  VBComponentRemove(ProjectKey(project), strComponentName);
}

vb::Collection<std::string> docCodeExplorer::ProceduresCollect(const ide::ComponentRef& component) {
  vb::Collection<std::string> items;
  // A failure (a text met twice) keeps what was collected.
  vb::TryCall([&] {
    auto module = ObjRef(component)->CodeModule();
    int32_t count = ObjRef(module)->CountOfLines();
    std::string previous;
    auto previousKind = ide::vbext_pk_Proc;
    for (int32_t line = 1; line <= count; ++line) {
      auto kind = ide::vbext_pk_Proc;
      std::string name = module->ProcOfLine(line, kind);
      if (name.empty()) name = "(Declaration)";
      if (name == previous && kind == previousKind) continue;
      std::string text = name;
      if (kind == ide::vbext_pk_Let)
        text += " (Property Let)";
      else if (kind == ide::vbext_pk_Set)
        text += " (Property Set)";
      else if (kind == ide::vbext_pk_Get)
        text += " (Property Get)";
      items.Add(text, text);
      previous = std::move(name);
      previousKind = kind;
    }
  });
  return items;
}

bool docCodeExplorer::ModuleNodeFill(const NodeRef& node) {
  // Each step runs whatever the one before it did.
  ide::ComponentRef component;
  std::string moduleKey;
  vb::TryCall([&] {
    moduleKey = node->Key();
    component = ObjRef(ObjRef(ProjectByKey(moduleKey))->VBComponents())->Item(node->Text());
  });
  vb::TryCall([&] { node->SetSorted(false); });
  vb::TryCall([&] {
    while (node->Children() > 0) tvProject->Nodes().Remove(node->Child()->Key());
  });
  vb::TryCall([&] {
    for (const std::string& text : ProceduresCollect(component))
      tvProject->Nodes()
          .Add(node, ui::tvwChild, moduleKey + std::string(kJoin) + text, text, "CodeItem")
          ->SetTag("CodeItem");
  });
  vb::TryCall([&] { node->SetSorted(true); });
  return true;
}

void docCodeExplorer::ModuleNodeRefresh(const ide::ComponentRef& component, const NodeRef& moduleNode) {
  vb::TryCall([&] {
    if (ProceduresCollect(component).Count() != ObjRef(moduleNode)->Children()) tvProject_Expand(moduleNode);
  });
}

void docCodeExplorer::tvProject_Expand(const NodeRef& node) {
  if (node && vb::Like(node->Tag(), "CodeModule")) ModuleNodeFill(node);
}
