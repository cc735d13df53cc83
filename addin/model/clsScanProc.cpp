#include "addin/model/clsScanProc.h"

#include <vector>

#include "addin/model/active_project.h"
#include "addin/model/caret_procedure.h"
#include "addin/model/model_lookups.h"
#include "addin/model/proc_areas.h"
#include "addin/model/procedure_type.h"
#include "addin/model/source_lines.h"
#include "addin/services/globals.h"
#include "addin/services/object_ref.h"
#include "platform/ide/code_module.h"
#include "platform/ide/code_pane.h"
#include "platform/ide/component.h"
#include "platform/ide/vbe.h"
#include "platform/vb/error.h"
#include "platform/vb/like.h"
#include "platform/vb/text.h"

namespace {

// The statements of the procedure's lines: continued lines joined with a blank, lines split into
// statements; a statement still continued after the last line is dropped.
std::vector<std::string> Statements(const std::string& text) {
  std::vector<std::string> statements, parts;
  std::string pending;
  for (const std::string& raw : vb::Split(text, vb::vbCrLf)) {
    const std::string line = vb::Trim(raw);
    if (line.empty()) {
      pending.clear();
      continue;
    }
    if (!pending.empty()) pending += ' ';
    if (line.back() == '_') {
      pending += vb::Trim(std::string_view(line).substr(0, line.size() - 1));
      continue;
    }
    pending += line;
    basGlobal::LineDisjunction(pending, parts);
    for (const std::string& statement : parts)
      if (!statement.empty()) statements.push_back(statement);
    pending.clear();
  }
  return statements;
}

// The declarators after the key word (found without case) and the character that follows it.
std::string DeclaratorsAfter(const std::string& statement, const std::string& word) {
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
    ide::vbext_ProcKind kind = ide::vbext_pk_Proc;
    ProcName = module->ProcOfLine(CursorLineGet(), kind);
    ProcType = kind;
    if (ProcName.empty()) return;
    vb::TryCall([&] {
      const auto selected = VBInstance->SelectedVBComponent();
      const auto selected_module = selected ? selected->CodeModule() : nullptr;
      if (!selected_module || selected_module->Name() != module->Name()) pane->Show();
    });

    ProcStartLine = module->ProcStartLine(ProcName, kind);
    ProcRealStartLine = module->ProcBodyLine(ProcName, kind);
    ProcEndLine = ProcStartLine + module->ProcCountLines(ProcName, kind) - 1;
    const std::vector<std::string> lines =
        vb::Split(module->Lines(ProcStartLine, ProcEndLine - ProcStartLine + 1), vb::vbCrLf);
    auto line_at = [&](int32_t n) -> const std::string& { return lines.at(static_cast<size_t>(n - ProcStartLine)); };
    ProcRealEndLine = ProcEndLine;
    while (ProcRealEndLine > ProcStartLine && !vb::Like(line_at(ProcRealEndLine), "*End *")) --ProcRealEndLine;

    std::string body;
    for (int32_t n = ProcRealStartLine; n <= ProcEndLine; ++n) {
      if (n > ProcRealStartLine) body += vb::vbCrLf;
      body += line_at(n);
    }
    const std::vector<std::string> statements = Statements(body);
    if (!statements.empty()) {
      ProcTypeStr = basGlobal::ProcedureTypeGet(ProcName, statements.front());
      std::shared_ptr<clsLabel> label;
      for (std::string statement : statements) {
        statement = vb::Trim(vb::Replace(statement, "WithEvents ", "", 1, -1, vb::vbTextCompare));
        // Words are told apart by any run of blanks: a line number is often followed by several.
        std::vector<std::string> words = vb::Split(statement, " ");
        std::erase_if(words, [](const std::string& word) { return word.empty(); });
        const bool numbered = !statement.empty() && statement.front() >= '0' && statement.front() <= '9';
        if (words.size() < (numbered ? 2u : 1u)) continue;
        const std::string& key = words[numbered ? 1 : 0];
        const std::string& next = words.size() > (numbered ? 2u : 1u) ? words[numbered ? 2 : 1] : std::string();
        bool constants = false;
        std::string declarators;
        if (vb::TextEquals(key, "Dim")) {
          declarators = DeclaratorsAfter(statement, "Dim");
        } else if (vb::TextEquals(key, "Static")) {
          // A Static procedure's header declares no variable.
          if (vb::TextEquals(next, "Sub") || vb::TextEquals(next, "Function") || vb::TextEquals(next, "Property"))
            continue;
          declarators = DeclaratorsAfter(statement, "Static");
        } else if (vb::TextEquals(key, "Const")) {
          declarators = DeclaratorsAfter(statement, "Const");
          constants = true;
        } else if (vb::TextEquals(key, "Return")) {
          if (label) label->HasReturn = true;
          continue;
        } else {
          if (vb::Like(statement, "[!']*:")) {
            if (label) vb::TryCall([&] { ProcLabels->Add(label, label->Name); });
            label = std::make_shared<clsLabel>();
            label->Name = key.substr(0, key.size() - (key.back() == ':' ? 1 : 0));
          }
          continue;
        }
        std::vector<std::string_view> pieces;
        basGlobal::DeclaratorSplit(declarators, pieces);
        for (const std::string_view piece : pieces) {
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
      if (label) vb::TryCall([&] { ProcLabels->Add(label, label->Name); });
    }

    if (fArgToVar) ArgsToVarsAdd();
    std::string text;
    ProcExitLine = basGlobal::ProcExitLineGet(ProcRealStartLine, ProcRealEndLine, ProcTypeStr, text, true);
    std::string area_text;
    basGlobal::ProcDeclAreaGet(decl_area_start_, decl_area_end_, ProcRealStartLine, def_line_count_, true, area_text);
    decl_area_count_ = std::max(0, decl_area_end_ - decl_area_start_ + 1);
  });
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
