/*
 * Sizes a group of threads by the work at hand and starts it, settling for the threads already
 * running when the system refuses another.
 */
#include "platform/win/workers.h"

#include <algorithm>
#include <system_error>

namespace win {

size_t WorkerCount(size_t items, uint64_t bytes, uint64_t bytesPerWorker, size_t most) {
  // hardware_concurrency may return 0 when it cannot tell, hence the floor of 1. The division
  // rounds down, so work below one full share gives 0 workers; bytesPerWorker must not be 0.
  return std::min<size_t>({std::max(std::thread::hardware_concurrency(), 1u), most, items,
                           static_cast<size_t>(bytes / bytesPerWorker)});
}

std::vector<std::thread> StartWorkers(size_t count, const std::function<void()>& work) {
  std::vector<std::thread> started;
  for (size_t i = 0; i < count; ++i) {
    try {
      started.emplace_back(work);
    } catch (const std::system_error&) {
      break;
    }
  }
  // The caller must join or detach each thread: destroying one still joinable ends the program.
  return started;
}

}  // namespace win
