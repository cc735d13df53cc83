#include "platform/ide/proc_index.h"

#include <algorithm>
#include <bit>
#include <vector>

#include "platform/vb/code_text.h"
#include "platform/vb/procedure_reader.h"
#include "platform/vb/text.h"

namespace ide {

void ProcIndex::Build(const LineStore& lines) {
  procs_.clear();
  byName_.clear();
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
  byName_.assign(procs_.empty() ? 0 : std::bit_ceil(procs_.size() * 2), 0);
  for (size_t i = 0; i < procs_.size(); ++i) {
    // The first of two procedures of one name and kind is the one found.
    const size_t slot = SlotOf(procs_[i].name, procs_[i].kind);
    if (!byName_[slot]) byName_[slot] = static_cast<uint32_t>(i + 1);
  }
}

size_t ProcIndex::SlotOf(std::string_view name, vbext_ProcKind kind) const {
  // From the top bits of a multiplied hash: spread well whatever the hash does with its low bits.
  const uint64_t hash = (vb::TextHash(name) ^ static_cast<uint64_t>(kind)) * 0x9E3779B97F4A7C15ull;
  const size_t mask = byName_.size() - 1;
  size_t slot = static_cast<size_t>(hash >> (64 - std::countr_zero(byName_.size())));
  for (; byName_[slot]; slot = (slot + 1) & mask) {
    const ProcInfo& proc = procs_[byName_[slot] - 1];
    if (proc.kind == kind && vb::TextEquals(proc.name, name)) break;
  }
  return slot;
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
  if (byName_.empty()) return nullptr;
  const uint32_t filed = byName_[SlotOf(name, kind)];
  if (!filed) return nullptr;
  last_ = filed - 1;
  return &procs_[last_];
}

}  // namespace ide
