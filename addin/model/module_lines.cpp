#include "addin/model/module_lines.h"

#include <algorithm>

#include "platform/ide/code_module.h"
#include "platform/vb/code_statements.h"
#include "platform/vb/code_text.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace module_lines {

Lines::Lines(std::string text, int32_t first) : text_(std::move(text)), offset_(first - 1) {
  if (!text_.empty()) {
    lines_.reserve(static_cast<size_t>(std::count(text_.begin(), text_.end(), '\n')) + 1);
    size_t start = 0;
    for (size_t at = text_.find("\r\n"); at != std::string::npos; at = text_.find("\r\n", start)) {
      lines_.emplace_back(text_.data() + start, at - start);
      start = at + 2;
    }
    lines_.emplace_back(text_.data() + start, text_.size() - start);
  }
  Read();
}

Lines::Lines(Lines&& other) noexcept {
  *this = std::move(other);
}

Lines& Lines::operator=(Lines&& other) noexcept {
  // A short text moves by copy: its lines are views of the new one.
  const char* const old = other.text_.data();
  text_ = std::move(other.text_);
  offset_ = other.offset_;
  lines_ = std::move(other.lines_);
  for (std::string_view& line : lines_)
    line = std::string_view(text_.data() + (line.data() - old), line.size());
  info_ = std::move(other.info_);
  procedures_ = std::move(other.procedures_);
  branchesAbove_ = other.branchesAbove_;
  return *this;
}

Lines Lines::Of(const ide::CodeModule& module) {
  const int32_t count = module.CountOfLines();
  return Lines(count > 0 ? module.Lines(1, count) : std::string());
}

Lines Lines::OfProcedure(const ide::CodeModule& module, int32_t line) {
  if (line >= 1 && line <= module.CountOfLines()) {
    ide::vbext_ProcKind kind = ide::vbext_pk_Proc;
    const std::string name = module.ProcOfLine(line, kind);
    if (!name.empty()) {
      const int32_t start = module.ProcStartLine(name, kind);
      const int32_t end = start + module.ProcCountLines(name, kind) - 1;
      if (start <= line && line <= end) {
        Lines procedure(module.Lines(start, end - start + 1), start);
        // Read from where the code window starts it, one procedure reads as in the module's reading,
        // unless an #If opened above it makes a later header one of its own (then it reads as two, or
        // branches of an #If it did not see open).
        const Procedure* read = procedure.ProcedureOf(line);
        if (read && procedure.procedures_.size() == 1 && !procedure.branchesAbove_ &&
            read->header == module.ProcBodyLine(name, kind))
          return procedure;
      }
    }
  }
  return Of(module);
}

std::optional<Framed> FramedAt(const ide::CodeModule& module, int32_t line) {
  if (line < 1 || line > module.CountOfLines()) return std::nullopt;
  Framed framed;
  framed.name = module.ProcOfLine(line, framed.kind);
  if (framed.name.empty()) return std::nullopt;
  framed.start = module.ProcStartLine(framed.name, framed.kind);
  framed.last = framed.start + module.ProcCountLines(framed.name, framed.kind) - 1;
  framed.lines = Lines::OfProcedure(module, line);
  const std::vector<Procedure>& read = framed.lines.Procedures();
  if (framed.start <= line && line <= framed.last) {
    const Procedure* procedure = framed.lines.ProcedureOf(module.ProcBodyLine(framed.name, framed.kind));
    if (!procedure) return std::nullopt;
    framed.procedure = *procedure;
    return framed;
  }
  // Another procedure of the name, the module read whole: framed as the code window frames any but the
  // first, from the line below the procedure above it, the last one with the blank and comment lines
  // below its End.
  for (size_t i = 1; i < read.size(); ++i) {
    framed.start = read[i - 1].last + 1;
    framed.last = read[i].last;
    if (i + 1 == read.size()) {
      int32_t n = framed.last + 1;
      while (n <= framed.lines.LastLine() &&
             (framed.lines.KindOf(n) == Kind::Blank || framed.lines.KindOf(n) == Kind::Comment))
        ++n;
      if (n > framed.lines.LastLine()) framed.last = framed.lines.LastLine();
    }
    if (framed.start <= line && line <= framed.last && vb::TextEquals(read[i].name, framed.name)) {
      framed.procedure = read[i];
      return framed;
    }
  }
  return std::nullopt;
}

bool BodyHolds(const Lines& lines, const Procedure& procedure, std::string_view opening,
               const std::function<bool(std::string_view rest)>& found) {
  for (int32_t n = procedure.header; n <= procedure.last && n <= lines.LastLine(); n = lines.Last(n) + 1)
    if (lines.InBody(n) && lines.KindOf(n) == Kind::Statement &&
        vb::HoldsStatement(lines.Statement(n), opening, found))
      return true;
  return false;
}

int32_t ModuleSlot(const ide::CodeModule& module, ModuleText what) {
  return Lines::Of(module).OutsideIfs(module.CountOfDeclarationLines() + 1, what);
}

int32_t BelowIn(const ide::CodeModule& module, int32_t line) {
  return Lines::OfProcedure(module, line).Below(line);
}

bool StartsStatement(const ide::CodeModule& module, int32_t line) {
  return line >= 1 && line <= module.CountOfLines() &&
         (line == 1 || !vb::IsContinued(module.Lines(line - 1, 1)));
}

bool InSelectGap(const ide::CodeModule& module, int32_t line) {
  if (line < 1 || line > module.CountOfLines()) return false;
  // A module of one empty line reads as no line.
  const Lines lines = Lines::OfProcedure(module, line);
  return line <= lines.LastLine() && lines.InSelectGap(line);
}

bool TakesStatement(const ide::CodeModule& module, int32_t line) {
  return StartsStatement(module, line) && !InSelectGap(module, line);
}

Untypable UntypableAt(const ide::CodeModule& module, int32_t line, int32_t column) {
  if (line < 1 || line > module.CountOfLines()) return Untypable::None;
  const Lines lines = Lines::OfProcedure(module, line);
  if (line > lines.LastLine()) return Untypable::None;
  const std::string_view text = lines.Text(line);
  const size_t before = std::min(static_cast<size_t>(std::max(column, 1) - 1), text.size());
  if (lines.InSelectGap(line) && vb::TrimBlanks(text.substr(0, before)).empty()) return Untypable::SelectGap;
  if (lines.KindOf(line) == Kind::Directive && before <= vb::CommentStart(text)) return Untypable::Directive;
  return Untypable::None;
}

const Lines::Info& Lines::At(int32_t line) const {
  if (line <= offset_ || line > offset_ + Count()) vb::Raise(vb::errSubscript);
  return info_[static_cast<size_t>(line - offset_ - 1)];
}

std::string_view Lines::Text(int32_t line) const {
  At(line);
  return lines_[static_cast<size_t>(line - offset_ - 1)];
}

const Procedure* Lines::ProcedureOf(int32_t line) const {
  const int32_t index = At(line).procedure;
  return index < 0 ? nullptr : &procedures_[static_cast<size_t>(index)];
}

void Lines::Read() {
  info_.assign(lines_.size(), Info{});
  const int32_t count = Count();
  vb::ProcedureReader reader;
  vb::Joiner joiner;
  int32_t first = 1;
  auto mark = [&](const vb::StatementRead& read, int32_t from, int32_t to) {
    Info info;
    info.first = from + offset_;
    info.last = to + offset_;
    info.kind = read.kind;
    info.inBody = read.inBody;
    info.onHeader = read.onHeader;
    info.inBlock = read.inBlock;
    info.label = read.label;
    info.labelOnly = read.labelOnly;
    info.depth = read.depth;
    info.selectGap = read.selectGap;
    info.opensSelectGap = read.opensSelectGap;
    if (read.inProcedure) info.procedure = static_cast<int32_t>(reader.Procedures().size()) - 1;
    for (int32_t i = from; i <= to; ++i) info_[static_cast<size_t>(i - 1)] = info;
  };
  for (int32_t n = 1; n <= count; ++n) {
    if (!joiner.Add(lines_[static_cast<size_t>(n - 1)])) continue;
    const vb::StatementRead read = reader.Read(joiner.Joined(), first + offset_, n + offset_);
    mark(read, first, n);
    if (read.kind == Kind::Directive && read.inProcedure && read.ifLine == 0 &&
        read.directive != vb::Directive::If && read.directive != vb::Directive::Other)
      branchesAbove_ = true;
    first = n + 1;
  }
  // A statement still continued at the end runs to the last line.
  if (first <= count) mark(reader.Unfinished(), first, count);
  reader.Finish(count + offset_);
  procedures_ = reader.TakeProcedures();
  MarkOpening();
}

void Lines::MarkOpening() {
  // The first lines that hold only comments, blank lines, Option and Def lines (indices from 0).
  const auto at = [&](int32_t i) -> const Info& { return info_[static_cast<size_t>(i)]; };
  int32_t end = 0;
  while (end < Count()) {
    const Info& next = at(end);
    if (next.depth != 0 ||
        (next.kind != Kind::Blank && next.kind != Kind::Comment && next.kind != Kind::Option))
      break;
    end = next.last - offset_;
  }
  // Comments right above the first procedure's header belong to it, unless they are all the module
  // opens with (a module header written just before the procedure).
  if (end < Count() && at(end).kind == Kind::ProcHeader) {
    int32_t run = end;
    while (run >= 1 && at(run - 1).kind == Kind::Comment) run = at(run - 1).first - offset_ - 1;
    bool before = false;
    for (int32_t i = 0; i < run && !before; ++i) before = at(i).kind != Kind::Blank;
    if (before && run < end) end = run;
  }
  for (int32_t i = 0; i < end; ++i) {
    Info& info = info_[static_cast<size_t>(i)];
    info.opening = info.kind == Kind::Blank || info.kind == Kind::Comment;
  }
}

std::string Lines::Statement(int32_t line) const {
  const Info& info = At(line);
  vb::Joiner joiner;
  for (int32_t i = info.first; i <= info.last; ++i) joiner.Add(lines_[static_cast<size_t>(i - offset_ - 1)]);
  const std::string joined = joiner.Take();
  std::string_view s = joined;
  if (info.label) vb::TakeLabel(s);
  return std::string(s);
}

int32_t Lines::NextStatement(int32_t line) const {
  for (int32_t n = line + 1; n <= LastLine(); n = Last(n) + 1) {
    const Kind kind = KindOf(n);
    if (kind != Kind::Blank && kind != Kind::Comment && kind != Kind::Directive) return n;
  }
  return 0;
}

int32_t Lines::Below(int32_t line) const {
  if (line > LastLine()) return line;
  // Below a procedure's End line would be outside the procedure, and below a statement still going on
  // at the end of the lines, in it.
  if (KindOf(line) == Kind::ProcEnd || vb::IsContinued(Text(Last(line)))) return First(line);
  // Below a header goes below all of it: never into an #If branch of it.
  if (OnHeader(line)) return ProcedureOf(line)->headerEnd + 1;
  // VB takes no statement between a Select Case and its first Case: from the Select Case line or a
  // line of the gap after it, below the first Case that follows (the blank, comment and directive
  // lines of the gap passed over).
  if (InSelectGap(line) || OpensSelectGap(line))
    if (const int32_t first = FirstCase(line)) return Last(first) + 1;
  return Last(line) + 1;
}

int32_t Lines::FirstCase(int32_t line) const {
  auto closes = [&](int32_t n, bool endSelect) {
    if (KindOf(n) != Kind::Statement) return false;
    const std::string statement = Statement(n);
    return vb::StartsWithWords(statement, {"Case"}) ||
           (endSelect && vb::StartsWithWords(statement, {"End", "Select"}));
  };
  const int32_t next = NextStatement(Last(line));
  if (!next || !closes(next, true)) return 0;
  // Where the line begins, the #If blocks open there: a Case below it, outside every block opened
  // since, is one every build that compiles the line compiles (not one of an "#If False Then" branch).
  const int32_t depth = DirectiveDepth(line);
  if (DirectiveDepth(next) <= depth) return next;
  for (int32_t n = Last(next) + 1; n <= LastLine(); n = Last(n) + 1) {
    const Kind kind = KindOf(n);
    if (kind == Kind::ProcEnd || kind == Kind::ProcHeader) break;
    if (kind != Kind::Statement || DirectiveDepth(n) > depth) continue;
    // The first statement outside them: a Case, or where the Select Case block goes on otherwise.
    if (closes(n, false)) return n;
    break;
  }
  return next;
}

int32_t Lines::DeclarationSlot() const {
  int32_t slot = FirstLine();
  for (int32_t n = FirstLine(); n <= LastLine(); n = Last(n) + 1) {
    const Info& info = At(n);
    if (info.kind == Kind::ProcHeader) break;
    if ((info.opening && info.kind == Kind::Comment) || info.kind == Kind::Option) slot = info.last + 1;
  }
  // Never inside a statement, a Type or Enum block, a procedure (below its header's first line) or an
  // #If.
  while (slot <= LastLine()) {
    const Info& info = At(slot);
    if (info.depth != 0) {
      // Above the block's #If, a statement's first line at the top level, or below its #End If.
      const int32_t out = OutsideIfs(slot, ModuleText::Declaration);
      if (out <= slot) return out;
      slot = out;
      continue;
    }
    const Procedure* procedure = ProcedureOf(slot);
    if (info.first == slot && !info.inBlock && info.kind != Kind::BlockEnd &&
        !(procedure && slot > procedure->header))
      break;
    ++slot;
  }
  return slot;
}

int32_t Lines::OutsideIfs(int32_t slot, ModuleText what) const {
  if (slot < FirstLine() || slot > LastLine() || At(slot).depth == 0) return slot;
  // The outermost block open at the slot: from its #If line (the last line above at the top level) to
  // below its #End If (the first line below at the top level).
  int32_t open = First(slot);
  while (open > FirstLine() && At(open).depth != 0) open = First(open - 1);
  int32_t below = slot;
  while (below <= LastLine() && At(below).depth != 0) below = Last(below) + 1;
  if (below > LastLine()) return what == ModuleText::Declaration ? open : slot;
  if (what == ModuleText::Procedure) return below;
  for (int32_t n = open; n < below; n = Last(n) + 1)
    if (KindOf(n) == Kind::ProcHeader) {
      // With the declarations above the block, before the blank lines that set the block apart.
      while (open > FirstLine() && KindOf(open - 1) == Kind::Blank) --open;
      return open;
    }
  return below;
}

}  // namespace module_lines
