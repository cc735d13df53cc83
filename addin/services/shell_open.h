#pragma once
// Handing a web address, document or folder to the Windows shell's default verb.
#include <string_view>

// ShellExecuteA with no owner, the default verb, the target as the file and a normal window; the
// result code is not examined. The platform opens it by argument vector: nothing in the target can
// become a command.
void ShellOpen(std::string_view target);

namespace basCommands {

// ShellOpen, every failure ignored.
void WebPageOpen(std::string_view address);

}  // namespace basCommands
