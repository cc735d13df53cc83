#include "platform/ide/proc_index.h"

#include <algorithm>
#include <vector>

#include "platform/vb/code_text.h"
#include "platform/vb/procedure_reader.h"
#include "platform/vb/text.h"

namespace ide {

void ProcIndex::Build(const LineStore& lines) {
  procs_.clear();
  byName_.Clear();
  last_ = SIZE_MAX;
  const int32_t n = lines.Count();
  vb::ProcedureReader reader;
  vb::Joiner joiner;
  int32_t first = 1;
  int32_t lastDeclaration = 0;  // last line before the first procedure that is neither blank nor comment
  int32_t lastCode = 0;         // last line of a statement that is neither blank nor comment
  lines.ForEach([&](int32_t index, std::string_view line) {
    const int32_t number = index + 1;
    // Most lines are a statement each: read as they stand, the reader trimming them.
    const bool alone = !joiner.Pending() && !vb::IsContinued(line);
    if (!alone && !joiner.Add(line)) return;
    const vb::StatementRead read = reader.Read(alone ? line : joiner.Joined(), first, number);
    using K = vb::StatementKind;
    if (read.kind != K::Blank && read.kind != K::Comment) lastCode = number;
    // Comments and directives right above the first header belong to it; a directive that goes on
    // with or closes a block opened among the declarations ends them.
    if (reader.Procedures().empty()) {
      if (read.kind == K::Directive) {
        const bool goesOn = read.directive == vb::Directive::ElseIf || read.directive == vb::Directive::Else;
        if ((goesOn && read.ifLine != 0 && read.ifLine <= lastDeclaration) ||
            (read.directive == vb::Directive::EndIf && read.ifLine <= lastDeclaration))
          lastDeclaration = number;
      } else if (read.kind != K::Blank && read.kind != K::Comment) {
        lastDeclaration = number;
      }
    }
    first = number + 1;
  });
  if (first <= n) lastCode = n;  // a statement still continued at the end
  reader.Finish(n);
  std::vector<vb::Procedure> read = reader.TakeProcedures();
  procs_.reserve(read.size());
  int32_t lastEnd = 0;  // the last line of the procedure above
  for (vb::Procedure& procedure : read) {
    ProcInfo proc;
    proc.name = std::move(procedure.name);
    proc.kind = procedure.kind == "Property" ? procedure.property == "Get"   ? vbext_pk_Get
                                               : procedure.property == "Let" ? vbext_pk_Let
                                                                             : vbext_pk_Set
                                             : vbext_pk_Proc;
    proc.body = procedure.header;
    proc.start = procs_.empty() ? lastDeclaration + 1 : lastEnd + 1;
    proc.count = procedure.last - proc.start + 1;
    lastEnd = procedure.last;
    procs_.push_back(std::move(proc));
  }
  // The last procedure also owns the blank and comment lines after its End.
  if (!procs_.empty() && lastCode <= lastEnd) procs_.back().count = n - procs_.back().start + 1;

  if (procs_.empty()) {
    int32_t last = n;
    while (last > 0 && lines[last - 1].find_first_not_of(" \t") == std::string::npos) --last;
    declarationLines_ = last;
  } else {
    declarationLines_ = procs_.front().start - 1;
  }
  // The first of two procedures of one name and kind is the one found.
  for (const ProcInfo& proc : procs_) byName_.Insert(&proc);
}

const ProcInfo* ProcIndex::OfLine(int32_t line) const {
  auto it = std::upper_bound(procs_.begin(), procs_.end(), line,
                             [](int32_t l, const ProcInfo& p) { return l < p.start; });
  if (it == procs_.begin()) return nullptr;
  --it;
  return line < it->start + it->count ? &*it : nullptr;
}

const ProcInfo* ProcIndex::Find(std::string_view name, vbext_ProcKind kind) const {
  if (last_ < procs_.size() && procs_[last_].kind == kind && vb::TextEquals(procs_[last_].name, name))
    return &procs_[last_];
  const ProcInfo* found = byName_.Find({name, kind});
  if (found) last_ = static_cast<size_t>(found - procs_.data());
  return found;
}

}  // namespace ide
