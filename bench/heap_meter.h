#pragma once
// The heap's high-water mark over a stretch of work, from a replacement of the global operator new
// that a benchmark executable links in.
#include <cstddef>

namespace heap_meter {

// Starts counting from zero; Peak() stops counting and gives the most the heap held above the start.
void Start();
size_t Peak();

}  // namespace heap_meter
