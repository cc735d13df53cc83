// Where statement text goes in the active module and where the caret ends: a With block, a one-line
// statement, a declaration line or block. Each reads the selection afresh and sets it after writing.
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "addin/codegen/block_spacing.h"
#include "addin/codegen/declaration_insertion.h"
#include "addin/codegen/statement_commands.h"
#include "addin/model/code_pane.h"
#include "addin/model/module_lines.h"
#include "addin/model/proc_areas.h"
#include "addin/services/globals.h"
#include "addin/services/object_ref.h"
#include "addin/statements/basQuillo.h"
#include "platform/ide/code_module.h"
#include "platform/ide/code_pane.h"
#include "platform/ide/component.h"
#include "platform/ide/vbe.h"
#include "platform/vb/code_text.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"
#include "platform/win/clipboard.h"

namespace basQuillo {

namespace {

bool IsBlank(const std::string& text) {
  return vb::Trim(text).empty();
}

std::shared_ptr<ide::CodePane> ActivePane() {
  return ObjRef(ObjRef(VBInstance)->ActiveCodePane());
}

void CaretAtEnd(ide::CodePane& pane, int32_t line) {
  const int32_t end = vb::Len(ObjRef(pane.CodeModule())->Lines(line, 1)) + 1;
  pane.SetSelection(line, end, line, end);
}

// The line the caret stands on exists, so it can be replaced or written below.
void LineEnsure(ide::CodeModule& code, int32_t line) {
  if (code.CountOfLines() < line) code.InsertLines(line, "");
}

// The line holds nothing but the word at the caret, as selected or as the command named it.
bool HoldsOnlyTheWord(const std::string& line) {
  const std::string trimmed = vb::Trim(line);
  return !trimmed.empty() &&
         ((!CurrentWord.empty() && CurrentWord == trimmed) || vb::Trim(SelectedText) == trimmed);
}

bool EndsWithWord(std::string_view text, std::string_view word) {
  return text.size() >= word.size() && vb::TextEquals(text.substr(text.size() - word.size()), word) &&
         (text.size() == word.size() || text[text.size() - word.size() - 1] == ' ');
}

// A statement may follow the text before the caret on its line: after a colon, or after the Then or
// Else of a one-line If, never of an If that opens a block (an End If below closes it).
bool StatementMayFollow(const module_lines::Lines& lines, int32_t line, const std::string& before) {
  const std::string trimmed = vb::Trim(before);
  if (vb::Right(trimmed, 1) == ":") return true;
  if (!EndsWithWord(trimmed, "Then") && !EndsWithWord(trimmed, "Else")) return false;
  return vb::StartsWithWords(lines.Statement(line), {"If"}) && !basGlobal::EndIfCloses(lines, line);
}

// The text before the caret is "On Error", the words alone.
bool IsOnError(const std::string& before) {
  const std::string trimmed = vb::Trim(before);
  return vb::StartsWithWords(trimmed, {"On", "Error"}) && EndsWithWord(trimmed, "Error");
}

bool InsideProcedure() {
  std::string name;
  int32_t bodyLine = 0;
  return basGlobal::CurrentProcGet(false, name, bodyLine);
}

}  // namespace

bool WithCodeInsert(const std::string& objectText) {
  if (objectText.empty()) return false;
  vb::Handler h("basQuillo.WithCodeInsert");
  return h.Trap([&] {
    int32_t line = 0, column = 0;
    const std::string caretText = basGlobal::CurrentLineGet(line, column, false);
    const std::string pad = vb::Space(basGlobal::CurrentIndentGet());
    const std::string block =
        pad + "With " + objectText + "\r\n" + pad + basGlobal::TabIndentGet() + "\r\n" + pad + "End With";
    auto pane = ActivePane();
    auto& code = *ObjRef(pane->CodeModule());
    LineEnsure(code, line);
    if (IsBlank(caretText) && module_lines::TakesStatement(code, line)) {
      code.ReplaceLine(line, block);
      // The block's inner line.
      CaretAtEnd(*pane, line + 1);
    } else {
      const int32_t at = module_lines::BelowIn(code, line);
      code.InsertLines(at, block);
      CaretAtEnd(*pane, at);  // the With line
    }
  });
}

bool CodeInsert(const std::string& statement, const std::string& command, bool allowInline,
                bool leadingBlank) {
  vb::Handler h("basQuillo.CodeInsert");
  return h.Trap([&] {
    int32_t line = 0, column = 0;
    const std::string text = basGlobal::CurrentLineGet(line, column, true);
    auto pane = ActivePane();
    auto& code = *ObjRef(pane->CodeModule());
    LineEnsure(code, line);
    if (IsBlank(text) && module_lines::TakesStatement(code, line)) {
      code.ReplaceLine(line, vb::Space(column - 1) + statement);
      CaretAtEnd(*pane, line);
      return;
    }
    const std::string before = vb::Left(text, column - 1);
    const std::string after = vb::Mid(text, column);
    const module_lines::Lines lines = module_lines::Lines::Of(code);
    // Never at the seam of a continued statement: after its " _" or in front of a later line.
    const bool seam =
        (IsBlank(after) && vb::IsContinued(text)) || (IsBlank(before) && !lines.StartsStatement(line));
    bool inLine = false;
    if (allowInline && !seam && !lines.InSelectGap(line)) {
      if (command == Statement::DebugPrint) {
        // Typed in front of a statement it would swallow it ("Debug.Print Select Case x").
        const std::string trimmed = vb::Trim(before);
        inLine = IsBlank(after) && (trimmed.empty() || vb::Right(trimmed, 1) == ":");
      } else if (command == Statement::Exit || command == Statement::GoTo) {
        // Only where VB takes a statement: "x = 1 Exit Sub" or a block If made a one-line If would
        // not compile. A GoTo also finishes the "On Error " typed before it.
        inLine = IsBlank(after) && (StatementMayFollow(lines, line, before) ||
                                    (command == Statement::GoTo && IsOnError(before)));
      }
    }
    if (inLine) {
      std::string inserted = statement;
      if (leadingBlank && (before.empty() || before.back() != ' ')) inserted = " " + inserted;
      code.ReplaceLine(line, before + inserted + after);
      const int32_t caret = vb::Len(before) + vb::Len(inserted) + 1;
      pane->SetSelection(line, caret, line, caret);
      return;
    }
    // One unit deep whatever the caret line's own indentation (the IDE user re-indents as needed),
    // but below the line that opens an If block, as deep as the block's body.
    const int32_t at = lines.Below(line);
    std::string indent = basGlobal::TabIndentGet();
    if (basGlobal::EndIfCloses(lines, lines.First(line))) {
      const std::string_view opening = lines.Text(lines.First(line));
      indent = std::string(opening.substr(0, opening.find_first_not_of(' '))) + indent;
    }
    code.InsertLines(at, indent + statement);
    CaretAtEnd(*pane, at);
  });
}

bool AddCodeLine(const std::string& text, const std::string& name, bool noClipboard, int32_t memberLine,
                 const std::string& moduleName, Placement* placement) {
  bool placed = false;
  Placement where;
  vb::Handler h("basQuillo.AddCodeLine");
  h.Trap([&] {
    auto pane = ActivePane();
    auto& code = *ObjRef(pane->CodeModule());
    const std::string active = ObjRef(code.Parent())->Name();
    where.module = active;
    // Another module (or one still to be made) gets the text after its declarations; the caret's
    // rules belong to the module the caret is in.
    if (!moduleName.empty() && !vb::TextEquals(moduleName, active)) {
      std::string line = text;
      where.module = moduleName;
      placed = basGlobal::VarConstCodeAdd(line, where.module, true, false, "", 0, false);
      return;
    }
    int32_t line = 0, column = 0;
    const std::string caretText = basGlobal::CurrentLineGet(line, column, false);
    LineEnsure(code, line);

    if (memberLine > 0) {
      LineEnsure(code, memberLine);
      const std::string member = basGlobal::TabIndentGet() + text;
      int32_t at = memberLine;
      if (IsBlank(code.Lines(memberLine, 1))) {
        code.ReplaceLine(memberLine, member);
        where.caretLineTaken = memberLine == line;
      } else {
        code.InsertLines(++at, member);
      }
      CaretAtEnd(*pane, at);
      placed = true;
      return;
    }

    if (InsideProcedure()) {
      if (vb::TextEquals(vb::Left(text, 3), "Dim")) {
        std::string line = text, module = active;
        placed = basGlobal::VarConstCodeAdd(line, module, false, true, name, 0, false);
      } else {
        std::string line = text, module = active;
        placed = basGlobal::VarConstCodeAdd(line, module, true, false, name, 0, false);
      }
    } else if (const module_lines::Lines lines = module_lines::Lines::Of(code); lines.InBlock(line)) {
      // Not a member: below the Type or Enum block the caret stands in.
      int32_t below = line;
      while (below <= lines.Count() && lines.InBlock(below)) ++below;
      if (below <= lines.Count() && lines.KindOf(below) == module_lines::Kind::BlockEnd) ++below;
      basGlobal::BlockInsert(code, below, text);
      placed = true;
    } else if ((HoldsOnlyTheWord(caretText) || IsBlank(code.Lines(line, 1))) &&
               module_lines::StartsStatement(code, line)) {
      // An Enum or Type keeps a blank line above it: the caret line when code stands above that.
      const std::string spaced = basGlobal::BlockSpaced(code, line - 1, line + 1, text);
      code.ReplaceLine(line, spaced);
      // The caret stays with what took its line, at the end of its first line.
      CaretAtEnd(*pane, spaced.starts_with(vb::vbCrLf) ? line + 1 : line);
      where.caretLineTaken = true;
      placed = true;
    } else {
      basGlobal::BlockInsert(code, module_lines::ModuleSlot(code, module_lines::ModuleText::Declaration),
                             text);
      placed = true;
    }
    if (placed && !noClipboard && !name.empty()) {
      win::clipboard::Clear();
      win::clipboard::SetText(name);
    }
  });
  if (placement) *placement = where;
  return placed;
}

bool LabelLineAdd(const std::string& label) {
  vb::Handler h("basQuillo.LabelLineAdd");
  return h.Trap([&] {
    if (ProcLabels && ProcLabels->Contains(label)) return;
    int32_t line = 0, column = 0;
    basGlobal::CurrentLineGet(line, column, false);
    auto& code = *ObjRef(ActivePane()->CodeModule());
    const module_lines::Lines lines = module_lines::Lines::Of(code);
    for (int32_t n = std::max(line, 1); n <= lines.Count(); n = lines.Last(n) + 1) {
      if (lines.KindOf(n) == module_lines::Kind::ProcHeader && n > line) return;
      if (lines.KindOf(n) != module_lines::Kind::ProcEnd) continue;
      code.InsertLines(n, label + ":");
      return;
    }
  });
}

}  // namespace basQuillo
