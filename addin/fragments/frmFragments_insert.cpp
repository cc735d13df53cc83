// Insert: the preview's text into the active code pane at the caret. Outside a procedure it goes in as
// whole lines at the caret line; inside one it is spread over the procedure at its markers and its open
// fields are named and declared. The caret then goes where "<cursor>" stood.
#include <string>

#include "addin/codegen/cursor_marker.h"
#include "addin/codegen/fragment_merge.h"
#include "addin/fragments/frmFragments.h"
#include "addin/model/module_lines.h"
#include "addin/services/globals.h"
#include "addin/services/object_ref.h"
#include "addin/services/text_utilities.h"
#include "platform/ide/code_module.h"
#include "platform/ide/code_pane.h"
#include "platform/ide/vbe.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

// Each step is reported and the next one runs; an insertion that failed leaves the builder open with
// its filled preview, so nothing the developer typed is lost.
void frmFragments::cmdOK_Click() {
  vb::Handler h("frmFragments.cmdOK_Click");
  std::string text = rtxtContent->Text();
  std::shared_ptr<ide::CodePane> pane;
  std::shared_ptr<ide::CodeModule> code;
  int32_t line = 0;
  bool steps = h.Trap([&] {
    pane = ObjRef(ObjRef(VBInstance)->ActiveCodePane());
    int32_t startColumn = 0, endLine = 0, endColumn = 0;
    pane->GetSelection(line, startColumn, endLine, endColumn);
    code = ObjRef(pane->CodeModule());
  });
  h.Trap([&] {
    const bool singleLine =
        basGlobal::StrTrimChars(text, vb::vbCrLf, 1).find(vb::vbCrLf) == std::string::npos;
    const std::string caretLine = code && line <= code->CountOfLines() ? code->Lines(line, 1) : std::string();
    const bool blank = vb::Trim(caretLine).empty();
    if (!(singleLine && !blank))
      basGlobal::IndentAddToFragment(text, -1);
    else
      text = basGlobal::StrTrimChars(text, vb::vbCrLf, 2);  // its own line break would add an empty line
  });
  h.Trap([&] {
    if (code->CountOfLines() < line) code->InsertLines(line, "");
  });
  bool inserted = false;
  if (steps) {
    if (!mobjProcScan) {
      inserted = h.Trap([&] {
        // Never between the lines of a statement: below one the caret stands inside.
        if (!module_lines::StartsStatement(*code, line))
          code->InsertLines(module_lines::BelowIn(*code, line), text);
        else if (code->Lines(line, 1).empty())
          code->ReplaceLine(line, text);
        else
          code->InsertLines(line, text);
      });
    } else {
      inserted = basGlobal::FragmentToProcedureAdd(text, mobjProcScan.get());
    }
  }
  if (!inserted) return;
  h.Trap([&] { ui::Unload(*this); });
  basGlobal::SetCursor(1, false);
}
