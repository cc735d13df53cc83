/*
 * Builds a project from its file or from nothing, keeps the file's lines in step with its objects,
 * and saves project and components as one step. Open gives references and components the id of the
 * line they came from, and WriteFile uses those ids to decide which lines stay, go or are added.
 * Name, type, description, properties and toolbox changes reach file_ at once, while reference and
 * component lines wait for WriteFile. A save first records a Location, so that a failure can put
 * the state in memory back through MoveBack.
 */
#include "platform/ide/project.h"

#include <optional>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "platform/ide/component.h"
#include "platform/ide/component_prefetch.h"
#include "platform/ide/components.h"
#include "platform/ide/control_classes.h"
#include "platform/ide/file_error.h"
#include "platform/ide/module_file.h"
#include "platform/ide/project_io.h"
#include "platform/ide/project_paths.h"
#include "platform/ide/references.h"
#include "platform/ide/stopped_saves.h"
#include "platform/ide/vbe.h"
#include "platform/ui/user.h"
#include "platform/vb/error.h"
#include "platform/vb/faults.h"
#include "platform/vb/text.h"
#include "platform/win/paths.h"
#include "platform/win/wholefile.h"

namespace ide {

namespace {

// Read in both directions: TypeText goes from type to text, and Open from text, in any letter
// case, to type.
const std::pair<std::string_view, vbext_ProjectType> kTypes[] = {{"Exe", vbext_pt_StandardExe},
                                                                 {"OleExe", vbext_pt_ActiveXExe},
                                                                 {"OleDll", vbext_pt_ActiveXDll},
                                                                 {"Control", vbext_pt_ActiveXControl}};

std::string_view TypeText(vbext_ProjectType type) {
  for (const auto& [text, t] : kTypes)
    if (t == type) return text;
  return "Exe";
}

// A component's line as written stays while it names the same file: letter case that the disk spells
// otherwise is no rename.
std::string KeptLine(std::string fresh, const std::string& written) {
  // The path starts after "; " or, without one, after the '='. In "Class=Foo; foo.cls" it starts
  // at 11, so a written "Class=Foo; FOO.CLS" is kept, while a difference in the first 11
  // characters, even of letter case, gives the fresh line.
  size_t semi = fresh.find("; ");
  size_t path = semi != std::string::npos ? semi + 2 : fresh.find('=') + 1;
  if (written.size() == fresh.size() && written.compare(0, path, fresh, 0, path) == 0 &&
      vb::TextEquals(std::string_view(written).substr(path), std::string_view(fresh).substr(path)))
    return written;
  return fresh;
}

const ControlLibrary* LibraryOfObjectLine(std::string_view value) {
  // {GUID}#2.0#0; FILE.OCX
  std::string guid(value.substr(0, value.find('#')));
  // The comparison stops at the first '#', so the version in the line does not matter. For a
  // library not found here, Open adds nothing to the toolbox, but the line stays in the file.
  for (std::string_view lib : {"MSComctlLib", "MSComDlg", "RichTextLib"}) {
    const ControlLibrary* l = FindControlLibrary(lib);
    if (l && vb::TextEquals(l->reference.substr(0, l->reference.find('#')), guid)) return l;
  }
  return nullptr;
}

}  // namespace

std::shared_ptr<VBProject> VBProject::Create(std::weak_ptr<ide::VBProjects> collection, std::string name,
                                             vbext_ProjectType type) {
  auto p = std::shared_ptr<VBProject>(new VBProject());
  p->Init(std::move(collection), name, type);
  // The file starts with its Type line because new Reference and component lines go in at index 1
  // or later.
  p->file_ = ProjectFile::Parse("Type=" + std::string(TypeText(type)) + "\r\n", name);
  Reference::Data stdole;
  ParseReferenceLine(
      "*\\G{00020430-0000-0000-C000-000000000046}#2.0#0#C:\\WINDOWS\\system32\\stdole2.tlb#OLE Automation",
      stdole);
  p->references_->Attach(stdole,
                         "Reference=*\\G{00020430-0000-0000-C000-000000000046}#2.0#0#C:"
                         "\\WINDOWS\\system32\\stdole2.tlb#OLE Automation");
  p->file_.Set("Name", name, true);
  return p;
}

// Kept apart from the constructor because weak_from_this yields an empty pointer until a
// shared_ptr owns the object. References and components need that pointer back to the project.
void VBProject::Init(std::weak_ptr<ide::VBProjects> collection, std::string name, vbext_ProjectType type) {
  collection_ = std::move(collection);
  name_ = std::move(name);
  type_ = type;
  references_ = std::make_shared<ide::References>(weak_from_this());
  references_->AddBuiltIns();
  components_ = std::make_shared<ide::VBComponents>(weak_from_this());
}

std::shared_ptr<VBProject> VBProject::Open(std::weak_ptr<ide::VBProjects> collection,
                                           std::string_view fileName) {
  vb::FaultPoint("ide.VBProject.Open", fileName);
  std::string path = win::FullPath(fileName);
  TidyScope tidy;
  FinishStoppedSaves({path});
  std::string bytes = ReadProjectFile(path);
  auto p = std::shared_ptr<VBProject>(new VBProject());
  // Set before any member line is read, since Folder() derives from it and member paths are
  // resolved against that folder.
  p->fileName_ = path;
  ProjectFile file = ProjectFile::Parse(bytes, path);
  vbext_ProjectType type = vbext_pt_StandardExe;
  bool known = false;
  std::string typeText = file.Get("Type");
  for (const auto& [text, t] : kTypes)
    if (vb::TextEquals(text, typeText)) {
      type = t;
      known = true;
    }
  if (!known) FileError(path, 1, "unknown project type \"" + typeText + "\"");
  std::string name = file.Get("Name");
  // An empty name is accepted here and replaced below by the base name of the file.
  if (auto why = name.empty() ? std::string() : WhyNotALegalName(name, kMaxIdentifierLength); !why.empty()) {
    // The search has no end test: it relies on the non-empty name having come from a Name line.
    int32_t number = 1;
    while (!vb::TextEquals(file.Lines()[static_cast<size_t>(number - 1)].key, "Name")) ++number;
    // A name that holds quotes of its own is shown as written, not wrapped in more.
    std::string shown = name.find('"') == std::string::npos ? "\"" + name + "\"" : name;
    FileError(path, number, shown + " is not a legal project name: " + why);
  }
  p->Init(std::move(collection), name.empty() ? BaseNameOf(path) : name, type);
  p->file_ = std::move(file);
  // Lines from this index on are not read as references, objects or members, and WriteFile copies
  // them through unchanged.
  const size_t end = p->file_.MainEnd();
  // A member's line: its type and its file's full path; 0 and "" for another line. Raises naming the
  // project's line for one that does not say which file.
  auto member = [&](const ProjectLine& line, int32_t number) -> std::pair<vbext_ComponentType, std::string> {
    try {
      return MemberOfLine(line, p->Folder());
    } catch (const vb::Error& e) {
      FileError(path, number, e.Description());
    }
  };
  // The members' code files are read ahead on other threads; each is taken in its turn below.
  std::vector<ComponentPrefetch::File> code;
  // A line that raises is passed over in this pass; the main loop reads it again and reports it in
  // its turn.
  for (size_t i = 0; i < end; ++i)
    vb::TryCall([&] {
      auto [type, file] = member(p->file_.Lines()[i], static_cast<int32_t>(i) + 1);
      if (type != 0 && HasCode(type)) code.push_back({file, type});
    });
  std::vector<std::string> members;
  for (const auto& file : code) members.push_back(file.path);
  // The member paths are known only now, and this has to run before the prefetch starts to read
  // those files, as the same call for the project file ran before its read.
  FinishStoppedSaves(members);
  const auto vbe = p->VBE();
  ComponentPrefetch ahead(code, !vbe || vbe->Options().indexCodeAhead);
  // Every file is read before the project is handed out: a bad one refuses the whole project.
  for (size_t i = 0; i < end; ++i) {
    const ProjectLine& line = p->file_.Lines()[i];
    int32_t number = static_cast<int32_t>(i) + 1;
    if (vb::TextEquals(line.key, "Reference")) {
      Reference::Data data;
      if (!ParseReferenceLine(line.value, data))
        FileError(path, number, "malformed Reference \"" + line.value + "\"");
      p->references_->Attach(std::move(data), line.raw);
      // The reference just attached is the last one, so it is reached through the count. Without
      // its line id, WriteFile would drop the old line and add a new one.
      p->references_->Item(p->references_->Count())->lineId = line.id;
      continue;
    }
    if (vb::TextEquals(line.key, "Object")) {
      if (const ControlLibrary* lib = LibraryOfObjectLine(line.value)) p->toolbox_.emplace_back(lib->library);
      continue;
    }
    // This call is outside the try below, so a malformed member line refuses the project without
    // asking the person.
    auto [type, componentPath] = member(line, number);
    if (type == 0) continue;
    std::shared_ptr<VBComponent> component;
    std::optional<vb::Error> refused;
    // A duplicate name raises inside this try as well, and so leads to the same question as a file
    // that cannot be read.
    try {
      component = VBComponent::Load(p->components_, componentPath, type, &ahead);
      if (p->components_->Find(component->Name()))
        FileError(path, number, "a second component named " + component->Name());
    } catch (const vb::Error& e) {
      refused = e;
    }
    if (refused) {
      // A member that is not on disk, or that cannot be read: the person may load the rest, and its
      // line stays as written.
      const vb::Error& e = *refused;
      bool missing = e.Number() == vb::errFileNotFound || e.Number() == vb::errPathNotFound;
      std::string why = missing ? "File not found: '" + componentPath + "'" : e.Description();
      if (ui::MsgBox(why + "\r\n\r\nContinue loading project?", ui::vbYesNo + ui::vbExclamation,
                     "Microsoft Visual Basic") == ui::vbYes) {
        // No component will carry this line's id, so WriteFile needs the set to tell a skipped
        // member from a removed one.
        p->missingLines_.insert(line.id);
        continue;
      }
      if (e.Number() == errInvalidFileFormat) throw e;
      // The member's own error names it; the project's line says where it is listed.
      vb::Raise(e.Number(), "ide", path + "(" + std::to_string(number) + "): " + e.Description());
    }
    component->projectLineId = line.id;
    component->projectLineRaw = line.raw;
    p->components_->Attach(component, false);
  }
  // Cleared last, so that nothing done while loading leaves a newly opened project dirty.
  p->dirty_ = false;
  for (const auto& c : *p->components_) c->SetIsDirty(false);
  return p;
}

// The collection is held weakly, so the result is nullptr once it is gone, and callers have to
// test for that.
std::shared_ptr<VBE> VBProject::VBE() const {
  auto collection = collection_.lock();
  return collection ? collection->VBE() : nullptr;
}

std::string VBProject::Folder() const {
  return fileName_.empty() ? std::string() : FolderOf(fileName_);
}

void VBProject::SetName(std::string_view name) {
  vb::FaultPoint("ide.VBProject.Name", name_);
  // The comparison is exact: a change of letter case alone counts as a rename.
  if (name == name_) return;
  if (!IsLegalName(name)) vb::Raise(vb::errInvalidCall, "ide", "Invalid project name: " + std::string(name));
  std::string old = name_;
  name_ = std::string(name);
  file_.Set("Name", name_, true);
  dirty_ = true;
  // Sent last, so that listeners find the new name already in place and get the old one as an
  // argument.
  if (auto vbe = VBE()) vbe->Events()->ProjectRenamed(shared_from_this(), old);
}

void VBProject::SetType(vbext_ProjectType type) {
  type_ = type;
  file_.Set("Type", TypeText(type), false);
  dirty_ = true;
}

void VBProject::SetDescription(std::string_view description) {
  file_.Set("Description", description, true);
  dirty_ = true;
}

bool VBProject::IsDirty() const {
  if (dirty_) return true;
  for (const auto& c : *components_)
    if (c->IsDirty()) return true;
  return false;
}

// Clearing reaches down to the components, but setting touches the project's own flag alone;
// otherwise clean components would be saved again.
void VBProject::SetIsDirty(bool dirty) {
  dirty_ = dirty;
  if (!dirty)
    for (const auto& c : *components_) c->SetIsDirty(false);
}

void VBProject::AddToolboxProgID(std::string_view progId, std::string_view fileName) {
  vb::FaultPoint("ide.VBProject.AddToolboxProgID", progId);
  if (InToolbox(progId)) return;
  const ControlLibrary* lib = FindControlLibrary(progId);
  if (!lib)
    vb::Raise(vb::errCantCreateObject, "ide", "Control library not registered: " + std::string(progId));
  toolbox_.emplace_back(lib->library);
  // The library's Object line goes after the last Reference or Object line.
  auto& lines = file_.Lines();
  // With Type, Reference, Object and Form lines, `at` ends as 3 and the new line lands between
  // Object and Form. With neither kind present it follows the first line, and the min below covers
  // a file with no lines.
  size_t at = 1;
  for (size_t i = 0, end = file_.MainEnd(); i < end; ++i)
    if (vb::TextEquals(lines[i].key, "Reference") || vb::TextEquals(lines[i].key, "Object")) at = i + 1;
  std::string value = std::string(lib->reference) + "; " + std::string(lib->file);
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(std::min(at, lines.size())),
               ProjectLine{"Object", value, "Object=" + value, file_.NewId()});
  dirty_ = true;
}

bool VBProject::InToolbox(std::string_view progId) const {
  // Names that start with "VB." need no library and no toolbox entry.
  if (progId.size() > 3 && vb::TextEquals(progId.substr(0, 3), "VB.")) return true;
  const ControlLibrary* lib = FindControlLibrary(progId);
  if (!lib) return false;
  for (const auto& t : toolbox_)
    if (vb::TextEquals(t, lib->library)) return true;
  return false;
}

std::string VBProject::ReadProperty(std::string_view section, std::string_view key) const {
  auto value = file_.GetIn(section, key);
  if (!value)
    vb::Raise(vb::errInvalidCall, "ide", "No property " + std::string(section) + "." + std::string(key));
  return *value;
}

void VBProject::WriteProperty(std::string_view section, std::string_view key, std::string_view value) {
  file_.SetIn(section, key, value);
  dirty_ = true;
}

void VBProject::WriteFile(const std::string& fileName) {
  // Lines of references and components follow their objects: kept where they were, dropped when the
  // object left, new ones after the last of their kind.
  std::unordered_set<int32_t> liveRefs;
  for (const auto& r : *references_)
    if (r->lineId) liveRefs.insert(r->lineId);
  // The components by the line they were read from, looked up once per line.
  std::unordered_map<int32_t, std::vector<VBComponent*>> liveComponents;
  // Ids of 0 are left out here: they mark objects without a line yet, which newRefs and
  // newComponents take care of.
  for (const auto& c : *components_)
    if (c->projectLineId) liveComponents[c->projectLineId].push_back(c.get());
  auto& old = file_.Lines();
  size_t end = file_.MainEnd();
  // Stored as index + 1, so 0 means none was found and any other value is the place right after
  // that line.
  size_t lastRef = 0, lastObject = 0, lastComponent = 0;
  for (size_t i = 0; i < end; ++i) {
    if (vb::TextEquals(old[i].key, "Reference"))
      lastRef = i + 1;
    else if (vb::TextEquals(old[i].key, "Object"))
      lastObject = i + 1;
    else if (ComponentKey(old[i].key) != 0)
      lastComponent = i + 1;
  }
  size_t refsAt = lastRef ? lastRef : 1;
  // Without component lines, new ones go after the references and objects. Type, Reference, Object
  // gives lastRef 2 and lastObject 3, so references go in at 2 and components at 3.
  size_t componentsAt = lastComponent ? lastComponent : std::max({lastRef, lastObject, size_t{1}});
  std::vector<ProjectLine> lines;
  auto newRefs = [&] {
    for (const auto& r : *references_)
      if (!r->BuiltIn() && r->lineId == 0) {
        r->lineId = file_.NewId();
        // "Reference=" is ten characters long, so the cut leaves the value. The id assigned above
        // makes the next WriteFile treat the line as an existing one.
        lines.push_back(ProjectLine{"Reference", r->raw.substr(10), r->raw, r->lineId});
      }
  };
  auto newComponents = [&] {
    for (const auto& c : *components_)
      if (c->projectLineId == 0 && c->Type() != vbext_ct_Document) {
        c->projectLineId = file_.NewId();
        c->projectLineRaw = c->ProjectLine();
        size_t eq = c->projectLineRaw.find('=');
        lines.push_back(ProjectLine{c->projectLineRaw.substr(0, eq), c->projectLineRaw.substr(eq + 1),
                                    c->projectLineRaw, c->projectLineId});
      }
  };
  // Runs one step past the last line so that an insertion point at the very end is still reached.
  // In a file of one line both points are 1: references are added first, then components, and the
  // loop stops.
  for (size_t i = 0; i <= old.size(); ++i) {
    if (i == refsAt) newRefs();
    if (i == componentsAt) newComponents();
    if (i == old.size()) break;
    const ProjectLine& line = old[i];
    if (i < end && vb::TextEquals(line.key, "Reference")) {
      if (liveRefs.count(line.id)) lines.push_back(line);
      continue;
    }
    if (i < end && ComponentKey(line.key) != 0) {
      if (missingLines_.count(line.id)) {
        lines.push_back(line);
        continue;
      }
      auto live = liveComponents.find(line.id);
      // No component carries this id any more, so the line goes with it.
      if (live == liveComponents.end()) continue;
      ProjectLine copy = line;
      for (VBComponent* c : live->second)
        if (c->projectLineRaw.empty()) {
          c->projectLineRaw = KeptLine(c->ProjectLine(), line.raw);
          copy.raw = c->projectLineRaw;
          copy.value = copy.raw.substr(copy.raw.find('=') + 1);
        }
      lines.push_back(std::move(copy));
      continue;
    }
    lines.push_back(line);
  }
  // The loop reads `old` by reference, so it is replaced only afterwards. From here on file_
  // differs from the disk until the write succeeds, which is why SaveAs has a Location ready.
  old = std::move(lines);
  WriteProjectFile(fileName, file_.Write());
}

void VBProject::SaveAs(std::string_view fileName) {
  vb::FaultPoint("ide.VBProject.SaveAs", fileName);
  win::FolderListingScope listings;
  std::string target = win::FullPath(fileName);
  std::string folder = FolderOf(target);
  // Nothing is written when one of the files it replaces changed on disk since it was read.
  CheckUnchangedOnDisk(target);
  SaveScope writes;
  // Taken before the first component is saved, because those saves already change the state to be
  // restored.
  const Location before = Where();
  try {
    // Components never saved get a file named after them next to the project.
    for (const auto& c : *components_) {
      if (c->Type() == vbext_ct_Document) continue;  // its host keeps it
      if (c->FileNames(1).empty()) {
        c->SaveAs(NewComponentFile(folder, *c));
      } else if (c->IsDirty()) {
        c->Save();
      }
    }
    std::string previous = fileName_;
    // Set before WriteFile, so that component lines are built for the new place. The comparison
    // ignores letter case: the same path spelled differently keeps the lines.
    fileName_ = target;
    if (!vb::TextEquals(previous, target))
      for (const auto& c : *components_) c->projectLineRaw.clear();  // their relative paths change
    WriteFile(target);
    dirty_ = false;
    // Commit comes last and inside the try: if it fails, MoveBack also restores the dirty flag
    // cleared just above.
    writes.Commit();
  } catch (...) {
    MoveBack(before);
    throw;
  }
}

std::string NewComponentFile(std::string_view folder, const VBComponent& component) {
  // The folder must end with its separator, since the name is joined on directly: "C:\Work\" and a
  // form Form1 give "C:\Work\Form1.frm".
  return std::string(folder) + component.Name() + "." + std::string(ExtensionOf(component.Type()));
}

std::vector<std::string> SaveTogether(const std::vector<std::shared_ptr<VBProject>>& projects,
                                      const std::function<void(VBProject&)>& save,
                                      std::string_view copyFolder, bool freshCopy) {
  SaveScope writes(copyFolder, freshCopy);
  std::vector<VBProject::Location> before;
  // All locations are recorded before the first save. If the second of three projects fails, the
  // first, though already saved, goes back as well.
  for (const auto& project : projects) before.push_back(project->Where());
  try {
    for (const auto& project : projects) save(*project);
    return writes.Commit();
  } catch (...) {
    for (size_t i = 0; i < projects.size(); ++i) projects[i]->MoveBack(before[i]);
    throw;
  }
}

VBProject::Location VBProject::Where() const {
  // The file is copied whole because WriteFile replaces its list of lines.
  Location where{fileName_, file_, dirty_, {}, {}};
  for (const auto& c : *components_) where.components.emplace_back(c, c->Where());
  // A line the failed save gave a reference is not in the file it goes back to.
  for (const auto& r : *references_) where.referenceLines.emplace_back(r, r->lineId);
  return where;
}

// Restores memory only, by plain assignment, so doing it twice is harmless: SaveAs does it on its
// own failure and SaveTogether may do it again.
void VBProject::MoveBack(const Location& where) {
  fileName_ = where.fileName;
  file_ = where.file;
  dirty_ = where.dirty;
  for (const auto& [component, location] : where.components) component->MoveBack(location);
  for (const auto& [reference, line] : where.referenceLines) reference->lineId = line;
}

void VBProject::CheckUnchangedOnDisk() const {
  if (!fileName_.empty()) CheckUnchangedOnDisk(fileName_);
}

void VBProject::CheckUnchangedOnDisk(std::string_view target) const {
  // Clean components are left out because a save does not write them, and those without a file
  // have nothing on disk to compare.
  for (const auto& c : *components_)
    if (c->Type() != vbext_ct_Document && c->IsDirty() && !c->FileNames(1).empty())
      ide::CheckUnchangedOnDisk(c->FileNames(1));
  // The qualifier is needed: inside the class the plain name finds the member functions and hides
  // the free one.
  ide::CheckUnchangedOnDisk(target);
}

void VBProject::Save() {
  if (fileName_.empty()) vb::Raise(vb::errPathFileAccess, "ide", "The project " + name_ + " was never saved");
  // The target equals the current path, so component lines keep their text as written.
  SaveAs(fileName_);
}

}  // namespace ide
