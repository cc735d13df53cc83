#include "platform/win/process_end.h"

#include <vector>

namespace win {

namespace {
bool ending = false;
}  // namespace

void ProcessEnding() {
  ending = true;
}

void ResetProcessEnding() {
  ending = false;
}

namespace detail {

void Release(std::shared_ptr<const void> object) {
  if (!ending || !object) return;
  static auto* const kept = new std::vector<std::shared_ptr<const void>>;  // still reachable at exit
  kept->push_back(std::move(object));
}

}  // namespace detail

}  // namespace win
