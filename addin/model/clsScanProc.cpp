#include "addin/model/clsScanProc.h"

#include <algorithm>
#include <vector>

#include "addin/model/active_project.h"
#include "addin/model/caret_procedure.h"
#include "addin/model/model_lookups.h"
#include "addin/model/module_lines.h"
#include "addin/model/module_words.h"
#include "addin/model/proc_areas.h"
#include "addin/model/procedure_type.h"
#include "addin/model/source_lines.h"
#include "addin/services/globals.h"
#include "addin/services/object_ref.h"
#include "platform/ide/code_module.h"
#include "platform/ide/code_pane.h"
#include "platform/ide/component.h"
#include "platform/ide/vbe.h"
#include "platform/vb/code_statements.h"
#include "platform/vb/code_text.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace {

// The statements of the lines from first to last as the line reader reads them: continued lines
// joined with a blank, comments cut, lines split into statements, a label in front of a statement
// ("Retry: a = a + 1") a statement of its own with its colon; a statement still continued after the
// last line is dropped. Each is a view of its line, or of the joined text the list keeps.
void ProcStatements(const ide::CodeLines& lines, int32_t first, int32_t last,
                    basGlobal::Statements& statements) {
  vb::Joiner joiner;
  lines.ForEach(
      [&](int32_t, std::string_view line) {
        if (!joiner.Add(line)) return;
        std::string_view text = joiner.OneLine() ? joiner.Joined() : statements.Keep(joiner.Take());
        text = basGlobal::BlankTrimmed(vb::WithoutComment(text));
        if (const std::string_view label = vb::LabelAt(text); !label.empty()) {
          const size_t after = static_cast<size_t>(label.data() - text.data()) + label.size();
          const bool colon = after < text.size() && text[after] == ':';
          // A line number stands before its statement, which is read with it.
          if (colon) {
            statements.Add(text.substr(0, after + 1));
            text = text.substr(after + 1);
          }
        }
        vb::ForEachStatement(text, [&](std::string_view statement) {
          statement = basGlobal::BlankTrimmed(statement);
          if (!statement.empty()) statements.Add(statement);
        });
      },
      first, last);
}

// The first three words of a statement, told apart by any run of blanks (a line number is often
// followed by several); count is how many there are, up to three.
void FirstWords(std::string_view statement, std::string_view (&words)[3], size_t& count) {
  count = 0;
  for (size_t at = statement.find_first_not_of(' '); at != std::string_view::npos && count < 3;
       at = statement.find_first_not_of(' ', at)) {
    const size_t end = std::min(statement.find(' ', at), statement.size());
    words[count++] = statement.substr(at, end - at);
    at = end;
  }
}

// The declarators after the key word (found without case) and the character that follows it.
std::string DeclaratorsAfter(std::string_view statement, std::string_view word) {
  const int32_t at = vb::InStr(statement, word, vb::vbTextCompare);
  return vb::Trim(vb::Mid(statement, at + vb::Len(word) + 1));
}

}  // namespace

int32_t clsScanProc::CursorLineGet() const {
  int32_t line = 0;
  vb::TryCall([&] {
    int32_t start_line = 0, start_column = 0, end_line = 0, end_column = 0;
    active_project::Pane()->GetSelection(start_line, start_column, end_line, end_column);
    line = end_line;
  });
  return line;
}

void clsScanProc::init(bool fArgToVar) {
  ProcVars = std::make_shared<VariableCollection>();
  ProcConsts = std::make_shared<ConstantCollection>();
  ProcLabels = std::make_shared<LabelCollection>();
  if (!active_project::HasProjects()) return;

  vb::Handler h("clsScanProc.Init");
  h.Trap([&] {
    const auto pane = active_project::Pane();
    const auto module = ObjRef(pane->CodeModule());
    if (!Locate(*pane, *module)) return;
    // The statements are only looked at: read as views, not copied.
    const ide::CodeLines lines = module->LinesView(ProcStartLine, ProcEndLine - ProcStartLine + 1);
    if (lines.Last() != ProcEndLine) vb::Raise(vb::errSubscript);
    basGlobal::Statements statements;
    ProcStatements(lines, ProcRealStartLine, ProcEndLine, statements);
    if (statements.Count() > 0) {
      ProcTypeStr = basGlobal::ProcedureTypeGet(ProcName, std::string(statements.Item(1)));
      DeclarationsRead(statements);
    }
    if (fArgToVar) ArgsToVarsAdd();
    AreasMeasure();
  });
}

bool clsScanProc::Locate(ide::CodePane& pane, ide::CodeModule& module) {
  // The procedure holding the caret's line, not the first of its name: one written once per #If
  // branch has its name twice.
  const std::optional<module_lines::Framed> framed = module_lines::FramedAt(module, CursorLineGet());
  ProcName = framed ? framed->name : std::string();
  if (ProcName.empty()) return false;
  ProcType = framed->kind;
  vb::TryCall([&] {
    const auto selected = VBInstance->SelectedVBComponent();
    const auto selected_module = selected ? selected->CodeModule() : nullptr;
    if (!selected_module || selected_module->Name() != module.Name()) pane.Show();
  });

  ProcStartLine = framed->start;
  ProcRealStartLine = framed->procedure.header;
  ProcEndLine = framed->last;
  if (ProcStartLine < 1 || ProcRealStartLine < ProcStartLine || ProcEndLine < ProcRealStartLine)
    vb::Raise(vb::errSubscript);
  // The End statement, above the comments and blank lines the IDE counts to the last procedure; a
  // procedure without one runs to its last line.
  ProcHasEnd = framed->procedure.end != 0;
  ProcRealEndLine = ProcHasEnd ? framed->procedure.end : framed->procedure.last;
  ProcOneLine = framed->procedure.OneLine();
  return true;
}

void clsScanProc::DeclarationsRead(const basGlobal::Statements& statements) {
  std::shared_ptr<clsLabel> label;
  for (const std::string_view written : statements) {
    // "WithEvents " is dropped wherever it stands; a statement without it is read where it stands.
    std::string without;
    std::string_view statement = written;
    if (vb::InStr(written, "WithEvents ", vb::vbTextCompare) != 0) {
      without = vb::Trim(vb::Replace(written, "WithEvents ", "", 1, -1, vb::vbTextCompare));
      statement = without;
    }
    std::string_view words[3];
    size_t count = 0;
    FirstWords(statement, words, count);
    const bool numbered = !statement.empty() && statement.front() >= '0' && statement.front() <= '9';
    if (count < (numbered ? 2u : 1u)) continue;
    const std::string_view key = words[numbered ? 1 : 0];
    const std::string_view next = count > (numbered ? 2u : 1u) ? words[numbered ? 2 : 1] : std::string_view();
    if (vb::TextEquals(key, "Dim")) {
      DeclaratorsAdd(DeclaratorsAfter(statement, "Dim"), false);
    } else if (vb::TextEquals(key, "Static")) {
      // A Static procedure's header declares no variable.
      if (vb::TextEquals(next, "Sub") || vb::TextEquals(next, "Function") || vb::TextEquals(next, "Property"))
        continue;
      DeclaratorsAdd(DeclaratorsAfter(statement, "Static"), false);
    } else if (vb::TextEquals(key, "Const")) {
      DeclaratorsAdd(DeclaratorsAfter(statement, "Const"), true);
    } else if (vb::TextEquals(key, "Return")) {
      if (label) label->HasReturn = true;
    } else if (statement.back() == ':' && vb::LabelAt(statement).size() + 1 == statement.size()) {
      // A label stands alone with its colon: "GoTo Done:" is a jump, not a label named GoTo.
      if (label) vb::TryCall([&] { ProcLabels->Add(label, label->Name); });
      label = std::make_shared<clsLabel>();
      label->Name = std::string(statement.substr(0, statement.size() - 1));
    }
  }
  if (label) vb::TryCall([&] { ProcLabels->Add(label, label->Name); });
}

void clsScanProc::DeclaratorsAdd(const std::string& declarators, bool constants) {
  std::vector<std::string_view> pieces;
  basGlobal::DeclaratorSplit(declarators, pieces);
  for (const std::string_view piece : pieces) {
    if (!module_words::DeclaresAName(piece)) continue;
    if (constants) {
      auto constant = std::make_shared<clsConstant>();
      constant->init(piece);
      vb::TryCall([&] { ProcConsts->Add(constant, constant->Name()); });
    } else {
      auto variable = std::make_shared<clsVariable>();
      variable->init(piece);
      vb::TryCall([&] { ProcVars->Add(variable, variable->Name()); });
    }
  }
}

void clsScanProc::AreasMeasure() {
  std::string text;
  ProcExitLine = basGlobal::ProcExitLineGet(ProcRealStartLine, ProcRealEndLine, ProcTypeStr, text, true);
  std::string area_text;
  basGlobal::ProcDeclAreaGet(decl_area_start_, decl_area_end_, ProcRealStartLine, def_line_count_, true,
                             area_text);
  decl_area_count_ = std::max(0, decl_area_end_ - decl_area_start_ + 1);
}

void clsScanProc::ArgsToVarsAdd() {
  vb::Handler h("clsScanProc.ArgsToVarsAdd");
  h.Trap([&] {
    std::string functionName, returnType;
    const auto arguments = basGlobal::qloCurProcArgsGet(functionName, returnType);
    if (!arguments) return;
    for (const auto& argument : arguments->Items()) {
      auto variable = std::make_shared<clsVariable>();
      variable->SetName(argument->Name());
      variable->SetType_(argument->Type_());
      variable->SetIsArray(argument->IsArray());
      vb::TryCall([&] { ProcVars->Add(variable, variable->Name()); });
    }
  });
}
