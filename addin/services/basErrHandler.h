#pragma once
// The one reporter of trapped errors and the error log it keeps in the IDE's Immediate window.
#include <cstdint>
#include <string>

#include "platform/vb/error.h"

namespace basErrHandler {

// The timer form whose Timer3 retries a failed delivery; the form registers itself under this name.
inline constexpr const char* TimerFormName = "frmTimer";

// Builds the title ("Quillo." & LastCommand & " Error") and the message (number and description,
// then "in " module procedure [" line " n], then the source), shows them in testing mode and logs them.
void ErrorReport(const vb::Error& error, int32_t line, const std::string& source, const std::string& module,
                 const std::string& procedure);

// Appends the entry (unless flush) to the pending log and delivers the whole log into the Immediate
// window through the clipboard and Ctrl+V. True when it was pasted and the log emptied. Never raises.
bool ImmediatePrint(const std::string& text, bool flush);

// Makes ErrorReport the run time's error sink, so that every vb::Handler reports here.
void InstallErrorSink();

}  // namespace basErrHandler
