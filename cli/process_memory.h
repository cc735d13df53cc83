#pragma once
// How the quillo program uses the process's memory.

namespace cli {

// Lets the heap grow in large steps and hand out large blocks itself, and keep what is given back:
// opening a project makes a model of many small objects and some large ones, and memory handed back to
// the system and taken again comes as fresh pages, each of which costs more than the work on it. Call
// it first thing in main, before the heap holds much.
void TuneHeap();

}  // namespace cli
