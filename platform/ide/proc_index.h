#pragma once
// Where each procedure of a code module starts, has its header and ends: built in one pass over the
// lines, then answered by binary search or a hash lookup.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ide/enums.h"
#include "platform/ide/line_store.h"

namespace ide {

struct ProcInfo {
  std::string name;
  vbext_ProcKind kind = vbext_pk_Proc;
  int32_t start = 0;  // line numbers from 1
  int32_t body = 0;
  int32_t count = 0;  // from start through End, or through the module's last line for the last one
};

class ProcIndex {
 public:
  void Build(const LineStore& lines);

  const std::vector<ProcInfo>& Procs() const noexcept { return procs_; }
  // The procedure whose lines hold `line`, or nullptr.
  const ProcInfo* OfLine(int32_t line) const;
  const ProcInfo* Find(std::string_view name, vbext_ProcKind kind) const;
  int32_t DeclarationLines() const noexcept { return declarationLines_; }

 private:
  std::vector<ProcInfo> procs_;
  // The procedures by name (any case) and kind: each slot an index into procs_ plus one, 0 for a free
  // slot, probed in a line from the key's home; a power of two long and at most half full.
  std::vector<uint32_t> byName_;
  // The slot that holds the procedure, or the free slot where it would go.
  size_t SlotOf(std::string_view name, vbext_ProcKind kind) const;
  // The procedure found last: a reader asks for its start, body and count one after the other.
  mutable size_t last_ = SIZE_MAX;
  int32_t declarationLines_ = 0;
};

}  // namespace ide
