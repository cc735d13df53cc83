#include "platform/vb/faults.h"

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
}  // namespace

void InjectFault(std::string call, int32_t number, std::string subject, int32_t times) {
  Faults().push_back({std::move(call), number, std::move(subject), times});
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
    int32_t number = it->number;
    if (it->times > 0 && --it->times == 0) faults.erase(it);
    Raise(number, std::string(call));
  }
}

}  // namespace vb
