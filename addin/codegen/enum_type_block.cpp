#include "addin/codegen/enum_type_block.h"

#include <optional>

#include "addin/model/active_project.h"
#include "addin/model/module_lines.h"
#include "addin/services/object_ref.h"
#include "platform/ide/code_module.h"
#include "platform/ide/code_pane.h"
#include "platform/vb/code_statements.h"
#include "platform/vb/code_text.h"
#include "platform/vb/text.h"

namespace basQuillo {

namespace {

// The Type or Enum block (of the keyword) the line stands in, on its first line or its End line: the
// block's first line and its header statement, or 0.
int32_t BlockAt(const module_lines::Lines& lines, int32_t line, const std::string& keyword,
                std::string& header) {
  using module_lines::Kind;
  int32_t first = line;
  if (lines.KindOf(first) == Kind::BlockEnd) first = lines.First(first) - 1;
  while (first >= lines.FirstLine() && lines.InBlock(first)) first = lines.First(first) - 1;
  if (first < lines.FirstLine() || lines.KindOf(first) != Kind::BlockStart) return 0;
  header = lines.Statement(first);
  return vb::BlockName(header, keyword).empty() ? 0 : first;
}

// The line for a member of the block that starts at `first`: the caret's when it is a blank line, else
// the one above the block's End line; 0 for a block without its End line.
int32_t MemberLine(const module_lines::Lines& lines, int32_t first, int32_t startLine, int32_t endLine) {
  int32_t end = lines.Last(first) + 1;
  while (end <= lines.LastLine() && lines.InBlock(end)) ++end;
  if (end > lines.LastLine()) return 0;
  const bool blankCaret = startLine == endLine && lines.KindOf(startLine) == module_lines::Kind::Blank;
  return blankCaret ? startLine : end - 1;
}

}  // namespace

int32_t EnumOrTypeLineGet(bool isEnum, std::string& blockName) {
  const std::string keyword = isEnum ? "Enum" : "Type";
  int32_t result = 0;
  vb::TryCall([&] {
    auto pane = active_project::Pane();
    auto module = ObjRef(pane->CodeModule());
    int32_t startLine = 0, startColumn = 0, endLine = 0, endColumn = 0;
    pane->GetSelection(startLine, startColumn, endLine, endColumn);
    const int32_t count = module->CountOfLines();
    if (startLine < 1 || startLine > count) return;
    std::string header;
    ide::vbext_ProcKind kind = ide::vbext_pk_Proc;
    if (!module->ProcOfLine(startLine, kind).empty()) {
      // A procedure of the code window reads alone as in the whole module: the caret's is all that is
      // read, in a module of any size.
      const module_lines::Lines procedure = module_lines::Lines::OfProcedure(*module, startLine);
      const int32_t first = BlockAt(procedure, startLine, keyword, header);
      if (first > 0) result = MemberLine(procedure, first, startLine, endLine);
    } else {
      // The lines down to the end of the caret's statement tell what it stands in, as the whole module
      // would (each line is read from those above it); the rest is read only for a block's End line.
      int32_t upTo = startLine;
      while (upTo < count && vb::IsContinued(module->Lines(upTo, 1))) ++upTo;
      const module_lines::Lines above(module->Lines(1, upTo));
      const int32_t first = BlockAt(above, startLine, keyword, header);
      if (first == 0) return;
      std::optional<module_lines::Lines> whole;
      if (upTo < count) whole.emplace(module->Lines(1, count));
      result = MemberLine(whole ? *whole : above, first, startLine, endLine);
    }
    if (result > 0) blockName = std::string(vb::BlockName(header, keyword));
  });
  return result;
}

}  // namespace basQuillo
