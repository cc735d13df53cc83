/*
 * Builds a component from default contents, a file or a text, lets it be renamed and edited, and
 * writes it back. The ways in that have code meet in Adopt, which splits the text into header
 * lines, designer block, attributes and code; FileText joins them again in that order. Two things
 * are kept unprocessed as long as possible: the file's bytes in readBytes_, which WriteFile
 * prefers to FileText, and the designer block, which DesignerRoot parses on first use. An edit
 * must therefore drop readBytes_, mostly through Changed, or a save would write the old contents.
 * Project and VBE are reached through the weak link to the collection and are null without it.
 */
#include "platform/ide/component.h"

#include "platform/ide/code_module.h"
#include "platform/ide/code_pane.h"
#include "platform/ide/component_defaults.h"
#include "platform/ide/component_prefetch.h"
#include "platform/ide/components.h"
#include "platform/ide/control_classes.h"
#include "platform/ide/designer.h"
#include "platform/ide/line_words.h"
#include "platform/ide/module_file.h"
#include "platform/ide/project.h"
#include "platform/ide/project_io.h"
#include "platform/ide/project_paths.h"
#include "platform/ide/vbe.h"
#include "platform/ide/window.h"
#include "platform/vb/error.h"
#include "platform/vb/faults.h"
#include "platform/vb/text.h"
#include "platform/win/files.h"
#include "platform/win/paths.h"

namespace ide {

// Gives the first reason that applies. The test for an empty name must come first, as name[0] is
// read later. The limit itself is allowed: with maxLength 40, a name of 40 characters passes and
// one of 41 does not.
std::string WhyNotALegalName(std::string_view name, size_t maxLength) {
  if (name.empty()) return "empty";
  if (name.size() > maxLength) return "longer than " + std::to_string(maxLength) + " characters";
  if (!vb::IsCharAlpha(name[0])) return "not starting with a letter";
  for (char c : name)
    if (c != '_' && !vb::IsCharAlphaNumeric(c)) return "contains '" + std::string(1, c) + "'";
  return {};
}

bool IsLegalName(std::string_view name) {
  return WhyNotALegalName(name, kMaxTypedNameLength).empty();
}

bool HasCode(vbext_ComponentType type) {
  return type != vbext_ct_ResFile && type != vbext_ct_RelatedDocument;
}

namespace {

// Points the designer's references to its side file at a new file name.
void RenameSideFile(DesignerNode& node, std::string_view oldName, std::string_view newName) {
  // The quotes are part of the search text, so only a whole file name matches: renaming
  // "Form1.frx" leaves "MyForm1.frx" alone. Whatever follows the closing quote, such as an offset,
  // stays as it is.
  std::string from = vb::Chr(34);
  from.append(oldName).append(vb::Chr(34));
  std::string to = vb::Chr(34);
  to.append(newName).append(vb::Chr(34));
  auto fix = [&](std::string& text) {
    if (vb::InStr(text, from, vb::vbTextCompare) > 0)
      text = vb::Replace(text, from, to, 1, -1, vb::vbTextCompare);
  };
  for (auto& e : node.entries) {
    if (e.kind == DesignerEntry::kControl) {
      // Controls nest, and each level may hold references of its own.
      RenameSideFile(*e.child, oldName, newName);
      continue;
    }
    for (auto& line : e.lines) fix(line);
    fix(e.value);
  }
}

}  // namespace

std::shared_ptr<VBComponent> VBComponent::Create(std::weak_ptr<VBComponents> collection,
                                                 vbext_ComponentType type, std::string name) {
  auto c = std::shared_ptr<VBComponent>(new VBComponent());
  // Set before Project() and VBE() are called, since both go through the collection. Without a
  // project the defaults are those of a standard EXE, and without a VBE no Option Explicit is
  // added.
  c->collection_ = std::move(collection);
  c->type_ = type;
  c->name_ = name;
  auto project = c->Project();
  auto vbe = c->VBE();
  NewComponentText text = NewComponentFile(type, name, project ? project->Type() : vbext_pt_StandardExe);
  LineWriter file("\r\n", true);
  for (const auto& line : text.header) file.Add(line);
  for (const auto& line : text.attributes) file.Add(line);
  // Added after the attributes, so it becomes the first line of the code.
  if (vbe && vbe->Options().requireVariableDeclaration && HasCode(type)) file.Add("Option Explicit");
  // Parse keeps views into this text, so it lives in a shared string that is passed along as its
  // own keeper.
  auto kept = std::make_shared<const std::string>(file.Take());
  c->Parse(*kept, kept, name);
  c->Changed();
  return c;
}

std::shared_ptr<VBComponent> VBComponent::Load(std::weak_ptr<VBComponents> collection,
                                               std::string_view fileName, vbext_ComponentType type,
                                               ComponentPrefetch* ahead) {
  vb::FaultPoint("ide.VBComponent.Load", fileName);
  auto c = std::shared_ptr<VBComponent>(new VBComponent());
  c->collection_ = std::move(collection);
  c->type_ = type;
  c->fileName_ = win::FullPath(fileName);
  // Resource files and related documents are never read: the file only has to exist, and its base
  // name becomes the component's name.
  if (!HasCode(type)) {
    if (!win::PathFileExistsA(c->fileName_))
      vb::Raise(vb::errFileNotFound, "ide",
                c->fileName_ + ": " + std::string(vb::ErrorText(vb::errFileNotFound)));
    c->name_ = BaseNameOf(c->fileName_);
    return c;
  }
  if (auto read = ahead ? ahead->Take(c->fileName_) : std::nullopt) {
    // Copied before the next line moves read away. Changed is not called on this path, so the
    // component starts clean and a save can write these very bytes.
    c->readBytes_ = {read->bytes, read->keeper};
    c->Adopt(std::move(*read), c->fileName_);
  } else {
    c->readBytes_ = ReadKeptProjectFile(c->fileName_);
    c->Parse(c->readBytes_.bytes, c->readBytes_.keeper, c->fileName_);
  }
  std::string side = std::string(SideExtensionOf(c->type_));
  if (!side.empty()) {
    // The side file is looked for beside the main one under the same base name: Form1.frm with
    // side extension frx gives Form1.frx in the same folder. If it is not there, sideFile_ stays
    // empty and FileCount gives 1.
    std::string sidePath = FolderOf(c->fileName_) + BaseNameOf(c->fileName_) + "." + side;
    // Named as the disk spells it, which a copy of the project keeps.
    if (win::PathFileExistsA(sidePath)) c->sideFile_ = win::WindowsPath(win::LinuxPath(sidePath));
  }
  return c;
}

std::shared_ptr<VBComponent> VBComponent::FromText(std::weak_ptr<VBComponents> collection,
                                                   std::string_view text, vbext_ComponentType type,
                                                   std::string_view source) {
  auto c = std::shared_ptr<VBComponent>(new VBComponent());
  c->collection_ = std::move(collection);
  c->type_ = type;
  // The caller's text need not outlive this call, so the component gets its own copy. With no file
  // name set, Save raises until SaveAs has given it one.
  auto kept = std::make_shared<const std::string>(text);
  c->Parse(*kept, kept, source);
  c->Changed();
  return c;
}

ComponentText ReadComponentText(std::string_view text, std::shared_ptr<const void> keeper,
                                std::string_view source, vbext_ComponentType type, bool indexed) {
  ComponentText read;
  ModuleFile& file = read.file;
  file = ReadModuleFile(text, source, type);
  if (IsDesignerType(type)) {
    // The block's positions serve as indexes right below without a test of their own, so the check
    // comes first.
    CheckDesignerBlock(file.header, file.blockBegin, file.blockEnd, source);
    const auto& begin = file.header[static_cast<size_t>(file.blockBegin)].text;
    const auto& end = file.header[static_cast<size_t>(file.blockEnd)].text;
    // One view from the start of the Begin line to the end of the End line. The subtraction is
    // valid because both lines are views into the same text.
    read.designerBlock =
        std::string_view(begin.data(), static_cast<size_t>(end.data() + end.size() - begin.data()));
    // The block's lines are read again when it is parsed: they need not wait here for the component.
    file.header.resize(static_cast<size_t>(file.blockBegin));
    file.header.shrink_to_fit();
  }
  read.code = std::move(file.code);
  // The code store gets its own share of the keeper here, before the keeper is moved into the
  // result below.
  read.code.Keep(keeper);
  if (indexed) read.index.emplace().Build(read.code);
  read.keeper = std::move(keeper);
  read.bytes = text;
  return read;
}

void VBComponent::Parse(std::string_view text, std::shared_ptr<const void> keeper, std::string_view source) {
  Adopt(ReadComponentText(text, std::move(keeper), source, type_, false), source);
}

// Takes over the parts of a file that was read. It uses weak_from_this(), so the component must
// already be owned by a shared_ptr, which is why the factories call it after construction.
void VBComponent::Adopt(ComponentText read, std::string_view source) {
  ModuleFile& file = read.file;
  if (IsDesignerType(type_)) {
    // The second word of the block's first line: "Begin VB.Form Form1" gives "VB.Form".
    // HasDesignerBlock tests this string, so it also marks that there is a block.
    designerClass_ = WordAt(read.designerBlock.substr(0, read.designerBlock.find_first_of("\r\n")), 1);
    designerBlock_ = read.designerBlock;
    // The view in designerBlock_ is valid only while this is held.
    designerText_ = read.keeper;
    designerLine_ = file.blockBegin + 1;
    designerSource_ = source;
    designerRoot_ = nullptr;
    // An MDI form arrives with the type of an ordinary form; only the class in its block tells
    // them apart.
    if (type_ == vbext_ct_VBForm && vb::TextEquals(designerClass_, "VB.MDIForm")) type_ = vbext_ct_VBMDIForm;
  }
  name_ = file.name;
  eol_ = file.eol;
  finalEol_ = file.finalEol;
  header_.clear();
  // Header and attribute lines are copied into strings of their own, so they can be edited and do
  // not depend on the keeper.
  for (const auto& line : file.header) header_.push_back({std::string(line.text), line.end});
  attributes_.clear();
  for (const auto& line : file.attributes) attributes_.push_back({std::string(line.text), line.end});
  if (!HasCode(type_)) return;
  code_ = std::make_shared<ide::CodeModule>(weak_from_this());
  code_->Load(std::move(read.code), std::move(file.memberAttributes), std::move(read.index));
}

// Parses the block on the first call and then lets go of its text; from then on the nodes are the
// only form of the block, and FileText writes from them. The result is null for a component
// without a block.
const std::shared_ptr<DesignerNode>& VBComponent::DesignerRoot() {
  if (!designerRoot_ && HasDesignerBlock()) {
    designerRoot_ = ParseDesignerBlock(designerBlock_, designerLine_, designerSource_);
    // The view is cleared together with its keeper, as it would otherwise point into bytes that
    // may be gone.
    designerText_ = nullptr;
    designerBlock_ = {};
  }
  return designerRoot_;
}

std::shared_ptr<VBProject> VBComponent::Project() const {
  auto collection = collection_.lock();
  return collection ? collection->Parent() : nullptr;
}

std::shared_ptr<VBE> VBComponent::VBE() const {
  auto project = Project();
  return project ? project->VBE() : nullptr;
}

void VBComponent::SetName(std::string_view name) {
  vb::FaultPoint("ide.VBComponent.Name", name_);
  if (name == name_) return;
  // Every check comes before the first change, so a refused name leaves the component as it was.
  if (!IsLegalName(name)) vb::Raise(vb::errInvalidCall, "ide", "Invalid name: " + std::string(name));
  auto collection = collection_.lock();
  if (collection) {
    auto other = collection->Find(name);
    // The lookup may find this component itself, as when only the case of its name changes; that
    // is no conflict.
    if (other && other.get() != this)
      vb::Raise(vb::errInvalidCall, "ide", "Name conflicts with existing module: " + std::string(name));
  }
  // Kept because Rename overwrites name_, while the collection and the event still need the old
  // name.
  std::string old = name_;
  Rename(std::string(name));
  // The line as read from the project file may hold the old name, so it cannot be reused.
  projectLineRaw.clear();
  Changed();
  if (collection) collection->Rekey(shared_from_this(), old);
  if (auto vbe = VBE()) vbe->Events()->ComponentRenamed(shared_from_this(), old);
}

std::shared_ptr<CodeModule> VBComponent::CodeModule() const {
  vb::FaultPoint("ide.VBComponent.CodeModule", name_);
  return code_;
}

std::shared_ptr<VBForm> VBComponent::Designer() {
  vb::FaultPoint("ide.VBComponent.Designer", name_);
  // Made once and then kept. It takes the parsed nodes, so the first call also parses the block.
  if (!designer_ && HasDesignerBlock() && type_ != vbext_ct_ActiveXDesigner)
    designer_ = std::make_shared<VBForm>(weak_from_this(), DesignerRoot());
  return designer_;
}

bool VBComponent::HasOpenDesigner() const {
  return designerWindow_ && designerWindow_->Visible();
}

std::shared_ptr<Window> VBComponent::DesignerWindow() {
  vb::FaultPoint("ide.VBComponent.DesignerWindow", name_);
  if (!HasDesignerBlock()) return nullptr;
  if (!designerWindow_) {
    // The caption reads like "Project1 - Form1 (Form)"; without a project the first part is left
    // out. It is put together once, when the window is made.
    auto project = Project();
    std::string caption = (project ? project->Name() + " - " : std::string()) + name_ + " (" +
                          ClassNameOf(designerClass_) + ")";
    auto vbe = VBE();
    designerWindow_ = vbe ? vbe->Windows()->Open(vbext_wt_Designer, caption)
                          : std::make_shared<Window>(vbext_wt_Designer, caption);
    // The component owns the window and the window owns this callback, so a shared_ptr here would
    // be a cycle that keeps both alive.
    std::weak_ptr<VBComponent> self = weak_from_this();
    designerWindow_->OnFocus([self] {
      if (auto component = self.lock())
        if (auto vbe = component->VBE()) vbe->SelectComponent(component);
    });
  }
  return designerWindow_;
}

std::string VBComponent::DesignerID() const {
  return designerClass_;
}

std::shared_ptr<Properties> VBComponent::Properties() {
  if (type_ == vbext_ct_StdModule || type_ == vbext_ct_ClassModule)
    return std::make_shared<ide::Properties>(weak_from_this());
  // Called for its effect: it fills designer_ before that is passed on. For an ActiveX designer
  // designer_ stays null, and the properties get only the nodes.
  Designer();
  return std::make_shared<ide::Properties>(designer_, DesignerRoot());
}

std::string VBComponent::FileNames(int16_t index) const {
  if (index == 1) return fileName_;
  // Asking for 2 without a side file raises like any other wrong index; FileCount tells
  // beforehand.
  if (index == 2 && !sideFile_.empty()) return sideFile_;
  vb::Raise(vb::errInvalidCall);
}

int16_t VBComponent::FileCount() const {
  return sideFile_.empty() ? 1 : 2;
}

std::string VBComponent::FileText() {
  LineWriter out(eol_, finalEol_);
  for (const auto& line : header_) out.Add(line.text, line.end);
  // Once the block is parsed, changes are made to the nodes, so they are written and not the text.
  if (designerRoot_) {
    std::vector<std::string> block;
    WriteDesignerBlock(*designerRoot_, block);
    for (const auto& line : block) out.Add(line);
  } else if (HasDesignerBlock()) {
    // Not parsed: its lines as read, each with the file's own line end as a parsed block writes them.
    std::string eol;
    // SplitFileLines has to report the line ends it finds; both results are ignored here, since
    // out already has the file's own.
    bool finalEol;
    for (const auto& line : SplitFileLines(designerBlock_, eol, finalEol)) out.Add(line.text);
  }
  for (const auto& line : attributes_) out.Add(line.text, line.end);
  if (code_) code_->WriteLines(out);
  return out.Take();
}

// Both steps belong together: with readBytes_ left in place, WriteFile would write the file as it
// was before the change.
void VBComponent::Changed() {
  dirty_ = true;
  readBytes_ = {};
}

void VBComponent::WriteFile(const std::string& target) {
  // A set keeper means that nothing changed since the file was read. A save does not fill
  // readBytes_ again, so a component once changed is written from FileText from then on.
  if (readBytes_.keeper)
    WriteProjectFile(target, readBytes_);
  else
    WriteProjectFile(target, FileText());
}

void VBComponent::Save() {
  if (fileName_.empty()) vb::Raise(vb::errPathFileAccess, "ide", "The component " + name_ + " has no file");
  if (!HasCode(type_)) return;
  vb::FaultPoint("ide.VBComponent.Save", fileName_);
  WriteFile(fileName_);
  // Reached only when the write did not raise, so a failed save leaves the component dirty.
  dirty_ = false;
}

bool VBComponent::SaveAs(std::string_view newFileName) {
  vb::FaultPoint("ide.VBComponent.SaveAs", newFileName);
  if (type_ == vbext_ct_Document)
    vb::Raise(vb::errInvalidCall, "ide", "The host keeps the document " + name_);
  std::string target = win::FullPath(newFileName);
  if (!HasCode(type_)) {
    // These files are copied as they are; saving onto the same path copies nothing.
    if (!fileName_.empty() && !vb::TextEquals(fileName_, target)) CopyProjectFile(fileName_, target);
    fileName_ = target;
    projectLineRaw.clear();
    return true;
  }
  std::string side = std::string(SideExtensionOf(type_));
  std::string newSide;
  if (!sideFile_.empty()) {
    // A name that differs only in case is the same name: the side file and the references to it
    // keep theirs as written.
    bool renamed = !vb::TextEquals(BaseNameOf(target), BaseNameOf(fileName_));
    // Form1.frm saved as Main.frm gets Main.frx. Saved as FORM1.frm, or under its old name in
    // another folder, it keeps the side file name Form1.frx.
    newSide = FolderOf(target) + (renamed ? BaseNameOf(target) + "." + side : FileNameOf(sideFile_));
    // The side file goes first, so that the new designer file never names a missing one.
    if (!vb::TextEquals(newSide, sideFile_)) CopyProjectFile(sideFile_, newSide);
  }
  // Taken before any member changes, so that MoveBack can restore all of them if a step below
  // raises.
  Location before = Where();
  fileName_ = target;
  if (!newSide.empty()) sideFile_ = newSide;
  try {
    // Must come before the write, so that the text written names the new side file. If the name
    // changed, it also drops readBytes_, which makes WriteFile build the text anew.
    SideFileRenamed(FileNameOf(before.sideFile), FileNameOf(sideFile_));
    WriteFile(target);
  } catch (...) {
    MoveBack(before);
    throw;
  }
  projectLineRaw.clear();
  dirty_ = false;
  // The project's file names this component by its path, so the project has to be saved as well.
  if (auto project = Project()) project->SetIsDirty(true);
  return true;
}

void VBComponent::Activate() {
  vb::FaultPoint("ide.VBComponent.Activate", name_);
  auto vbe = VBE();
  // An ActiveX designer shows its code like a module. A component with neither designer nor code
  // opens nothing and is only selected.
  if (HasDesignerBlock() && type_ != vbext_ct_ActiveXDesigner)
    DesignerWindow()->SetFocus();
  else if (code_)
    code_->CodePane()->Show();
  if (vbe) {
    vbe->SelectComponent(shared_from_this());
    vbe->Events()->ComponentActivated(shared_from_this());
  }
}

std::string VBComponent::EventParameters(std::string_view objectName, std::string_view eventName) {
  const ControlClass* cls = nullptr;
  bool array = false;
  // A class has just these two events, both without parameters; any other event name falls through
  // to the error at the end.
  if (type_ == vbext_ct_ClassModule && vb::TextEquals(objectName, "Class")) {
    if (vb::TextEquals(eventName, "Initialize") || vb::TextEquals(eventName, "Terminate")) return {};
  } else if (HasDesignerBlock()) {
    std::string own = ClassNameOf(designerClass_);
    // The designer's own events go by its class and not its name: for a form called Main the
    // object is "Form".
    if (vb::TextEquals(objectName, own)) {
      cls = FindControlClass(designerClass_);
    } else if (auto form = Designer()) {
      for (const auto& control : form->AllControls())
        if (vb::TextEquals(control->Name(), objectName)) {
          cls = FindControlClass(control->ProgId());
          // An index of 0 or more marks a member of a control array. The members share one name,
          // so the first match is enough.
          array = control->ArrayIndex() >= 0;
          break;
        }
    }
  }
  if (cls)
    for (const auto& [name, params] : cls->events)
      if (vb::TextEquals(name, eventName)) {
        if (!array) return std::string(params);
        // An array's event takes the index first: parameters "Button As Integer" become "Index As
        // Integer, Button As Integer", and an event without parameters gets the index alone.
        return params.empty() ? "Index As Integer" : "Index As Integer, " + std::string(params);
      }
  vb::Raise(vb::errInvalidCall, "ide",
            "No event " + std::string(eventName) + " for " + std::string(objectName) + " in " + name_);
}

// Modules and classes carry their name before the path, as in "Module=Utils; Utils.bas"; the other
// types give only the path, as in "Form=Main.frm".
std::string VBComponent::ProjectLine() const {
  auto project = Project();
  std::string rel = RelativePath(project ? project->Folder() : std::string(), fileName_);
  switch (type_) {
    case vbext_ct_StdModule: return "Module=" + name_ + "; " + rel;
    case vbext_ct_ClassModule: return "Class=" + name_ + "; " + rel;
    case vbext_ct_VBForm:
    case vbext_ct_VBMDIForm: return "Form=" + rel;
    case vbext_ct_UserControl: return "UserControl=" + rel;
    case vbext_ct_PropPage: return "PropertyPage=" + rel;
    case vbext_ct_DocObject: return "UserDocument=" + rel;
    case vbext_ct_ActiveXDesigner: return "Designer=" + rel;
    case vbext_ct_ResFile: return "ResFile32=\"" + rel + "\"";
    default: return "RelatedDoc=" + rel;
  }
}

}  // namespace ide

namespace ide {

void VBComponent::Unbind() {
  // The side file stays named: saving the copy copies it beside the new file.
  fileName_.clear();
  // Marks the copy dirty and drops the bytes read from the template's file. Save raises until
  // SaveAs binds it to a new file.
  Changed();
}

void VBComponent::Rename(std::string name) {
  // Drops the bytes with the old name but does not set dirty_; SetName does that itself by calling
  // Changed.
  readBytes_ = {};
  std::string old = name_;
  name_ = std::move(name);
  for (auto& line : attributes_)
    if (vb::InStr(line.text, "VB_Name", vb::vbTextCompare) > 0) {
      line.text = NameAttribute(name_);
      // Only the first line that mentions VB_Name is rewritten.
      break;
    }
  // The Begin line holds the name too, so renaming parses a block that was still kept as text.
  if (auto& root = DesignerRoot()) {
    root->beginLine = RenameBeginLine(root->beginLine, old, name_);
    root->name = name_;
  }
}

void VBComponent::SideFileRenamed(std::string_view oldName, std::string_view newName) {
  // A name that differs only in case names the same file, and the references keep their text as
  // written; a block not parsed yet stays so.
  if (HasDesignerBlock() && !vb::TextEquals(oldName, newName)) {
    RenameSideFile(*DesignerRoot(), oldName, newName);
    // Those bytes still hold the old references. The dirty flag is left to the caller.
    readBytes_ = {};
  }
}

VBComponent::Location VBComponent::Where() const {
  return {fileName_, sideFile_, projectLineRaw, projectLineId, dirty_};
}

void VBComponent::MoveBack(const Location& where) {
  // Comes first because it needs the current sideFile_, which is overwritten below. Bytes dropped
  // by the rename do not come back, so the next save writes from FileText.
  SideFileRenamed(FileNameOf(sideFile_), FileNameOf(where.sideFile));
  fileName_ = where.fileName;
  sideFile_ = where.sideFile;
  projectLineRaw = where.projectLineRaw;
  projectLineId = where.projectLineId;
  dirty_ = where.dirty;
}

void VBComponent::Detach() {
  // Fetched while the collection link still stands: after the reset at the end, VBE() and
  // Project() return null.
  auto vbe = VBE();
  if (code_ && vbe) {
    if (auto pane = code_->OpenPane()) vbe->CodePanes()->Detach(pane);
  }
  if (designerWindow_) designerWindow_->Close();
  collection_.reset();
}

}  // namespace ide

namespace ide {

void VBComponent::AddObjectLine(std::string_view reference, std::string_view file) {
  if (!HasDesignerBlock()) return;
  // Only the part before the first "#" is compared, so "{id}#1.0#0" and "{id}#2.0#0" count as the
  // same library and no second line is added. A reference without "#" is compared whole.
  std::string guid(reference.substr(0, reference.find('#')));
  for (const auto& line : header_)
    if (vb::InStr(line.text, guid, vb::vbTextCompare) > 0) return;
  // The Object lines stand right before the designer's Begin block.
  header_.push_back({"Object = \"" + std::string(reference) + "\"; \"" + std::string(file) + "\""});
  Changed();
}

}  // namespace ide
