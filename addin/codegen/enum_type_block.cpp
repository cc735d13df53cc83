#include "addin/codegen/enum_type_block.h"

#include "addin/model/active_project.h"
#include "addin/model/module_lines.h"
#include "addin/model/source_lines.h"
#include "addin/services/object_ref.h"
#include "platform/ide/code_module.h"
#include "platform/ide/code_pane.h"
#include "platform/vb/text.h"

namespace basQuillo {

int32_t EnumOrTypeLineGet(bool isEnum, std::string& blockName) {
  const std::string keyword = isEnum ? "Enum" : "Type";
  int32_t result = 0;
  vb::TryCall([&] {
    auto pane = active_project::Pane();
    auto module = ObjRef(pane->CodeModule());
    int32_t startLine = 0, startColumn = 0, endLine = 0, endColumn = 0;
    pane->GetSelection(startLine, startColumn, endLine, endColumn);
    const module_lines::Lines lines = module_lines::Lines::Of(*module);
    if (startLine < 1 || startLine > lines.Count()) return;
    // Up from the caret to the block's first line, and down to its End line.
    using module_lines::Kind;
    int32_t first = startLine;
    if (lines.KindOf(first) == Kind::BlockEnd) first = lines.First(first) - 1;
    while (first >= 1 && lines.InBlock(first)) first = lines.First(first) - 1;
    if (first < 1 || lines.KindOf(first) != Kind::BlockStart) return;
    const std::string header = lines.Statement(first);
    if (!module_lines::StartsWithWords(header, {keyword}) &&
        !module_lines::StartsWithWords(header, {"Public", keyword}) &&
        !module_lines::StartsWithWords(header, {"Private", keyword}))
      return;
    int32_t end = lines.Last(first) + 1;
    while (end <= lines.Count() && lines.InBlock(end)) ++end;
    if (end > lines.Count()) return;  // a block without its End line takes no member
    blockName = basGlobal::KindNameGet(keyword, header);
    const bool blankCaret = startLine == endLine && lines.KindOf(startLine) == Kind::Blank;
    result = blankCaret ? startLine : end - 1;
  });
  return result;
}

}  // namespace basQuillo
