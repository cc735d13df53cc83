/*
 * Replaces the global operator new and delete to measure heap use between Start() and Peak(). The
 * operators go through Allocate and Free, which add and subtract a block's usable size in live
 * while counting is on; Allocate also raises peak. The counters are global, so the work of other
 * threads is counted too.
 */
#include "bench/heap_meter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> counting{false};  // off outside a measured stretch, so timed rounds pay nothing
// Signed, as freeing a block allocated before Start() can take it below zero.
std::atomic<long long> live{0};
std::atomic<long long> peak{0};

// aligned_alloc wants a multiple of the alignment: 100 bytes at 64 become 128. malloc(0) may
// return null, so one byte is asked for instead.
void* Allocate(size_t size, size_t alignment = 0) {
  // Aligned blocks (the kept files' text blocks) are counted as the heap's too.
  void* p = alignment ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                      : std::malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  if (!counting.load(std::memory_order_relaxed)) return p;
  long long now = live.fetch_add(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed) +
                  static_cast<long long>(malloc_usable_size(p));
  long long high = peak.load(std::memory_order_relaxed);
  // A failed exchange reloads high, so the loop ends once another thread has stored a higher peak.
  while (now > high && !peak.compare_exchange_weak(high, now, std::memory_order_relaxed)) {
  }
  return p;
}

void Free(void* p) {
  if (!p) return;
  // The size has to be read before the block is freed.
  if (counting.load(std::memory_order_relaxed))
    live.fetch_sub(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed);
  std::free(p);
}

}  // namespace

void* operator new(size_t size) {
  return Allocate(size);
}
void* operator new[](size_t size) {
  return Allocate(size);
}
void operator delete(void* p) noexcept {
  Free(p);
}
void operator delete[](void* p) noexcept {
  Free(p);
}
void operator delete(void* p, size_t) noexcept {
  Free(p);
}
void operator delete[](void* p, size_t) noexcept {
  Free(p);
}
void* operator new(size_t size, std::align_val_t alignment) {
  return Allocate(size, static_cast<size_t>(alignment));
}
void* operator new[](size_t size, std::align_val_t alignment) {
  return Allocate(size, static_cast<size_t>(alignment));
}
void operator delete(void* p, std::align_val_t) noexcept {
  Free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  Free(p);
}
void operator delete(void* p, size_t, std::align_val_t) noexcept {
  Free(p);
}
void operator delete[](void* p, size_t, std::align_val_t) noexcept {
  Free(p);
}

namespace heap_meter {

void Start() {
  live.store(0);
  peak.store(0);
  counting.store(true);
}

size_t Peak() {
  counting.store(false);
  return static_cast<size_t>(peak.load());
}

}  // namespace heap_meter
