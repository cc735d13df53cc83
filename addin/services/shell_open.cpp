#include "addin/services/shell_open.h"

#include "platform/vb/error.h"
#include "platform/win/shell.h"

namespace {
constexpr int32_t SW_SHOWNORMAL = 1;
}

void ShellOpen(std::string_view target) {
  win::ShellExecuteA(0, std::nullopt, target, std::nullopt, std::nullopt, SW_SHOWNORMAL);
}

namespace basCommands {

void WebPageOpen(std::string_view address) {
  vb::TryCall([&] { ShellOpen(address); });
}

}  // namespace basCommands
