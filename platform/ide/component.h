#pragma once
// A component of a project: a module, class, form or other designer, with its code and its files.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ide/designer_block.h"
#include "platform/ide/enums.h"
#include "platform/ide/file_lines.h"
#include "platform/ide/fwd.h"
#include "platform/ide/line_store.h"
#include "platform/ide/member_attributes.h"
#include "platform/ide/module_file.h"
#include "platform/ide/proc_index.h"
#include "platform/win/wholefile.h"

namespace ide {

class ComponentPrefetch;

// A component's file taken apart before any IDE object holds it. Making one touches nothing
// process-wide, so the project opener makes several at once (component_prefetch.h).
struct ComponentText {
  std::shared_ptr<const void> keeper;  // the bytes the views below refer to
  ModuleFile file;                     // its header ends before the designer block; its code is in `code`
  std::string_view designerBlock;      // the designer's Begin ... End lines, for designer types
  LineStore code;
  std::optional<ProcIndex> index;
  std::string_view bytes;  // the whole file
};
// The text of a file of that type taken apart; raises 321 naming `source` for a file that is not one.
// With `indexed`, the code's procedures are indexed too.
ComponentText ReadComponentText(std::string_view text, std::shared_ptr<const void> keeper,
                                std::string_view source, vbext_ComponentType type, bool indexed);

class VBComponent : public std::enable_shared_from_this<VBComponent> {
 public:
  // A new component with the default contents of its type.
  static std::shared_ptr<VBComponent> Create(std::weak_ptr<VBComponents> collection, vbext_ComponentType type,
                                             std::string name);
  // A component read from a file, or taken from what `ahead` read of it; raises 321/53 naming the file,
  // and builds nothing on failure.
  static std::shared_ptr<VBComponent> Load(std::weak_ptr<VBComponents> collection, std::string_view fileName,
                                           vbext_ComponentType type, ComponentPrefetch* ahead = nullptr);
  // A component from the text of a file, not bound to any file (`source` names it in errors).
  static std::shared_ptr<VBComponent> FromText(std::weak_ptr<VBComponents> collection, std::string_view text,
                                               vbext_ComponentType type, std::string_view source);

  const std::string& Name() const noexcept { return name_; }
  // Renaming rewrites VB_Name; an illegal or taken name raises 5 (ItemRenamed fires).
  void SetName(std::string_view name);
  vbext_ComponentType Type() const noexcept { return type_; }
  // Nothing for a resource file or related document.
  std::shared_ptr<ide::CodeModule> CodeModule() const;
  // A form-like component's designer; Nothing for modules, classes and ActiveX designers.
  std::shared_ptr<VBForm> Designer();
  bool HasOpenDesigner() const;
  std::shared_ptr<Window> DesignerWindow();
  std::string DesignerID() const;
  // The designer's own properties (a form's Caption, Width ...); a standard or class module has Name.
  std::shared_ptr<ide::Properties> Properties();
  bool IsDirty() const noexcept { return dirty_; }
  void SetIsDirty(bool dirty) {
    if (dirty)
      Changed();
    else
      dirty_ = false;
  }
  // 1 is the component's file, 2 its binary side file when it has one; "" when never saved.
  std::string FileNames(int16_t index) const;
  int16_t FileCount() const;
  // Writes the component to a new file and binds it there; its side file goes along.
  bool SaveAs(std::string_view newFileName);
  // Opens its designer, or its code window for a module or class, and selects it.
  void Activate();

  std::shared_ptr<VBComponents> Collection() const { return collection_.lock(); }
  std::shared_ptr<VBProject> Project() const;
  std::shared_ptr<ide::VBE> VBE() const;

  // The parameters of an event procedure of one of its objects ("Form", "Class", a control); raises 5
  // for an object or event it does not have.
  std::string EventParameters(std::string_view objectName, std::string_view eventName);

  // The IDE's side.
  void Save();                      // to FileNames(1)
  std::string FileText();           // the text Save writes
  std::string ProjectLine() const;  // its line in the .vbp, relative to the project's folder
  // A copy made from a template forgets the file it came from; Rename changes the name silently
  // (before the component joins a project); Detach closes its windows when it leaves the project.
  void Unbind();
  void Rename(std::string name);
  void Detach();
  // The designer file names a control library it uses on an Object line before its Begin block.
  void AddObjectLine(std::string_view reference, std::string_view file);
  // Where its files are, to point it back there when a save of many files fails part-way.
  struct Location {
    std::string fileName, sideFile, projectLineRaw;
    int32_t projectLineId = 0;
    bool dirty = false;
  };
  Location Where() const;
  void MoveBack(const Location& where);
  int32_t projectLineId = 0;   // the .vbp line it was read from
  std::string projectLineRaw;  // that line as read; kept while name and file stay

 private:
  VBComponent() = default;
  // Reads the component from a file's text, which `keeper` keeps and its code module holds on to.
  void Parse(std::string_view text, std::shared_ptr<const void> keeper, std::string_view source);
  void Adopt(ComponentText read, std::string_view source);
  // Something of it changed: it is dirty, and no longer the file as read.
  void Changed();
  // Writes the file, as read where nothing changed it since.
  void WriteFile(const std::string& target);

  std::weak_ptr<VBComponents> collection_;
  vbext_ComponentType type_ = vbext_ct_StdModule;
  std::string name_;
  std::shared_ptr<ide::CodeModule> code_;
  std::string eol_ = "\r\n";
  bool finalEol_ = true;
  struct TextLine {
    std::string text;
    LineEnd end = LineEnd::kFile;
  };
  std::vector<TextLine> header_;      // the VERSION and Object lines, or the class's BEGIN block
  std::vector<TextLine> attributes_;  // the module attributes
  // The Begin ... End block after the header, for designer types. The open checks it and keeps its
  // text; it is parsed into nodes when something first asks for them, and until then written back
  // as it was read.
  const std::shared_ptr<DesignerNode>& DesignerRoot();
  // Points the designer's references to its side file at a new file name.
  void SideFileRenamed(std::string_view oldName, std::string_view newName);
  bool HasDesignerBlock() const noexcept { return !designerClass_.empty(); }
  std::string designerClass_;  // the block's class, "VB.Form"
  std::shared_ptr<DesignerNode> designerRoot_;
  std::shared_ptr<const void> designerText_;  // keeps the bytes of designerBlock_
  std::string_view designerBlock_;
  int32_t designerLine_ = 0;  // the file's line number of the block's Begin line
  std::string designerSource_;
  std::shared_ptr<VBForm> designer_;
  std::shared_ptr<Window> designerWindow_;
  std::string fileName_;
  std::string sideFile_;  // the binary side file's path, when there is one
  bool dirty_ = false;
  // The bytes of the file it was read from, while nothing changed it: the file a save writes holds
  // them as they are, without writing the text anew.
  win::KeptText readBytes_;
};

// The longest name the IDE lets a person give a module, class, form or control; a file may hold
// names as long as any VB identifier, which the IDE reads.
inline constexpr size_t kMaxTypedNameLength = 40;
inline constexpr size_t kMaxIdentifierLength = 255;
// Whether text is a legal name for a module, class, form or control, as a person gives it.
bool IsLegalName(std::string_view name);
// Why a name is no legal one ("longer than 255 characters", "contains ';'"), or "" when it is.
std::string WhyNotALegalName(std::string_view name, size_t maxLength);
// Every type but a resource file and a related document has code.
bool HasCode(vbext_ComponentType type);

}  // namespace ide
