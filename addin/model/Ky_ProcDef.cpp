#include "addin/model/Ky_ProcDef.h"

#include <vector>

#include "addin/model/declarator.h"
#include "addin/model/source_lines.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace {

bool IsWordChar(char c) {
  return vb::IsCharAlphaNumeric(c) || c == '_';
}

// Continuation lines are joined without a separator, except where that would run two words into one
// ("Public Function _" + "Total(" must not become "Public FunctionTotal(").
void AppendContinued(std::string& joined, const std::string& piece) {
  if (!joined.empty() && !piece.empty() && IsWordChar(piece.front()) &&
      (IsWordChar(joined.back()) || joined.back() == ')' || joined.back() == '"'))
    joined += ' ';
  joined += piece;
}

// The keyword Function as a word of its own: an argument such as strFunction does not make a Sub a
// function.
bool HasFunctionWord(std::string_view header) {
  for (size_t at = header.find("Function "); at != std::string_view::npos;
       at = header.find("Function ", at + 1))
    if (at == 0 || header[at - 1] == ' ') return true;
  return false;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

void Ky_ProcDef::Init2(const std::string& text, const std::string& module_name) {
  project_ = "Library";
  module_name_ = group_name_ = module_name;
  proc_kind_ = 0;
  proc_kind_str_ = "Sub/Function";
  proc_start_line_ = proc_body_line_ = 1;
  proc_count_lines_ = static_cast<int32_t>(vb::Split(text, vb::vbCrLf).size());
  proc_code_ = text;
  ProcDefGet();
  proc_arguments_->init(one_line_proc_def_);
  is_library_procedure_ = true;
}

void Ky_ProcDef::ProcDefGet() {
  auto [ok, error] = vb::TryCall([&] {
    std::string as_written, one_line;
    int32_t taken = 0;
    for (const std::string& line : vb::Split(proc_code_, vb::vbCrLf)) {
      ++taken;
      std::string piece = vb::Trim(line);
      if (piece.empty()) continue;
      if (!as_written.empty()) as_written += vb::vbCrLf;
      as_written += line;
      const bool continued = piece.back() == '_';
      if (continued) piece = vb::Trim(std::string_view(piece).substr(0, piece.size() - 1));
      AppendContinued(one_line, piece);
      if (!continued) break;
    }
    proc_is_function_ = HasFunctionWord(one_line);
    proc_def_start_line_ = proc_body_line_;
    proc_def_count_of_lines_ = taken;

    proc_is_public_ = true;
    if (StartsWith(one_line, "Public")) {
      proc_is_public_ = true;
      proc_is_static_ = false;
    } else if (StartsWith(one_line, "Static")) {
      proc_is_static_ = true;
      proc_is_public_ = false;
    } else if (StartsWith(one_line, "Private")) {
      proc_is_public_ = proc_is_static_ = false;
    }

    std::vector<std::string> statements;
    basGlobal::LineDisjunction(as_written, statements);
    proc_def_ = statements.empty() ? std::string() : statements.front();
    basGlobal::LineDisjunction(one_line, statements);
    one_line_proc_def_ = statements.empty() ? std::string() : statements.front();

    if (name_.empty()) name_ = basGlobal::HeaderNameGet(one_line_proc_def_);
    if (name_.empty()) return;
    // The IDE reports a name without its type character: the header's own name still carries it.
    char suffix = declarator::TakeTypeSuffix(name_);
    if (!suffix) {
      std::string written = basGlobal::HeaderNameGet(one_line_proc_def_);
      suffix = declarator::TakeTypeSuffix(written);
    }
    if (proc_is_function_) {
      proc_return_type_ = vb::Trim(declarator::ReturnTypeText(one_line_proc_def_));
      if (proc_return_type_.empty() && suffix)
        proc_return_type_ = basGlobal::TypeFromSuffix(std::string(1, suffix));
    }
  });
  if (!ok) vb::ReportError(error, 0, one_line_proc_def_, "Ky_ProcDef", "ProcDefGet");
}

void Ky_ProcDefs::AddProc(const std::shared_ptr<Ky_ProcDef>& record, const std::string& key) {
  vb::Handler h("Ky_ProcDefs.AddProc");
  h.PassOver(vb::errDuplicateKey);
  h.Trap([&] {
    if (key.empty())
      items_.Add(record);
    else
      items_.Add(record, key);
  });
}

bool Ky_ProcDefs::ProcExists(const std::string& name, int32_t kind) const {
  const auto* found = items_.Find(ProcKey(name, kind));
  return found && (*found)->Name() == name;
}

std::string Ky_ProcDefs::ProcKey(const std::string& name, int32_t kind) {
  return name + "*" + std::to_string(kind);
}
