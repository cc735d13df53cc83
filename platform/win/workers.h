#pragma once
// Threads that share out work measured in bytes (files to read or write): how many pay, and starting
// them as far as the system lets.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

namespace win {

// One worker for each `bytesPerWorker` of the work, at most one per processor and `most`, and never
// more than there are items: a thread costs its start, which a small job does not win back.
size_t WorkerCount(size_t items, uint64_t bytes, uint64_t bytesPerWorker, size_t most);

// Up to `count` threads running `work`; fewer (none) when the system refuses to start more, the
// started ones then taking all the work between them.
std::vector<std::thread> StartWorkers(size_t count, const std::function<void()>& work);

}  // namespace win
