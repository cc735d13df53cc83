/*
 * Holds the add-in's folder and file name in one process-wide state that the setters fill and
 * Reset puts back to its defaults; while no folder is set, each Path call asks CurDir anew.
 */
#include "platform/win/app.h"

#include <optional>

#include "platform/win/paths.h"

namespace win::App {

namespace {
struct AppState {
  std::optional<std::string> path;
  std::string exeName = "Quillo";
};
AppState& State() {
  static AppState state;
  return state;
}
}  // namespace

std::string Path() {
  std::string p = State().path ? *State().path : CurDir();
  // Three characters or fewer stay as they are, so "Z:\" keeps its backslash while "Z:\addin\"
  // loses it.
  if (p.size() > 3 && p.back() == '\\') p.pop_back();
  return p;
}

void SetPath(std::string_view windowsPath) {
  State().path = FullPath(windowsPath);
}
void SetLinuxPath(std::string_view linuxPath) {
  State().path = WindowsPath(linuxPath);
}

std::string EXEName() {
  return State().exeName;
}
void SetEXEName(std::string_view name) {
  State().exeName = std::string(name);
}

void Reset() {
  State() = AppState{};
}

}  // namespace win::App
