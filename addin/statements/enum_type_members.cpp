// Enum and Type blocks as the statement commands meet them: the block around the caret and where its
// next member goes, the blocks a dialog lists, and a member added to a block of any module.
#include <memory>
#include <string>

#include "addin/codegen/list_helpers.h"
#include "addin/model/code_pane.h"
#include "addin/model/source_lines.h"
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
#include "platform/vb/error.h"
#include "platform/vb/like.h"
#include "platform/vb/text.h"
#include "platform/win/clipboard.h"

namespace basQuillo {

namespace {

std::string FirstWord(const std::string& text) {
  return vb::Split(vb::Trim(text), " ").front();
}

bool IsIdentifierChar(char c) {
  return vb::IsCharAlphaNumeric(c) || c == '_';
}

// The first line from 1 holding "keyword name" as whole words, in code (not in a comment or a
// string); 0 when none does.
int32_t HeaderFind(const ide::CodeModule& code, const std::string& keyword, const std::string& name) {
  const std::string wanted = keyword + " " + name;
  const int32_t count = code.CountOfLines();
  for (int32_t line = 1; line <= count; ++line) {
    const std::string text = code.Lines(line, 1);
    for (int32_t at = vb::InStr(text, wanted, vb::vbTextCompare); at > 0;
         at = vb::InStr(at + 1, text, wanted, vb::vbTextCompare)) {
      const size_t begin = static_cast<size_t>(at - 1), end = begin + wanted.size();
      if ((begin > 0 && IsIdentifierChar(text[begin - 1])) ||
          (end < text.size() && IsIdentifierChar(text[end])))
        continue;
      if (basGlobal::IsInsideString(text, at)) continue;
      // A quote before the hit, outside a string, makes it a comment.
      bool comment = false;
      for (int32_t q = vb::InStr(text, "'"); q > 0 && q <= at; q = vb::InStr(q + 1, text, "'"))
        if (!basGlobal::IsInsideString(text, q)) comment = true;
      if (!comment) return line;
    }
  }
  return 0;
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
    const int32_t header = HeaderFind(*code, keyword, blockName);
    if (header == 0) return;
    int32_t end = 0;
    const int32_t count = code->CountOfLines();
    for (int32_t line = header + 1; line <= count && end == 0; ++line)
      if (vb::TextEquals(vb::Left(vb::Trim(code->Lines(line, 1)), 8), "End " + keyword)) end = line;
    if (end == 0) return;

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
