#pragma once
// How the quillo program uses the process's memory.

namespace cli {

// Lets the heap grow in 2 MB pages: opening a project makes its model of many small objects, and on a
// virtual machine a page fault per 4 KB costs more than the work that touches the page. Call it
// first thing in main, before the heap holds much.
void HeapInLargePages();

}  // namespace cli
