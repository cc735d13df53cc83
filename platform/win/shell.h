#pragma once
// ShellExecuteA: every request is recorded (verb, file, parameters, folder, show command) and handed
// to the host's handler, which decides whether it is opened for real. Without a handler nothing is
// opened. A local file that does not exist fails with 2, as the shell does.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win {

struct ShellRequest {
  std::string operation;  // "" for the default verb
  std::string file;
  std::string parameters;
  std::string directory;
  int32_t showCmd = 0;
};

// Above 32 on success; else 2 (file not found), 3 (path not found) or 31 (no program for it).
int32_t ShellExecuteA(int32_t hwnd, std::optional<std::string_view> operation, std::string_view file,
                      std::optional<std::string_view> parameters, std::optional<std::string_view> directory,
                      int32_t showCmd);

namespace shell {

inline constexpr int32_t kOpened = 42;
inline constexpr int32_t SE_ERR_NOASSOC = 31;

using Handler = std::function<int32_t(const ShellRequest&)>;
// Installs the host's handler and returns the previous one.
Handler SetHandler(Handler handler);
const std::vector<ShellRequest>& Requests();

// A handler that opens for real with the desktop's opener (xdg-open), by argument vector, never a
// command line. It opens web addresses (http, https, mailto, file) and existing local files and
// folders with the default or "open" verb; other verbs and schemes answer 31. Parameters are not
// passed on: nothing is run with arguments that came from outside.
int32_t OpenWithDesktop(const ShellRequest& request);

void Reset();

}  // namespace shell
}  // namespace win
