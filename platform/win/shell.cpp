/*
 * Records each request to open a file or address, checks that a local file exists, then passes the
 * request to the installed handler and returns its answer. OpenWithDesktop has a handler's
 * signature and does the real opening through xdg-open. The handler and the recorded requests
 * share one process-wide state, which Reset clears.
 */
#include "platform/win/shell.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <utility>

#include "platform/vb/error.h"
#include "platform/vb/faults.h"
#include "platform/vb/text.h"
#include "platform/win/files.h"
#include "platform/win/oserror.h"
#include "platform/win/paths.h"

extern char** environ;

namespace win {

namespace {

struct ShellState {
  shell::Handler handler;
  std::vector<ShellRequest> requests;
};

ShellState& State() {
  static ShellState state;
  return state;
}

// "http:", "mailto:" ...: a scheme of two letters or more, so that "C:\x" stays a path.
std::string SchemeOf(std::string_view target) {
  size_t colon = target.find(':');
  if (colon == std::string_view::npos || colon < 2) return {};
  for (size_t i = 0; i < colon; ++i) {
    char c = target[i];
    // A space or backslash before the colon makes the target a path. The cast is needed because
    // isalnum is undefined for negative values, which a non-ASCII char can have.
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return {};
  }
  return vb::LCase(target.substr(0, colon));
}

}  // namespace

int32_t ShellExecuteA(int32_t hwnd, std::optional<std::string_view> operation, std::string_view file,
                      std::optional<std::string_view> parameters, std::optional<std::string_view> directory,
                      int32_t showCmd) {
  ShellRequest request{std::string(operation.value_or("")), std::string(file),
                       std::string(parameters.value_or("")), std::string(directory.value_or("")), showCmd};
  // Recorded before anything can fail, so refused requests are listed too.
  State().requests.push_back(request);
  try {
    vb::FaultPoint("win.ShellExecuteA", file);
    if (SchemeOf(file).empty() && !PathFileExistsA(file))
      return GetLastError() == ERROR_PATH_NOT_FOUND ? ERROR_PATH_NOT_FOUND : ERROR_FILE_NOT_FOUND;
    // With no handler the answer is still 42, a success.
    return State().handler ? State().handler(request) : shell::kOpened;
  } catch (const vb::Error& e) {
    // A vb::Error from the fault point or the handler becomes a return code, since callers of this
    // API look at the number.
    return Win32ErrorOf(e);
  }
}

namespace shell {

Handler SetHandler(Handler handler) {
  return std::exchange(State().handler, std::move(handler));
}

// Refers to the live list: a later ShellExecuteA or Reset invalidates iterators into it.
const std::vector<ShellRequest>& Requests() {
  return State().requests;
}

int32_t OpenWithDesktop(const ShellRequest& request) {
  std::string verb = vb::LCase(request.operation);
  if (!verb.empty() && verb != "open" && verb != "explore") return SE_ERR_NOASSOC;
  std::string scheme = SchemeOf(request.file);
  std::string target;
  if (scheme.empty()) {
    target = LinuxPath(request.file);  // absolute: never read as an option
  } else if (scheme == "http" || scheme == "https" || scheme == "mailto" || scheme == "file") {
    target = request.file;
  } else {
    return SE_ERR_NOASSOC;
  }
  std::string program = "xdg-open";
  char* argv[] = {program.data(), target.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return SE_ERR_NOASSOC;
  int status = 0;
  // Blocks until xdg-open exits, which also reaps the child. One killed by a signal has no exit
  // code and answers 31.
  if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status)) return SE_ERR_NOASSOC;
  // xdg-open exits with 2 when the file does not exist.
  switch (WEXITSTATUS(status)) {
    case 0: return kOpened;
    case 2: return ERROR_FILE_NOT_FOUND;
    default: return SE_ERR_NOASSOC;
  }
}

void Reset() {
  State() = ShellState{};
}

}  // namespace shell
}  // namespace win
