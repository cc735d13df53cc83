#include "addin/codegen/line_insertion.h"

#include "addin/model/code_pane.h"
#include "addin/model/module_lines.h"
#include "addin/services/globals.h"
#include "addin/services/object_ref.h"
#include "platform/ide/code_module.h"
#include "platform/ide/code_pane.h"
#include "platform/ide/vbe.h"
#include "platform/ui/keys.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace basGlobal {

namespace {

bool IsParenOrBlank(char c, char paren) {
  return c == paren || c == ' ';
}

}  // namespace

std::string InstanceAdd(const std::shared_ptr<ide::CodePane>& pane, std::string& text,
                        bool insertWithoutSelection, bool retype) {
  std::string refused;
  vb::Handler h("basGlobal.InstanceAdd");
  h.Trap([&] {
    auto& p = *ObjRef(pane);
    int32_t startLine = 0, startColumn = 0, endLine = 0, endColumn = 0;
    p.GetSelection(startLine, startColumn, endLine, endColumn);
    if (!insertWithoutSelection && startColumn == endColumn) return;
    auto& code = *ObjRef(p.CodeModule());
    if (code.CountOfLines() < startLine) code.InsertLines(startLine, "");
    if (startLine == endLine) {
      const std::string line = code.Lines(startLine, 1);
      const std::string before = vb::Left(line, startColumn - 1);
      // A line between a Select Case and its first Case takes nothing before its text (a comment's, a
      // directive's): text there would begin a statement where VB takes none. Nor does a directive
      // take any before its comment.
      switch (module_lines::UntypableAt(code, startLine, startColumn)) {
        case module_lines::Untypable::None: break;
        case module_lines::Untypable::SelectGap:
          refused =
              "it would begin a statement between a Select Case and its first Case, where VB takes none";
          return;
        case module_lines::Untypable::Directive:
          refused = "it would stand inside the directive " + vb::Trim(line);
          return;
      }
      const std::string after = vb::Mid(line, endColumn);
      // An empty side counts as neither a parenthesis nor a blank, so it gets its blank too.
      if ((before.empty() || !IsParenOrBlank(before.back(), '(')) &&
          (text.empty() || !IsParenOrBlank(text.front(), '(')))
        text.insert(0, " ");
      if ((after.empty() || !IsParenOrBlank(after.front(), ')')) &&
          (text.empty() || !IsParenOrBlank(text.back(), ')')))
        text += ' ';
      code.ReplaceLine(startLine, before + text + after);
      const int32_t column = startColumn + vb::Len(text);
      p.SetSelection(startLine, column, startLine, column);
    }
    if (retype) ui::SendKeys(" {BACKSPACE}");
  });
  return refused;
}

void CurrentLineReplace(const std::string& block, int32_t caretColumn) {
  int32_t line = 0, column = 0;
  const std::string text = CurrentLineGet(line, column, false);
  auto module = [] { return ObjRef(ObjRef(VBInstance)->ActiveCodePane())->CodeModule(); };
  int32_t at = line + 1;
  bool free = vb::Trim(text).empty();
  // A blank line that a statement goes on over, or one where VB takes no statement, is no free line.
  vb::TryCall([&] { free = free && module_lines::TakesStatement(*ObjRef(module()), line); });
  if (free) {
    at = line;
    vb::TryCall([&] { ObjRef(module())->DeleteLines(line, 1); });
  } else {
    vb::TryCall([&] { at = module_lines::BelowIn(*ObjRef(module()), line); });
  }
  vb::TryCall([&] { ObjRef(module())->InsertLines(at, block); });
  if (caretColumn > 0)
    vb::TryCall([&] {
      ObjRef(ObjRef(VBInstance)->ActiveCodePane())->SetSelection(at, caretColumn, at, caretColumn);
    });
}

void CodeReplace(std::string& text) {
  vb::Handler h("basGlobal.CodeReplace");
  h.Trap([&] {
    auto& pane = *ObjRef(ObjRef(VBInstance)->ActiveCodePane());
    auto& code = *ObjRef(pane.CodeModule());
    int32_t startLine = 0, startColumn = 0, endLine = 0, endColumn = 0;
    pane.GetSelection(startLine, startColumn, endLine, endColumn);
    const int32_t count = code.CountOfLines();
    const std::string first = startLine <= count ? code.Lines(startLine, 1) : std::string();
    text = vb::Left(first, startColumn - 1) + text;
    const int32_t length = vb::Len(text);
    std::string last = first;
    if (endLine > startLine) {
      last = code.Lines(endLine, 1);
      if (startLine < count) code.DeleteLines(startLine + 1, endLine - startLine);
    }
    text += vb::Mid(last, endColumn);
    if (startLine > count) {
      code.InsertLines(startLine, text);
    } else {
      code.ReplaceLine(startLine, text);
    }
    pane.SetSelection(startLine, length + 1, startLine, length + 1);
  });
}

}  // namespace basGlobal
