#include "addin/codegen/fragment_merge.h"

#include <string>
#include <string_view>
#include <vector>

#include "addin/codegen/block_spacing.h"
#include "addin/codegen/cursor_marker.h"
#include "addin/codegen/fragment_fields.h"
#include "addin/codegen/line_insertion.h"
#include "addin/codegen/placeholders.h"
#include "addin/model/clsScanProc.h"
#include "addin/model/code_pane.h"
#include "addin/model/module_lines.h"
#include "addin/model/proc_areas.h"
#include "addin/services/globals.h"
#include "addin/services/modIniVarsQuillo.h"
#include "addin/services/object_ref.h"
#include "addin/services/text_utilities.h"
#include "platform/ide/code_module.h"
#include "platform/ide/code_pane.h"
#include "platform/ide/vbe.h"
#include "platform/ui/user.h"
#include "platform/vb/code_statements.h"
#include "platform/vb/code_text.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace basGlobal {

namespace {

constexpr std::string_view kEndOfTop = Placeholder::EndOfTop;
constexpr std::string_view kBeginOfBottom = Placeholder::BeginOfBottom;
constexpr std::string_view kBeforeExitLabel = "<BeforeHandleExitLabel>";

int32_t Find(std::string_view text, std::string_view marker) {
  return vb::InStr(text, marker, vb::vbTextCompare);
}

// The statement the procedure's exit section goes above, after other statements and a colon on its
// line: the Exit statement the exit section goes above ("Case 1: Exit Sub", clsScanProc::ProcExitLine)
// or the End statement ("F6 = 1: End Function"). Its line and where it begins in it (from 0); line 0
// when it begins its line; npos where the statement holding it is written over several lines.
struct AfterColon {
  int32_t line = 0;
  size_t at = std::string_view::npos;
  std::string statement;  // "Exit Sub", "End Function" ...
};
AfterColon ExitAfterColonOf(const ide::CodeModule& code, const clsScanProc& scan) {
  const int32_t end = scan.ProcRealEndLine, exit = scan.ProcExitLine;
  if (!scan.ProcHasEnd || scan.ProcOneLine || end < 1 || end > code.CountOfLines()) return {};
  if (exit >= 1 && exit < end) {
    const module_lines::Lines lines = module_lines::Lines::OfProcedure(code, exit);
    const std::string statement = "Exit " + scan.ProcTypeStr;
    if (vb::StartsWithWords(lines.Statement(exit), {"Exit", scan.ProcTypeStr})) return {};
    if (lines.Last(exit) != exit) return {exit, std::string_view::npos, statement};
    return {exit, vb::StatementAfterColonAt(lines.Text(exit), statement), statement};
  }
  const module_lines::Lines lines = module_lines::Lines::OfProcedure(code, end);
  if (lines.KindOf(end) != module_lines::Kind::ProcEnd || vb::IsProcEnd(lines.Statement(end))) return {};
  const std::string statement = "End " + scan.ProcTypeStr;
  if (lines.Last(end) != end) return {end, std::string_view::npos, statement};
  return {end, vb::EndAfterColonAt(lines.Text(end)), statement};
}

}  // namespace

bool ProcExitLineSplit(ide::CodeModule& code, const clsScanProc& scan) {
  const AfterColon found = ExitAfterColonOf(code, scan);
  if (found.line == 0 || found.at == std::string_view::npos) return false;
  const std::string text = code.Lines(found.line, 1);
  std::string before = vb::RTrim(text.substr(0, found.at));
  if (!before.empty() && before.back() == ':') before.pop_back();
  before = vb::RTrim(before);
  // The End line indented as the header; an Exit as the statements before it, one unit deeper below a
  // Case.
  std::string indent;
  if (found.line == scan.ProcRealEndLine) {
    const std::string header = code.Lines(scan.ProcRealStartLine, 1);
    indent = header.substr(0, vb::LeadingBlanks(header));
  } else {
    indent = text.substr(0, vb::LeadingBlanks(text));
    std::string_view first = before;
    vb::TakeLabel(first);
    if (vb::StartsWithWords(first, {"Case"})) indent += TabIndentGet();
  }
  code.ReplaceLine(found.line, before);
  code.InsertLines(found.line + 1, indent + text.substr(found.at));
  return true;
}

bool ProcExitLineSplittable(const clsScanProc& scan) {
  const AfterColon found =
      ExitAfterColonOf(*ObjRef(ObjRef(ObjRef(VBInstance)->ActiveCodePane())->CodeModule()), scan);
  if (found.line == 0 || found.at != std::string_view::npos) return true;
  if (found.line == scan.ProcRealEndLine)
    ui::MsgBox("The procedure " + scan.ProcName + " ends with " + found.statement +
                   " after a colon, on a statement written over several lines: nothing was written.",
               ui::vbExclamation);
  else
    ui::MsgBox("The exit section of " + scan.ProcName + " goes above its " + found.statement +
                   ", which follows a colon on a statement written over several lines: nothing was written.",
               ui::vbExclamation);
  return false;
}

bool ProcEndLinePresent(const clsScanProc& scan) {
  if (scan.ProcHasEnd) return true;
  ui::MsgBox(
      "The procedure " + scan.ProcName + " has no End " + scan.ProcTypeStr + " line: nothing was written.",
      ui::vbExclamation);
  return false;
}

bool ProcBodyPresent(const std::string& procName, bool oneLine) {
  if (!oneLine) return true;
  ui::MsgBox("The procedure " + procName +
                 " is written on one line, with no line for its body: nothing was written.",
             ui::vbExclamation);
  return false;
}

bool FragmentToProcedureAdd(std::string& fragment, clsScanProc* scan) {
  if (!scan) return false;
  vb::Handler h("basGlobal.FragmentToProcedureAdd");
  bool written = false;
  const bool done = h.Trap([&] {
    // The fragment goes into the body, the bottom part above the End line: without them, nothing goes
    // in, not even the fields.
    scan->init(true);
    if (!ProcBodyPresent(scan->ProcName, scan->ProcOneLine)) return;
    if (Find(fragment, kBeginOfBottom) > 0 && (!ProcEndLinePresent(*scan) || !ProcExitLineSplittable(*scan)))
      return;
    written = true;
    FragmentUseDefaults(fragment, *scan);
    scan->init(true);
    auto pane = ObjRef(VBInstance)->ActiveCodePane();
    auto& code = *ObjRef(ObjRef(pane)->CodeModule());
    // With the caret above the end of the declaration area (on the header, in the comments below it,
    // among the declarations) the fragment would stand above the declarations it uses: it goes just
    // below the area then, after its top part.
    int32_t belowArea = 0;
    {
      int32_t startLine = 0, startColumn = 0, endLine = 0, endColumn = 0;
      pane->GetSelection(startLine, startColumn, endLine, endColumn);
      const int32_t areaEnd = vb::CLng(scan->ProcDeclAreaEndLine());
      if (startLine <= areaEnd) belowArea = areaEnd + 1;
    }
    if (const int32_t at = Find(fragment, kEndOfTop); at > 0) {
      const std::string top = TrimmedOfLineBreaks(vb::Left(fragment, at - 1));
      code.InsertLines(vb::CLng(scan->ProcDeclAreaEndLine()) + 1, top);
      if (belowArea) belowArea += static_cast<int32_t>(vb::Split(top, vb::vbCrLf).size());
      fragment = vb::Mid(fragment, at + vb::Len(kEndOfTop));
      scan->init(true);
    }
    if (const int32_t at = Find(fragment, kBeginOfBottom); at > 0) {
      if (ProcExitLineSplit(code, *scan)) scan->init(true);
      std::string procText;
      const int32_t exitLine =
          ProcExitLineGet(scan->ProcRealStartLine, scan->ProcRealEndLine, scan->ProcTypeStr, procText, true);
      code.InsertLines(exitLine, TrimmedOfLineBreaks(vb::Mid(fragment, at + vb::Len(kBeginOfBottom))));
      fragment = vb::Left(fragment, at - 1);
    }
    std::string middle = TrimmedOfLineBreaks(fragment);
    // Nothing to put at the caret: inserting "" would still add a blank there.
    if (!middle.empty()) {
      int32_t startLine = 0, startColumn = 0, endLine = 0, endColumn = 0;
      pane->GetSelection(startLine, startColumn, endLine, endColumn);
      // A blank line takes the part, unless a statement goes on over it or VB takes none there (between
      // a Select Case and its first Case); then it goes below, as from a line of the gap.
      const bool takes = module_lines::TakesStatement(code, startLine);
      const bool blank = vb::Trim(code.Lines(startLine, 1)).empty();
      const bool oneLine = middle.find(vb::vbCrLf) == std::string::npos;
      // A line meant to go into the caret's line that stands on its own instead is indented as at the
      // caret when it has no indent of its own.
      if ((belowArea || !takes) && oneLine && vb::LeadingBlanks(middle) == 0) IndentAddToFragment(middle, -1);
      if (belowArea) {
        code.InsertLines(belowArea, middle);
      } else if (takes && blank) {
        code.ReplaceLine(startLine, middle);
      } else if (!takes || !oneLine) {
        code.InsertLines(module_lines::BelowIn(code, startLine), middle);
      } else {
        InstanceAdd(pane, middle, true, false);
      }
    }
    SetCursor(1, false);
  });
  return written && done;
}

void FragmentToTextOfProcedureAdd(std::string& fragment, std::string& text, const std::string& procType) {
  vb::Handler h("basGlobal.FragmentToTextOfProcedureAdd");
  h.Trap([&] {
    if (fragment.empty() || text.empty()) return;
    const std::string given = text;
    int32_t areaStart = 0, areaEnd = 0, headerCount = 0;
    std::string areaText = text;
    ProcDeclAreaGet(areaStart, areaEnd, 0, headerCount, true, areaText);
    const int32_t exitLine = ProcExitLineGet(0, 0, procType, text, true);
    const std::vector<std::string> lines = vb::Split(text, vb::vbCrLf);
    const int32_t count = static_cast<int32_t>(lines.size());
    std::string result;
    int32_t next = 1;  // the first line (from 1) not yet appended
    auto appendLinesBefore = [&](int32_t stop) {
      for (; next < stop && next <= count; ++next)
        result.append(lines[static_cast<size_t>(next - 1)]).append(vb::vbCrLf);
    };
    auto appendTrimmed = [&](std::string_view piece) {
      result.append(TrimmedOfLineBreaks(piece)).append(vb::vbCrLf);
    };

    fragment = vb::Replace(fragment, kEndOfTop, "");
    appendLinesBefore(areaEnd + 1);
    if (const int32_t at = Find(fragment, kBeforeExitLabel); at > 0) {
      const std::string exitLabel = SettingText(Setting::ExitHandler);
      if (Find(given, exitLabel) > 0) {
        appendTrimmed(vb::Left(fragment, at - 1));
        int32_t labelLine = next;
        while (labelLine <= count && Find(lines[static_cast<size_t>(labelLine - 1)], exitLabel) == 0)
          ++labelLine;
        appendLinesBefore(labelLine);
        fragment = TrimmedOfLineBreaks(vb::Mid(fragment, at + vb::Len(kBeforeExitLabel)));
        if (const int32_t bottom = Find(fragment, kBeginOfBottom); bottom > 0) {
          appendTrimmed(vb::Left(fragment, bottom - 1));
          fragment = vb::Mid(fragment, bottom);
        } else {
          appendTrimmed(fragment);
          fragment.clear();
        }
      } else {
        fragment = vb::Replace(fragment, kBeginOfBottom, "");
        fragment = vb::Replace(fragment, kBeforeExitLabel, kBeginOfBottom);
      }
    }
    if (const int32_t bottom = Find(fragment, kBeginOfBottom); bottom > 0) {
      appendTrimmed(vb::Left(fragment, bottom - 1));
      appendLinesBefore(exitLine);
      appendTrimmed(vb::Mid(fragment, bottom + vb::Len(kBeginOfBottom)));
    } else {
      result.append(fragment);
    }
    appendLinesBefore(count + 1);
    // The reads above trim the text's last line breaks: the blank lines that part it from the next
    // procedure stay below it.
    const size_t end = given.find_last_not_of(vb::vbCrLf) + 1;
    if (given.size() > end + 2) result += given.substr(end + 2);
    text = result;
  });
}

void IndentAddToFragment(std::string& text, int16_t indent) {
  vb::Handler h("basGlobal.IndentAddToFragment");
  h.Trap([&] {
    if (indent == -1) indent = CurrentIndentGet();
    const std::string blanks = vb::Space(indent);
    std::string indented;
    // The line breaks at the end end the last line; they start no further ones.
    for (const std::string& line : vb::Split(StrTrimChars(text, vb::vbCrLf, 2), vb::vbCrLf))
      indented.append(blanks).append(line).append(vb::vbCrLf);
    text = StrTrimChars(indented, vb::vbCrLf, 2);
  });
}

}  // namespace basGlobal
