/*
 * Keeps one process-wide list of armed faults, and FaultPoint walks it in the order they were
 * added. Matching delays are slept through on the way, so several of them add up, and the first
 * other match raises its error. A fault with a positive count leaves the list on its last raise.
 */
#include "platform/vb/faults.h"

#include <chrono>
#include <thread>
#include <vector>

#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace vb {

namespace {
struct Fault {
  std::string call;
  int32_t number;
  std::string subject;
  int32_t times;
};
std::vector<Fault>& Faults() {
  static std::vector<Fault> faults;
  return faults;
}
// A fault of this number slows the call instead; `times` holds the milliseconds.
constexpr int32_t kDelay = 0;
}  // namespace

void InjectFault(std::string call, int32_t number, std::string subject, int32_t times) {
  Faults().push_back({std::move(call), number, std::move(subject), times});
}

void DelayCalls(std::string call, int32_t milliseconds, std::string subject) {
  Faults().push_back({std::move(call), kDelay, std::move(subject), milliseconds});
}

void ClearFaults() {
  Faults().clear();
}

bool FaultsArmed() noexcept {
  return !Faults().empty();
}

void FaultPoint(std::string_view call, std::string_view subject) {
  auto& faults = Faults();
  for (auto it = faults.begin(); it != faults.end(); ++it) {
    if (it->call != call || (!it->subject.empty() && InStr(subject, it->subject, vbTextCompare) == 0))
      continue;
    if (it->number == kDelay) {
      std::this_thread::sleep_for(std::chrono::milliseconds(it->times));
      continue;
    }
    // Copied first, because erase invalidates the iterator. With times 2, the second match counts
    // down to 0 and removes the entry.
    int32_t number = it->number;
    if (it->times > 0 && --it->times == 0) faults.erase(it);
    Raise(number, std::string(call));
  }
}

}  // namespace vb
