/*
 * Keeps the selection and scroll position of one module's code window. The module reports inserted
 * and deleted lines so that the stored positions move with the text, and positions are clamped
 * against the current text when they are set and again when they are read. The window is made on
 * first use, and its focus and key events come back to the pane.
 */
#include "platform/ide/code_pane.h"

#include <algorithm>

#include "platform/ide/code_module.h"
#include "platform/ide/component.h"
#include "platform/ide/project.h"
#include "platform/ide/vbe.h"
#include "platform/ide/window.h"
#include "platform/vb/faults.h"

namespace ide {

std::shared_ptr<VBE> CodePane::VBE() const {
  auto module = module_.lock();
  return module ? module->VBE() : nullptr;
}

std::shared_ptr<Window> CodePane::Window() {
  if (!window_) {
    auto module = module_.lock();
    std::string caption = module ? module->Name() + " (Code)" : std::string("(Code)");
    if (module)
      if (auto parent = module->Parent())
        if (auto project = parent->Project()) caption = project->Name() + " - " + caption;
    auto vbe = VBE();
    window_ = vbe ? vbe->Windows()->Open(vbext_wt_CodeWindow, caption)
                  : std::make_shared<ide::Window>(vbext_wt_CodeWindow, caption);
    // The window keeps these handlers and the pane owns the window, so a shared pointer in them
    // would form a cycle that is never freed.
    std::weak_ptr<CodePane> self = weak_from_this();
    window_->OnFocus([self] {
      if (auto pane = self.lock())
        if (auto vbe = pane->VBE()) vbe->SetActiveCodePane(pane);
    });
    window_->OnKey([self](const ui::KeyStroke& key) {
      if (auto pane = self.lock()) pane->KeyInput(key);
    });
  }
  return window_;
}

CodePane::Position CodePane::Clamp(int32_t line, int32_t column) const {
  auto module = module_.lock();
  int32_t count = module ? module->Store().Count() : 0;
  Position p;
  p.line = std::clamp(line, 1, std::max(count, 1));
  int32_t length = count == 0 ? 0 : static_cast<int32_t>(module->Store()[p.line - 1].size());
  p.column = std::clamp(column, 1, length + 1);
  return p;
}

void CodePane::GetSelection(int32_t& startLine, int32_t& startColumn, int32_t& endLine,
                            int32_t& endColumn) const {
  vb::FaultPoint("ide.CodePane.GetSelection");
  // Clamped again on reading because the text may have become shorter since: replacing one line by
  // another doesn't notify the pane.
  Position s = Clamp(start_.line, start_.column);
  // A selection ending at column 1 of the line after the last may stay there; a caret pushed there
  // by lines written above it stays a caret.
  Position e = end_;
  auto module = module_.lock();
  int32_t count = module ? module->Store().Count() : 0;
  if (end_.line == start_.line && end_.column == start_.column)
    e = s;
  else if (!(e.line == count + 1 && e.column == 1))
    e = Clamp(e.line, e.column);
  startLine = s.line;
  startColumn = s.column;
  endLine = e.line;
  endColumn = e.column;
}

void CodePane::SetSelection(int32_t startLine, int32_t startColumn, int32_t endLine, int32_t endColumn) {
  vb::FaultPoint("ide.CodePane.SetSelection");
  auto module = module_.lock();
  int32_t count = module ? module->Store().Count() : 0;
  start_ = Clamp(startLine, startColumn);
  const bool caret = endLine == startLine && endColumn == startColumn;
  if (endLine == count + 1 && endColumn == 1 && count > 0 && !caret)
    end_ = Position{endLine, 1};
  else
    end_ = Clamp(endLine, endColumn);
  // An end before the start collapses to a caret at the start; the two are not swapped.
  if (end_.line < start_.line || (end_.line == start_.line && end_.column < start_.column)) end_ = start_;
  wanted_ = end_.column;
  int32_t visible = CountOfVisibleLines();
  if (start_.line < topLine_)
    topLine_ = start_.line;
  else if (start_.line >= topLine_ + visible)
    topLine_ = start_.line - visible + 1;
}

// A position on the insertion line itself moves down too, since its text did.
void CodePane::LinesInserted(int32_t line, int32_t count) {
  for (Position* p : {&start_, &end_})
    if (p->line >= line) p->line += count;
}

void CodePane::LinesDeleted(int32_t line, int32_t count) {
  for (Position* p : {&start_, &end_}) {
    if (p->line >= line + count)
      p->line -= count;
    else if (p->line >= line)
      *p = Position{line, 1};
  }
}

void CodePane::SetTopLine(int32_t line) {
  if (line < 1) vb::Raise(vb::errInvalidCall);
  auto module = module_.lock();
  int32_t count = module ? module->Store().Count() : 0;
  topLine_ = std::min(line, std::max(count, 1));
}

int32_t CodePane::CountOfVisibleLines() const {
  auto vbe = VBE();
  return vbe ? vbe->Options().visibleLines : 40;
}

void CodePane::Show() {
  vb::FaultPoint("ide.CodePane.Show");
  Window()->SetFocus();
}

void CodePanes::Detach(const std::shared_ptr<CodePane>& pane) {
  for (int32_t i = 1; i <= panes_.Count(); ++i)
    if (panes_.Item(i) == pane) {
      // Removing shifts the later items, so the loop ends here.
      panes_.Remove(i);
      break;
    }
  if (current_.lock() == pane) current_.reset();
}

}  // namespace ide
