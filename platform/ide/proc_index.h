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
#include "platform/vb/key_table.h"
#include "platform/vb/text.h"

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
  // Its table points into its list: moved whole, never copied.
  ProcIndex() = default;
  ProcIndex(ProcIndex&&) noexcept = default;
  ProcIndex& operator=(ProcIndex&&) noexcept = default;
  ProcIndex(const ProcIndex&) = delete;
  ProcIndex& operator=(const ProcIndex&) = delete;

  void Build(const LineStore& lines);

  const std::vector<ProcInfo>& Procs() const noexcept { return procs_; }
  // The procedure whose lines hold `line`, or nullptr.
  const ProcInfo* OfLine(int32_t line) const;
  const ProcInfo* Find(std::string_view name, vbext_ProcKind kind) const;
  int32_t DeclarationLines() const noexcept { return declarationLines_; }

 private:
  std::vector<ProcInfo> procs_;
  // The procedures by name (any case) and kind.
  struct Key {
    std::string_view name;
    vbext_ProcKind kind;
  };
  struct KeyOf {
    Key operator()(const ProcInfo& proc) const noexcept { return {proc.name, proc.kind}; }
  };
  struct KeyHash {
    size_t operator()(Key key) const noexcept {
      return vb::TextHash(key.name) ^ static_cast<size_t>(key.kind);
    }
  };
  struct KeyEqual {
    bool operator()(Key a, Key b) const noexcept {
      return a.kind == b.kind && vb::TextEquals(a.name, b.name);
    }
  };
  vb::KeyTable<const ProcInfo, KeyOf, KeyHash, KeyEqual, Key> byName_;
  // The procedure found last: a reader asks for its start, body and count one after the other.
  mutable size_t last_ = SIZE_MAX;
  int32_t declarationLines_ = 0;
};

}  // namespace ide
