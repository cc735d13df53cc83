/*
 * Builds the model and keeps it current. ProjectModelSync first lets ProjectModelFollow decide
 * whether the active project needs a whole read through ProjectInitialize; if not, it compares the
 * references and the standard modules with the lists kept from the last time and rereads just what
 * differs. ReferencesSeen and StdModules are those kept lists, so they must be replaced whenever
 * the model catches up. Steps run under separate traps, so that one failure does not stop the
 * rest.
 */
#include "addin/model/model_upkeep.h"

#include <set>
#include <vector>

#include "addin/model/active_project.h"
#include "addin/model/clsScanLibraryFolder.h"
#include "addin/model/clsScanProject.h"
#include "addin/model/clsScanTLI.h"
#include "addin/services/globals.h"
#include "addin/services/host_window.h"
#include "addin/services/modIniVarsQuillo.h"
#include "addin/services/object_ref.h"
#include "addin/services/tool_windows.h"
#include "platform/ide/code_module.h"
#include "platform/ide/component.h"
#include "platform/ide/components.h"
#include "platform/ide/project.h"
#include "platform/ide/references.h"
#include "platform/ide/vbe.h"
#include "platform/ui/dispatch.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace basGlobal {

namespace {

// These overloads let CollectionRemoveByProject read the project in one way, whether the item
// offers it as a method or as a plain member.
const std::string& ProjectOf(const std::shared_ptr<Ky_ProcDef>& item) {
  return item->Project();
}
const std::string& ProjectOf(const std::shared_ptr<clsGroup>& item) {
  return item->Project;
}
const std::string& ProjectOf(const std::shared_ptr<clsEnum>& item) {
  return item->Project();
}
const std::string& ProjectOf(const std::shared_ptr<clsLibClass>& item) {
  return item->Project;
}

// After a whole read: the Code Explorer's tree, and its window as its setting says until once shown.
void CodeExplorerRefresh() {
  // The tree and the window are handled in separate calls, so a failure to rebuild the tree still
  // leaves the window following its setting.
  vb::TryCall([] { ui::CallByName(DocumentObject(CodeExplorerDoc), "Initialize", {true}); });
  vb::TryCall([] {
    if (!vb::CBool(ui::CallByName(DocumentObject(CodeExplorerDoc), "OnceOpened")))
      WindowFollowsSetting(*ObjRef(CodeExplorerWindow), Setting::ViewCodeExplorerWindow);
  });
}

}  // namespace

// The body is visible in this file alone, so each collection type used elsewhere needs an
// instantiation below, and its item type a ProjectOf overload. Errors are swallowed here and do
// not reach the caller's handler.
template <class Collection>
void CollectionRemoveByProject(const std::string& name, Collection& collection) {
  vb::TryCall(
      [&] { collection.RemoveIf([&](const auto& item) { return vb::TextEquals(ProjectOf(item), name); }); });
}
template void CollectionRemoveByProject(const std::string&, ProcCollection&);
template void CollectionRemoveByProject(const std::string&, GroupCollection&);
template void CollectionRemoveByProject(const std::string&, EnumCollection&);
template void CollectionRemoveByProject(const std::string&, LibClassCollection&);

// Each step has a trap of its own, and the order matters: a collection has to exist before the
// scan that fills it.
void ProjectInitialize(bool) {
  vb::Handler h("basGlobal.ProjectInitialize");
  h.Trap([&] { HostWindowFocus(); });
  h.Trap([&] { ProjectProcs = std::make_shared<ProcCollection>(); });
  h.Trap([&] { clsScanProject().init("", true); });
  // All of these are created before the two scans that follow, which dereference them. ProcGroups
  // is filled by both scans, so creating it again between them would lose the library groups.
  h.Trap([&] {
    LibraryProcs = std::make_shared<Ky_ProcDefs>();
    LibraryFolderProcs = std::make_shared<Ky_ProcDefs>();
    ProcGroups = std::make_shared<GroupCollection>();
    LibraryClasses = std::make_shared<LibClassCollection>();
    LibraryEnums = std::make_shared<colEnums>();
    ReferencesSeen = std::make_shared<NameCollection>();
  });
  h.Trap([&] {
    // The empty name asks for all references, where NewRefLibAdd passes the name of one.
    clsScanTLI().init(*LibraryProcs, *ProcGroups, *LibraryEnums, *LibraryClasses, *ReferencesSeen, "");
  });
  h.Trap([&] { clsScanLibraryFolder().init(*LibraryFolderProcs, *ProcGroups); });
  // The lengths taken here are the baseline that the next ProjectModelSync compares with.
  h.Trap([&] {
    StdModules = std::make_shared<ItemCollection>();
    StdModulesGet(*StdModules);
  });
}

// The collections become empty, not null, so code that dereferences them, such as ModuleRemove,
// still finds an object. The library collections stay as they are.
void ProjectModelClear() {
  ProjectProcs = std::make_shared<ProcCollection>();
  ProjectVariables = std::make_shared<VariableCollection>();
  ProjectConstants = std::make_shared<ConstantCollection>();
  ProjectEnums = std::make_shared<EnumCollection>();
  ProjectTypes = std::make_shared<TypeCollection>();
  StdModules = std::make_shared<ItemCollection>();
}

void StdModulesGet(ItemCollection& modules) {
  vb::Handler h("basGlobal.StdModulesGet");
  std::vector<std::shared_ptr<ide::VBComponent>> components;
  // The components are gathered first so that each can then be read under its own trap: one that
  // fails is left out and the others are still listed. If the gathering itself fails, modules is
  // left untouched.
  if (!h.Trap([&] {
        for (const auto& component : *active_project::Project()->VBComponents())
          components.push_back(component);
      }))
    return;
  for (const auto& component : components)
    h.Trap([&] {
      if (component->Type() != ide::vbext_ct_StdModule) return;
      auto item = std::make_shared<clsItem>();
      item->Name = component->Name();
      const auto code_module = ObjRef(component->CodeModule());
      const int32_t count = code_module->CountOfLines();
      // Len(Lines(1, CountOfLines)) without the copy: every tick asks it of every standard module.
      item->Value = vb::Variant(static_cast<int32_t>(code_module->LinesView(1, count).Length()));
      modules.Add(item, item->Name);
    });
}

bool ProjectModelFollow() {
  std::shared_ptr<ide::VBProject> project;
  vb::TryCall([&] { project = ObjRef(VBInstance)->ActiveVBProject(); });
  if (!project) return false;
  // A failed read leaves the name empty, so the next call tries again.
  if (HostLibraryName.empty())
    vb::TryCall([&] { HostLibraryName = ObjRef(project->References())->Item(2)->Name(); });
  std::string fileName;
  vb::TryCall([&] { fileName = project->FileName(); });
  if (fileName.empty()) fileName = "NewProject";
  // A matching file name is not enough: while ProjectProcs is unset nothing has been read yet, and
  // the whole read must still run.
  if (vb::TextEquals(fileName, CurrentProjectFile) && ProjectProcs) return false;
  CurrentProjectFile = fileName;
  ProjectInitialize(false);
  CodeExplorerRefresh();
  return true;
}

void ProjectModelSync() {
  // A whole read has just refreshed everything, so comparing the lists would be wasted work.
  if (ProjectModelFollow()) return;
  // No project open: nothing to follow.
  if (!ProjectProcs) return;
  auto current = std::make_shared<ItemCollection>();
  vb::TryCall([&] { ReferencesSync(); });
  vb::TryCall([&] { StdModulesGet(*current); });
  // A module listed at length 1200 that now measures 1250 is removed and read again; one with an
  // unknown name is just read.
  vb::TryCall([&] {
    const ItemCollection& known = *ObjRef(StdModules);
    for (const auto& item : *current) {
      const auto* old = known.Find(item->Name);
      if (!old) {
        ModuleAdd(item->Name);
      } else if (!((*old)->Value == item->Value)) {
        // Removal has to come first. It matches by module name, so run after the scan it would
        // take the fresh items out too.
        ModuleRemove(item->Name);
        ModuleAdd(item->Name);
      }
    }
  });
  // Catches modules that are gone. A renamed one was added under its new name above and loses its
  // old items here.
  vb::TryCall([&] {
    for (const auto& item : *ObjRef(StdModules))
      if (!current->Contains(item->Name)) ModuleRemove(item->Name);
  });
  // The list just read is what the IDE holds now: it need not be read a second time.
  StdModules = current;
  vb::TryCall([&] { HostWindowFocus(); });
}

void ModuleAdd(const std::string& name) {
  vb::Handler h("basGlobal.ModuleAdd");
  h.Trap([&] { clsScanProject().init(name, false); });
}

// The steps share one trap, so an error in one skips those after it.
void ModuleRemove(const std::string& name) {
  vb::Handler h("basGlobal.ModuleRemove");
  h.Trap([&] {
    auto of_module = [&](const auto& item) { return vb::TextEquals(item->ModuleName(), name); };
    ObjRef(ProjectProcs)->RemoveIf(of_module);
    ObjRef(ProjectVariables)->RemoveIf(of_module);
    ObjRef(ProjectConstants)->RemoveIf(of_module);
    // The members of the module's enums carry no module name: they go with their enum.
    std::set<std::string> enums;
    // The test also collects the names of the enums it removes, so this must run before the
    // constants are searched for their members. Names are lowered on both sides, which makes the
    // match ignore case.
    ObjRef(ProjectEnums)->RemoveIf([&](const std::shared_ptr<clsEnum>& item) {
      if (!vb::TextEquals(item->Module(), name)) return false;
      enums.insert(vb::LCase(item->Name()));
      return true;
    });
    if (!enums.empty())
      ProjectConstants->RemoveIf([&](const std::shared_ptr<clsConstant>& item) {
        // The EnumMember test comes first so that ordinary constants are never matched by enum
        // name.
        return item->EnumMember() && enums.count(vb::LCase(item->EnumName())) != 0;
      });
    ObjRef(ProjectTypes)->RemoveIf([&](const std::shared_ptr<clsType>& item) {
      return vb::TextEquals(item->Module(), name);
    });
  });
}

// The old names are copied before ReferencesSeen is replaced, as they are what the new list is
// compared with. With A, B, C before and A, B, D now, D is read and C's items are removed.
void ReferencesSync() {
  std::vector<std::string> old_names;
  if (ReferencesSeen) old_names.assign(ReferencesSeen->begin(), ReferencesSeen->end());
  ReferencesSeen = std::make_shared<NameCollection>();
  std::vector<std::string> new_names;
  vb::TryCall([&] {
    for (const auto& reference : *active_project::Project()->References())
      vb::TryCall([&] {
        // Skipped references do not reach the new list, so a library whose reference breaks counts
        // as removed and its items leave the model.
        if (reference->IsBroken() || reference->FullPath().empty()) return;
        const std::string name = reference->Name();
        // Adding has its own call so that a failure, such as a key already taken, does not keep
        // the name out of new_names.
        vb::TryCall([&] { ReferencesSeen->Add(name, name); });
        new_names.push_back(name);
      });
  });
  // The order counts in this quick test. A mere reordering gets past it, but the loops below then
  // find nothing to add or remove.
  if (old_names == new_names) return;
  // Whole names are compared: a library whose name holds another's is no match for it.
  auto held = [](const std::vector<std::string>& names, const std::string& name) {
    for (const std::string& n : names)
      if (n == name) return true;
    return false;
  };
  for (const std::string& name : new_names)
    if (!held(old_names, name)) NewRefLibAdd(name);
  for (const std::string& name : old_names)
    if (!held(new_names, name)) RefLibRemove(name);
}

void NewRefLibAdd(const std::string& name) {
  vb::Handler h("basGlobal.NewRefLibAdd");
  h.Trap([&] {
    clsScanTLI().init(*ObjRef(LibraryProcs), *ObjRef(ProcGroups), *ObjRef(LibraryEnums),
                      *ObjRef(LibraryClasses), *ObjRef(ReferencesSeen), name);
  });
}

// ReferencesSeen is not touched, because ReferencesSync has already rebuilt it without this name.
// The procedures in LibraryFolderProcs stay as well.
void RefLibRemove(const std::string& name) {
  vb::Handler h("basGlobal.RefLibRemove");
  h.Trap([&] {
    CollectionRemoveByProject(name, ObjRef(LibraryProcs)->Items());
    CollectionRemoveByProject(name, *ObjRef(ProcGroups));
    CollectionRemoveByProject(name, ObjRef(LibraryEnums)->Items());
    CollectionRemoveByProject(name, *ObjRef(LibraryClasses));
  });
}

}  // namespace basGlobal
