#include "addin/model/code_pane.h"

#include <algorithm>
#include <string_view>

#include "addin/model/module_lines.h"
#include "addin/services/basRegistry.h"
#include "addin/services/globals.h"
#include "addin/services/object_ref.h"
#include "addin/services/text_utilities.h"
#include "platform/ide/code_module.h"
#include "platform/ide/code_pane.h"
#include "platform/ide/vbe.h"
#include "platform/ide/window.h"
#include "platform/vb/code_text.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace basGlobal {

namespace {

// The blank and the punctuation a selected word is cleaned of, then the double quote.
constexpr std::string_view kWordDelimiters = " `~!@#$%^&*()-+={}[]?<>,.\"";

bool IsBlank(const std::string& line) {
  return vb::Trim(line).empty();
}

int32_t LeadingBlanks(const std::string& line) {
  return static_cast<int32_t>(line.find_first_not_of(' ') == std::string::npos ? line.size()
                                                                               : line.find_first_not_of(' '));
}

ide::CodePane& ActivePane() {
  return *ObjRef(ObjRef(VBInstance)->ActiveCodePane());
}

}  // namespace

std::string TabIndentGet() {
  std::string width;
  vb::TryCall([&] {
    width = basRegistry::RegGetKeyValue(win::HKEY_CURRENT_USER,
                                        "Software\\Microsoft\\VBA\\Microsoft Visual Basic", "TabWidth");
  });
  if (width.empty()) return vb::Space(ide::kDefaultTabWidth);
  // The editor indents by the default for a width its Options dialog would not take, and so does the
  // generated code (a width of 32767 would make every indent a page long).
  int32_t n = 0;
  vb::TryCall([&] { n = vb::CInt(width); });
  return vb::Space(n >= ide::kMinTabWidth && n <= ide::kMaxTabWidth ? n : ide::kDefaultTabWidth);
}

bool IsCodeWindowActive() {
  auto& vbe = *ObjRef(VBInstance);
  if (ObjRef(vbe.VBProjects())->Count() == 0) return false;
  return ObjRef(vbe.ActiveWindow())->Type() == ide::vbext_wt_CodeWindow;
}

bool CurrentProcGet(bool bodyOnly, std::string& procName, int32_t& bodyLine, bool* onHeader,
                    ide::vbext_ProcKind* procKind) {
  bool result = false;
  vb::TryCall([&] {
    auto& vbe = *ObjRef(VBInstance);
    if (ObjRef(vbe.CodePanes())->Count() == 0) return;
    auto pane = vbe.ActiveCodePane();
    if (!pane) return;
    int32_t startLine = 0, startColumn = 0, line = 0, endColumn = 0;
    pane->GetSelection(startLine, startColumn, line, endColumn);
    auto& code = *ObjRef(pane->CodeModule());
    ide::vbext_ProcKind kind = ide::vbext_pk_Proc;
    procName = code.ProcOfLine(line, kind);
    if (procKind) *procKind = kind;
    result = !procName.empty();
    if (!bodyOnly || !result) return;
    result = false;
    // The procedure holding the line, not the first of its name: one written once per #If branch has
    // its name twice.
    const std::optional<module_lines::Framed> framed = module_lines::FramedAt(code, line);
    if (!framed) {
      if (onHeader) *onHeader = false;
      procName.clear();
      return;
    }
    const module_lines::Lines& lines = framed->lines;
    bodyLine = framed->procedure.header;
    // The header goes on over its continuation lines, and over the #If block whose branches each
    // give one; the statements of such a branch are in the body. Not below the End line: the comments
    // after the last procedure's are the IDE's, not its body.
    int32_t lastLine = framed->last;
    if (framed->procedure.end) lastLine = std::min(lastLine, framed->procedure.end);
    if (line < bodyLine || line > lastLine) {
      if (onHeader) *onHeader = false;
      procName.clear();
      return;
    }
    if (onHeader) *onHeader = lines.OnHeader(line);
    while (lastLine > bodyLine && IsBlank(std::string(lines.Text(lastLine)))) --lastLine;
    result = line <= lastLine;
    if (!result) procName.clear();
  });
  return result;
}

std::string CurrentLineGet(int32_t& line, int32_t& column, bool fromStart) {
  std::string text;
  vb::TryCall([&] {
    auto& pane = ActivePane();
    int32_t startLine = 0, startColumn = 0, endLine = 0, endColumn = 0;
    pane.GetSelection(startLine, startColumn, endLine, endColumn);
    line = fromStart ? startLine : endLine;
    column = fromStart ? startColumn : endColumn;
    text = ObjRef(pane.CodeModule())->Lines(line, 1);
  });
  return text;
}

int32_t LineIndentGet(int32_t line) {
  int32_t indent = 0;
  vb::TryCall([&] {
    auto& code = *ObjRef(ActivePane().CodeModule());
    const std::string text = code.Lines(line, 1);
    if (!IsBlank(text)) indent = LeadingBlanks(text);
    if (indent > 0) return;
    if (line <= 1) vb::Raise(vb::errSubscript);  // no line above
    const std::string above = code.Lines(line - 1, 1);
    indent = IsBlank(above) ? 0 : LeadingBlanks(above);
  });
  return indent;
}

int16_t CurrentIndentGet() {
  int32_t line = 0, column = 0;
  const std::string text = CurrentLineGet(line, column, false);
  // A statement continued over several lines is indented by its first line.
  vb::TryCall([&] {
    auto& code = *ObjRef(ActivePane().CodeModule());
    while (line > 1 && vb::IsContinued(code.Lines(line - 1, 1))) --line;
  });
  int32_t indent = LineIndentGet(line);
  if (IsBlank(text) && column - 1 > indent) indent = column - 1;
  if (indent == 0) indent = vb::Len(TabIndentGet());
  return static_cast<int16_t>(indent);
}

std::string CurrentWordGet(std::string& selected) {
  std::string word;
  vb::Handler h("basGlobal.CurrentWordGet");
  h.Trap([&] {
    auto pane = ObjRef(VBInstance)->ActiveCodePane();
    if (!pane) return;
    int32_t startLine = 0, startColumn = 0, endLine = 0, endColumn = 0;
    pane->GetSelection(startLine, startColumn, endLine, endColumn);
    if (startLine != endLine || startColumn == endColumn) return;
    selected = vb::Mid(ObjRef(pane->CodeModule())->Lines(startLine, 1), startColumn, endColumn - startColumn);
    const std::string cleaned = CharsNotIn(selected, kWordDelimiters);
    if (vb::Len(cleaned) < 32) word = cleaned;
  });
  return word;
}

}  // namespace basGlobal
