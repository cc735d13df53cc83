#include "cli/process_memory.h"

#include <malloc.h>

namespace cli {

void TuneHeap() {
  // The heap grows by this much at a time; pages that are never touched cost nothing. Its pages stay
  // small: on a virtual machine that hands free memory back to its host, a large page made anew can
  // cost thirty times the work on it.
  constexpr int kGrowth = 256 << 20;
  // Blocks up to this size come from the heap as well, not from mappings of their own made anew.
  constexpr int kOwnMapping = 32 << 20;
  mallopt(M_MMAP_THRESHOLD, kOwnMapping);
  mallopt(M_TOP_PAD, kGrowth);
}

}  // namespace cli
