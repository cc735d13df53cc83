#include "addin/model/Ky_ProcDef.h"

#include <algorithm>
#include <optional>

#include "addin/model/active_ide.h"
#include "addin/model/declarator.h"
#include "addin/model/module_lines.h"
#include "addin/model/source_lines.h"
#include "addin/services/object_ref.h"
#include "platform/ide/code_module.h"
#include "platform/ide/component.h"
#include "platform/vb/code_statements.h"
#include "platform/vb/code_text.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace {

// The keyword Function as a word of its own: an argument such as strFunction does not make a Sub a
// function.
bool HasFunctionWord(std::string_view header) {
  for (size_t at = header.find("Function "); at != std::string_view::npos;
       at = header.find("Function ", at + 1))
    if (at == 0 || header[at - 1] == ' ') return true;
  return false;
}

// Public unless its header is Private, or Static without a scope word, as VB reads the words (any
// case).
bool OpensPublic(std::string_view header) {
  const vb::Header read = vb::HeaderOf(header);
  return !vb::TextEquals(read.scope, "Private") && !(read.scope.empty() && read.isStatic);
}

// A procedure's lines from its header (body line) to its end, looked at where the module keeps them,
// read at the first one asked for; start and count as ProcStartLine and ProcCountLines give them. The
// lines above the header (its comments) come in the same read, for DirectiveAbove.
class HeaderLines {
 public:
  HeaderLines(const ide::CodeModule& module, int32_t start, int32_t count, int32_t body)
      : module_(&module),
        start_(start >= 1 && start < body ? start : body),
        body_(body),
        count_(count - (body - start)) {}
  bool operator()(std::string_view& line) {
    if (!read_) {
      read_ = true;
      if (count_ > 0 && body_ >= 1) lines_ = module_->LinesView(start_, count_ + (body_ - start_));
      next_ = body_;
      last_ = lines_.Count() > 0 ? lines_.Last() : body_ - 1;
      // One empty line is an empty text, which has no lines.
      if (last_ == body_ && lines_[body_].empty()) last_ = body_ - 1;
    }
    if (next_ > last_) return false;
    line = lines_[next_++];
    return true;
  }
  // Whether a directive (#If ...) stands between the procedure's start and its header, as read: only
  // then can the header be one of an #If block's.
  bool DirectiveAbove() const {
    bool directive = false;
    if (lines_.Count() > 0)
      lines_.ForEach(
          [&](int32_t, std::string_view text) { directive |= vb::TrimBlanks(text).starts_with('#'); }, start_,
          body_ - 1);
    return directive;
  }

 private:
  const ide::CodeModule* module_;
  bool read_ = false;
  int32_t start_, body_, count_, next_ = 0, last_ = 0;
  ide::CodeLines lines_;
};

}  // namespace

// A header from its lines, as next(line) gives them from the header on (false after the last): as
// written (its lines joined by CR LF) and as one line, joined as VB reads a continued statement; views
// of the line when it is one alone. Only the header's lines are looked at, however long the procedure
// is.
struct Ky_ProcDef::Header {
  std::string_view as_written, one_line;
  std::string written_joined, one_line_joined;
  int32_t taken = 0;  // lines looked at

  template <class NextLine>
  void Read(NextLine&& next) {
    vb::Joiner joiner;
    for (std::string_view line; next(line);) {
      ++taken;
      if (written_joined.empty() && vb::TrimBlanks(line).empty()) continue;
      const bool ends = joiner.Add(line);
      if (ends && joiner.OneLine()) {
        as_written = line;
        one_line = joiner.Joined();
        return;
      }
      if (!written_joined.empty()) written_joined += vb::vbCrLf;
      written_joined += line;
      if (!ends) continue;
      one_line_joined = joiner.Take();
      as_written = written_joined;
      one_line = one_line_joined;
      return;
    }
    // The lines ran out inside the statement: what was read is the header.
    if (joiner.Pending()) {
      as_written = written_joined;
      one_line_joined = std::string(vb::TrimBlanks(joiner.Joined()));
      one_line = one_line_joined;
    }
  }
};

// Where the procedure is and its header, asked of the module once for both the choice of the list and
// the record it keeps; a module that fails to give them is left to the record to report.
struct Ky_ProcDef::Sighting {
  int32_t start = 0, count = 0, body = 0;
  std::optional<HeaderLines> lines;
  Header header;

  bool Read(const ide::CodeModule& module, const std::string& name, int32_t kind) {
    return vb::TryCall([&] {
             const auto proc_kind = static_cast<ide::vbext_ProcKind>(kind);
             start = module.ProcStartLine(name, proc_kind);
             count = module.ProcCountLines(name, proc_kind);
             body = module.ProcBodyLine(name, proc_kind);
             header.Read(lines.emplace(module, start, count, body));
           })
        .first;
  }
};

void Ky_ProcDef::init(const std::string& project_name, const std::shared_ptr<ide::CodeModule>& module,
                      const std::string& name, int32_t kind) {
  ReadHeader(project_name, *module, name, kind);
  ProcCodeGet(*module);
  proc_arguments_->init(one_line_proc_def_);
}

void Ky_ProcDef::NamesSet(const std::string& project_name, const ide::CodeModule& module,
                          const std::string& name, int32_t kind) {
  static const char* const kKindTexts[] = {"Sub/Function", "Property Let", "Property Set", "Property Get"};
  project_ = project_name;
  module_name_ = module.Name();
  name_ = name;
  proc_kind_ = kind;
  if (vb::TextEquals(active_ide::ProjectName(), project_name)) group_name_ = project_name;
  if (kind >= 0 && kind <= 3) proc_kind_str_ = kKindTexts[kind];
}

void Ky_ProcDef::ReadHeader(const std::string& project_name, const ide::CodeModule& module,
                            const std::string& name, int32_t kind) {
  NamesSet(project_name, module, name, kind);
  ProcedureParameters(module);
  ProcDefGet(HeaderLines(module, proc_start_line_, proc_count_lines_, proc_body_line_));
  HeaderBlockGet(module);
}

void Ky_ProcDef::ReadHeader(const std::string& project_name, const ide::CodeModule& module,
                            const std::string& name, int32_t kind, const Sighting& seen) {
  NamesSet(project_name, module, name, kind);
  proc_start_line_ = seen.start;
  proc_count_lines_ = seen.count;
  proc_body_line_ = seen.body;
  ProcDefGet(seen.header);
  // The lines above the header were read with it: without a directive there, there is no block.
  if (seen.lines && seen.lines->DirectiveAbove()) HeaderBlockGet(module);
}

void Ky_ProcDef::HeaderBlockGet(const ide::CodeModule& module) {
  if (proc_start_line_ < 1 || proc_body_line_ <= proc_start_line_) return;
  vb::Handler h("Ky_ProcDef.HeaderBlockGet");
  h.Trap([&] {
    // Only a directive above the header can open such a block: most procedures are passed over here.
    const ide::CodeLines above = module.LinesView(proc_start_line_, proc_body_line_ - proc_start_line_);
    bool directive = false;
    for (int32_t n = above.First(); n <= above.Last() && !directive; ++n)
      directive = vb::TrimBlanks(above[n]).starts_with('#');
    if (!directive) return;
    const auto lines = module_lines::Lines::OfProcedure(module, proc_body_line_);
    const module_lines::Procedure* procedure = lines.ProcedureOf(proc_body_line_);
    if (!procedure || procedure->headerStart == procedure->header) return;
    proc_def_start_line_ = procedure->headerStart;
    proc_def_count_of_lines_ = procedure->headerEnd - procedure->headerStart + 1;
    proc_def_ = module.Lines(proc_def_start_line_, proc_def_count_of_lines_);
  });
}

void Ky_ProcDef::ProcedureParameters(const ide::CodeModule& module) {
  vb::Handler h("Ky_ProcDef.ProcedureParameters");
  h.Trap([&] {
    const auto kind = static_cast<ide::vbext_ProcKind>(proc_kind_);
    proc_start_line_ = module.ProcStartLine(name_, kind);
    proc_count_lines_ = module.ProcCountLines(name_, kind);
    proc_body_line_ = module.ProcBodyLine(name_, kind);
  });
}

void Ky_ProcDef::ProcCodeGet(const ide::CodeModule& module) {
  vb::Handler h("Ky_ProcDef.ProcCodeGet");
  h.Trap([&] {
    proc_code_ = module.Lines(proc_body_line_, proc_count_lines_ - (proc_body_line_ - proc_start_line_));
  });
}

void Ky_ProcDef::Init2(const std::string& text, const std::string& module_name) {
  project_ = "Library";
  module_name_ = group_name_ = module_name;
  proc_kind_ = 0;
  proc_kind_str_ = "Sub/Function";
  proc_start_line_ = proc_body_line_ = 1;
  proc_count_lines_ = static_cast<int32_t>(vb::Split(text, vb::vbCrLf).size());
  proc_code_ = text;
  const std::string_view code = proc_code_;
  size_t from = 0;
  ProcDefGet([&](std::string_view& line) {
    if (code.empty() || from > code.size()) return false;
    const size_t to = std::min(code.find(vb::vbCrLf, from), code.size());
    line = code.substr(from, to - from);
    from = to + 2;
    return true;
  });
  proc_arguments_->init(one_line_proc_def_);
  is_library_procedure_ = true;
}

template <class NextLine>
void Ky_ProcDef::ProcDefGet(NextLine next) {
  Header header;
  const auto [read, error] = vb::TryCall([&] { header.Read(next); });
  if (read)
    ProcDefGet(header);
  else
    vb::ReportError(error, 0, one_line_proc_def_, "Ky_ProcDef", "ProcDefGet");
}

void Ky_ProcDef::ProcDefGet(const Header& header) {
  auto [ok, error] = vb::TryCall([&] {
    proc_def_start_line_ = proc_body_line_;
    proc_def_count_of_lines_ = header.taken;

    proc_def_ = header.as_written;
    one_line_proc_def_ = basGlobal::FirstStatement(header.one_line);
    // Scope, Static, kind and name as VB reads them, never a word of the header's comment.
    const vb::Header read = vb::HeaderOf(one_line_proc_def_);
    proc_is_public_ = OpensPublic(one_line_proc_def_);
    proc_is_static_ = read.isStatic;
    proc_is_function_ = read ? read.kind == "Function" : HasFunctionWord(one_line_proc_def_);

    if (name_.empty()) name_ = basGlobal::HeaderNameGet(one_line_proc_def_);
    if (name_.empty()) return;
    char suffix = declarator::TakeTypeSuffix(name_);
    if (!proc_is_function_) return;
    proc_return_type_ = vb::Trim(declarator::ReturnTypeText(one_line_proc_def_));
    if (!proc_return_type_.empty()) return;
    // The IDE reports a name without its type character: the header's own name still carries it.
    if (!suffix) {
      std::string written = basGlobal::HeaderNameGet(one_line_proc_def_);
      suffix = declarator::TakeTypeSuffix(written);
    }
    if (suffix) proc_return_type_ = basGlobal::TypeFromSuffix(std::string(1, suffix));
  });
  if (!ok) vb::ReportError(error, 0, one_line_proc_def_, "Ky_ProcDef", "ProcDefGet");
}

void Ky_ProcDefs::init(const std::string& project_name, const std::shared_ptr<ide::CodeModule>& module) {
  project_name_ = project_name;
  module_name_ = module->Name();
  const auto component = ObjRef(module->Parent());
  module_type_ = component->Type() == ide::vbext_ct_StdModule ? 0 : 1;
  module_type_str_ = module_type_ == 0 ? "Standard module" : "Class module";
}

void Ky_ProcDefs::Add(const std::shared_ptr<ide::CodeModule>& module, int32_t line, Wanted wanted) {
  ide::vbext_ProcKind kind = ide::vbext_pk_Proc;
  const std::string name = module->ProcOfLine(line, kind);
  if (!name.empty()) Add(module, name, kind, wanted);
}

int32_t Ky_ProcDefs::Add(const std::shared_ptr<ide::CodeModule>& module, const std::string& name,
                         int32_t kind, Wanted wanted) {
  Ky_ProcDef::Sighting seen;
  // A procedure the list passes over is known by its header's first word: no record is built for it,
  // nor its key.
  const bool sighted = wanted && seen.Read(*module, name, kind);
  const int32_t after = sighted ? seen.start + seen.count : 0;
  if (sighted && !wanted({kind, OpensPublic(seen.header.one_line)})) return after;
  const std::string key = ProcKey(name, kind);
  if (ProcExists(key, name)) return after;
  auto record = std::make_shared<Ky_ProcDef>();
  if (sighted)
    record->ReadHeader(project_name_, *module, name, kind, seen);
  else
    record->ReadHeader(project_name_, *module, name, kind);
  // A header that could not be read is judged by its record, which tells what failed.
  if (wanted && !sighted && !wanted({kind, record->ProcIsPublic()})) return 0;
  if (!UnlessAnArgumentRepeats([&] { record->ProcArguments()->init(record->OneLineProcDef()); })) return 0;
  items_.Add(record, key);
  return after;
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

bool Ky_ProcDefs::ProcExists(const std::string& key, const std::string& name) const {
  const auto* found = items_.Find(key);
  return found && (*found)->Name() == name;
}

std::string Ky_ProcDefs::ProcKey(const std::string& name, int32_t kind) {
  return name + "*" + std::to_string(kind);
}
