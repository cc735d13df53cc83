#include "cli/process_memory.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace cli {

void HeapInLargePages() {
  constexpr uintptr_t kLargePage = uintptr_t{2} << 20;
  // The heap grows by this much at a time, so that one advice covers what a large project needs;
  // pages that are never touched cost nothing.
  constexpr int kGrowth = 256 << 20;
  // Blocks up to this size come from the heap as well, not from mappings of their own in 4 KB pages.
  constexpr int kOwnMapping = 32 << 20;
  mallopt(M_MMAP_THRESHOLD, kOwnMapping);
  mallopt(M_TOP_PAD, kGrowth);
  const auto before = reinterpret_cast<uintptr_t>(sbrk(0));
  void* volatile grow = std::malloc(kLargePage);  // volatile: the pair must not be optimized away
  std::free(grow);
  const auto after = reinterpret_cast<uintptr_t>(sbrk(0));
  // An allocator that does not grow the heap with brk (a sanitizer's) leaves it as it is.
  const uintptr_t from = (before + kLargePage - 1) & ~(kLargePage - 1), to = after & ~(kLargePage - 1);
  if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

}  // namespace cli
