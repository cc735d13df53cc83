#include "addin/codegen/cursor_marker.h"

#include <algorithm>
#include <string_view>

#include "addin/codegen/placeholders.h"
#include "addin/services/globals.h"
#include "addin/services/object_ref.h"
#include "platform/ide/code_module.h"
#include "platform/ide/code_pane.h"
#include "platform/ide/vbe.h"
#include "platform/vb/text.h"

namespace basGlobal {

bool SetCursor(int32_t startLine, bool removeAll, const std::shared_ptr<ide::CodeModule>& module) {
  bool found = false;
  vb::Handler h("basGlobal.SetCursor");
  h.Trap([&] {
    std::shared_ptr<ide::CodeModule> target = module;
    if (!target) {
      auto pane = ObjRef(VBInstance)->ActiveCodePane();
      if (!pane) return;
      target = pane->CodeModule();
    }
    auto& code = *ObjRef(target);
    // The code window's Find looks at the lines where they are, instead of copying every line of a
    // big module out to look for a marker in a few. A rewritten line holds no marker any more, so
    // the search goes on below it.
    for (int32_t line = std::max(startLine, 1); line <= code.CountOfLines(); ++line) {
      int32_t column = 1, endLine = -1, endColumn = -1;
      if (!code.Find(Placeholder::Cursor, line, column, endLine, endColumn, false, false, false)) break;
      found = true;
      code.ReplaceLine(line,
                       vb::Replace(code.Lines(line, 1), Placeholder::Cursor, "", 1, -1, vb::vbTextCompare));
      if (!removeAll) ObjRef(code.CodePane())->SetSelection(line, column, line, column);
    }
  });
  return found;
}

}  // namespace basGlobal
