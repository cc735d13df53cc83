// Enum and Type blocks as the statement commands meet them: the block around the caret and where its
// next member goes, the blocks a dialog lists, and a member added to a block of any module.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "addin/codegen/list_helpers.h"
#include "addin/model/code_pane.h"
#include "addin/model/module_lines.h"
#include "addin/model/type_kinds.h"
#include "addin/services/globals.h"
#include "addin/services/object_ref.h"
#include "addin/statements/basQuillo.h"
#include "platform/ide/code_module.h"
#include "platform/ide/code_pane.h"
#include "platform/ide/component.h"
#include "platform/ide/components.h"
#include "platform/ide/project.h"
#include "platform/ide/vbe.h"
#include "platform/ui/listbox.h"
#include "platform/ui/user.h"
#include "platform/vb/code_statements.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"
#include "platform/win/clipboard.h"

namespace basQuillo {

namespace {

std::string FirstWord(const std::string& text) {
  return vb::Split(vb::Trim(text), " ").front();
}

// The first line of the block "[Public|Private] keyword name" in the lines read and its End line; 0
// for a block that is not there, and -1 for an End line past the lines read.
std::pair<int32_t, int32_t> BlockIn(const module_lines::Lines& lines, const std::string& keyword,
                                    const std::string& name) {
  for (int32_t n = 1; n <= lines.Count(); n = lines.Last(n) + 1) {
    if (lines.KindOf(n) != module_lines::Kind::BlockStart ||
        !vb::TextEquals(vb::BlockName(lines.Statement(n), keyword), name))
      continue;
    int32_t end = lines.Last(n) + 1;
    while (end <= lines.Count() && lines.InBlock(end)) ++end;
    if (end > lines.Count()) return {n, -1};
    return {n, lines.KindOf(end) == module_lines::Kind::BlockEnd ? end : 0};
  }
  return {0, 0};
}

// The block of the module and its End line, as the line reader reads them; 0 for a block that is not
// there, and for an End line it lacks. A block stands among the declarations: they are read first,
// the whole module only when the block is not found among them whole.
std::pair<int32_t, int32_t> BlockFind(const ide::CodeModule& code, const std::string& keyword,
                                      const std::string& name) {
  const int32_t declarations = code.CountOfDeclarationLines();
  if (declarations > 0 && declarations < code.CountOfLines()) {
    const auto found = BlockIn(module_lines::Lines(code.Lines(1, declarations)), keyword, name);
    if (found.first > 0 && found.second > 0) return found;
  }
  const auto found = BlockIn(module_lines::Lines::Of(code), keyword, name);
  return {found.first, std::max(found.second, 0)};
}

}  // namespace

void ItemsAdd(int32_t kind, ui::ListControl& list) {
  vb::Handler h("basQuillo.ItemsAdd");
  h.Trap([&] {
    if (kind == BuilderKind::Enum) {
      EnumCollection blocks;
      if (ProjectEnums) AddToCollection(*ProjectEnums, blocks);
      if (ModuleEnums) AddToCollection(*ModuleEnums, blocks);
      basGlobal::ListItemsFill(blocks, list, 0, true, false, basGlobal::liAtCount);
    } else if (kind == BuilderKind::UserDefinedType) {
      TypeCollection blocks;
      if (ProjectTypes) AddToCollection(*ProjectTypes, blocks);
      if (ModuleTypes) AddToCollection(*ModuleTypes, blocks);
      basGlobal::ListItemsFill(blocks, list, 0, true, false, basGlobal::liAtCount);
    }
  });
}

bool EnumItemAdd(const std::string& blockName, const std::string& memberText, bool isEnum) {
  bool written = false;
  vb::Handler h("basQuillo.EnumItemAdd");
  h.Trap([&] {
    const std::string keyword = isEnum ? "Enum" : "Type";
    const std::string memberName = FirstWord(memberText);
    std::shared_ptr<DeclaredBlock> block;
    std::shared_ptr<clsEnum> projectEnum;  // set when the enum is known to the project only
    if (isEnum) {
      auto* found = ModuleEnums ? ModuleEnums->Find(blockName) : nullptr;
      if (!found && ProjectEnums) {
        found = ProjectEnums->Find(blockName);
        if (found) projectEnum = *found;
      }
      if (!found || !*found) return;
      if ((*found)->Items().Contains(blockName + "." + memberName)) {
        ui::MsgBox("Item exist.", ui::vbExclamation);
        return;
      }
      block = *found;
    } else {
      auto* found = ModuleTypes ? ModuleTypes->Find(blockName) : nullptr;
      if (!found && ProjectTypes) found = ProjectTypes->Find(blockName);
      if (!found || !*found) return;
      if ((*found)->Items().Contains(blockName + "." + memberName)) {
        ui::MsgBox("Item exist.", ui::vbExclamation);
        return;
      }
      block = *found;
    }

    auto project = ObjRef(ObjRef(VBInstance)->ActiveVBProject());
    auto component = ObjRef(ObjRef(project->VBComponents())->Item(block->Module()));
    auto code = ObjRef(component->CodeModule());
    const auto [header, end] = BlockFind(*code, keyword, blockName);
    if (header == 0 || end == 0) return;

    const std::string text = basGlobal::TabIndentGet() + memberText;
    int32_t blankLine = 0;
    auto pane = ObjRef(VBInstance)->ActiveCodePane();
    if (pane && pane->CodeModule() == code) {
      std::string around;
      int32_t caretLine = 0, column = 0;
      basGlobal::CurrentLineGet(caretLine, column, true);
      // The caret's own blank line in this very block takes the member.
      const int32_t line = EnumOrTypeLineGet(isEnum, around);
      if (line == caretLine && vb::TextEquals(around, blockName) && vb::Trim(code->Lines(line, 1)).empty())
        blankLine = line;
    }
    if (blankLine > 0) {
      code->ReplaceLine(blankLine, text);
    } else {
      code->InsertLines(end, text);
    }

    if (isEnum) {
      // The block found knows its member at once, so "OK & New" refuses the same name again; a
      // project enum's member is a project constant too.
      auto member = std::make_shared<clsConstant>();
      member->SetName(memberName);
      if (const size_t equals = memberText.find('='); equals != std::string::npos)
        member->SetEnumValue(vb::Trim(memberText.substr(equals + 1)));
      member->SetEnumName(blockName);
      member->SetProject(project->Name());
      member->SetType_("Long");
      auto& members = std::static_pointer_cast<clsEnum>(block)->Items();
      if (!members.Contains(blockName + "." + memberName)) members.Add(member, blockName + "." + memberName);
      if (projectEnum && ProjectConstants && !ProjectConstants->Contains(memberName))
        ProjectConstants->Add(member, memberName);
    }
    // Inside a procedure the developer is about to use it: the member's name (the type's member as
    // Type.Member) waits on the clipboard.
    if (CurProc && !memberName.empty() && !blockName.empty()) {
      win::clipboard::Clear();
      win::clipboard::SetText(isEnum ? memberName : blockName + "." + memberName);
    }
    written = true;
  });
  return written;
}

}  // namespace basQuillo
