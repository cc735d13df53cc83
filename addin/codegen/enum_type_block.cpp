#include "addin/codegen/enum_type_block.h"

#include "addin/model/active_project.h"
#include "addin/model/source_lines.h"
#include "addin/services/object_ref.h"
#include "platform/ide/code_module.h"
#include "platform/ide/code_pane.h"
#include "platform/vb/like.h"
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
    const int32_t declarations = module->CountOfDeclarationLines();
    if (startLine > declarations) return;
    const std::string end = "End " + keyword + "*";
    for (int32_t line = startLine; line >= 1; --line) {
      const std::string text = module->Lines(line, 1);
      if (line < startLine && vb::Like(text, end)) return;  // below a block, not in one
      if (!vb::Like(text, "Public " + keyword + "*") && !vb::Like(text, "Private " + keyword + "*") &&
          !vb::Like(text, keyword + "*"))
        continue;
      for (int32_t below = line + 1; below <= declarations; ++below) {
        if (!vb::Like(module->Lines(below, 1), end)) continue;
        blockName = basGlobal::KindNameGet(keyword, text);
        const bool blankCaret = startLine == endLine && vb::Trim(module->Lines(startLine, 1)).empty();
        result = blankCaret ? startLine : below - 1;
        return;
      }
      // A header without its End line in the declarations: the walk goes on upwards.
    }
  });
  return result;
}

}  // namespace basQuillo
