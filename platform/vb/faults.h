#pragma once
// Fault injection: a test or the host makes a named platform call fail with a chosen error, so the
// add-in's failure handling runs for real. Platform calls name themselves ("win.Kill",
// "ide.CodeModule.InsertLines", "win.Clipboard.SetText") and pass what they act on as the subject.
#include <cstdint>
#include <string>
#include <string_view>

namespace vb {

// Arms a fault: the next `times` calls named `call` (every call when times is -1) whose subject
// contains `subject` without regard to case (any subject when empty) raise error `number`.
void InjectFault(std::string call, int32_t number, std::string subject = {}, int32_t times = -1);
// Slows calls down: each call named `call` whose subject contains `subject` (any when empty) waits
// `milliseconds` before it acts, as on a slow disk, for a test of what happens meanwhile.
void DelayCalls(std::string call, int32_t milliseconds, std::string subject = {});
void ClearFaults();

// Called by a platform call before it acts: raises the armed error, if any.
void FaultPoint(std::string_view call, std::string_view subject = {});

// Whether any fault is armed: a call whose subject takes work to name asks this before naming it.
bool FaultsArmed() noexcept;

}  // namespace vb
