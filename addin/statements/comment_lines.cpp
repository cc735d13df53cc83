// Commenting and uncommenting the selected lines. A selection that ends in column 1 of a later line
// leaves that line alone, as a person selecting whole lines means it. Errors end both silently.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "addin/services/globals.h"
#include "addin/services/object_ref.h"
#include "addin/statements/basQuillo.h"
#include "platform/ide/code_module.h"
#include "platform/ide/code_pane.h"
#include "platform/ide/vbe.h"
#include "platform/ide/window.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace basQuillo {

namespace {

// The selection as it stood at construction, with a copy of its lines. Callers edit the copy, then
// call Write and last Restore, which relies on the positions read at the start.
struct SelectedLines {
  std::shared_ptr<ide::CodePane> pane;
  std::shared_ptr<ide::CodeModule> module;
  int32_t startLine = 0, startColumn = 0, endLine = 0, endColumn = 0;
  bool lastLeftOut = false;
  bool empty = false;
  std::vector<std::string> lines;

  SelectedLines() {
    pane = ObjRef(ObjRef(VBInstance)->ActiveCodePane());
    module = ObjRef(pane->CodeModule());
    ObjRef(pane->Window())->SetFocus();
    pane->GetSelection(startLine, startColumn, endLine, endColumn);
    if (endLine > startLine && endColumn == 1) {
      --endLine;
      lastLeftOut = true;
    }
    empty = startLine == endLine && startColumn == endColumn;
    const int32_t count = module->CountOfLines();
    // A line past the module's end, as in an empty module, is read as empty text instead of being
    // asked for.
    for (int32_t line = startLine; line <= endLine; ++line)
      lines.push_back(line <= count ? module->Lines(line, 1) : std::string());
  }

  void Write() const {
    // ReplaceLine needs an existing line, so one is inserted first when the selection ends past
    // the last line.
    if (endLine > module->CountOfLines()) module->InsertLines(endLine, "");
    for (int32_t i = 0; i < static_cast<int32_t>(lines.size()); ++i)
      module->ReplaceLine(startLine + i, lines[i]);
  }

  // endShift follows the text on the last line: an end column of 8 becomes 9 once an apostrophe is
  // added there.
  void Restore(int32_t endShift) const {
    if (empty) {
      pane->SetSelection(startLine, startColumn, startLine, startColumn);
    } else if (lastLeftOut) {
      pane->SetSelection(startLine, startColumn, endLine + 1, 1);
    } else {
      pane->SetSelection(startLine, startColumn, endLine, std::max(1, endColumn + endShift));
    }
  }
};

}  // namespace

void CommentLinesAdd() {
  vb::TryCall([] {
    SelectedLines selection;
    // The apostrophe goes into column 1, before the indentation, on blank and already commented
    // lines too.
    for (auto& line : selection.lines) line = "'" + line;
    selection.Write();
    selection.Restore(1);
  });
}

void CommentLinesRemove() {
  vb::TryCall([] {
    SelectedLines selection;
    int32_t changed = 0;
    bool lastChanged = false;
    for (size_t i = 0; i < selection.lines.size(); ++i) {
      auto& line = selection.lines[i];
      const auto first = line.find_first_not_of(' ');
      // Only spaces may precede the apostrophe; a comment after code stays. One apostrophe goes
      // per call, so a doubly commented line remains a comment.
      if (first == std::string::npos || line[first] != '\'') continue;
      line.erase(first, 1);
      ++changed;
      // Overwritten at each changed line, so it ends true only if the last line lost its
      // apostrophe.
      lastChanged = i + 1 == selection.lines.size();
    }
    if (changed > 0) selection.Write();
    selection.Restore(lastChanged && !selection.lastLeftOut ? -1 : 0);
  });
}

}  // namespace basQuillo
