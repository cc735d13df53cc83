#include "cli/shown_path.h"

#include "platform/vb/error.h"
#include "platform/vb/text.h"
#include "platform/win/paths.h"

namespace cli {

namespace {

bool IsAbsoluteWindowsPath(const std::string& path) {
  return (path.size() > 2 && path[1] == ':' && path[2] == '\\') || path.starts_with("\\\\");
}

}  // namespace

std::string LinuxPathOf(const std::string& windows) {
  std::string linux;
  if (IsAbsoluteWindowsPath(windows) && vb::TryCall([&] { linux = win::LinuxPath(windows); }).first) return linux;
  return vb::ToUtf8(windows);
}

std::string ShownPath(const std::string& windows) {
  std::string linux = LinuxPathOf(windows);
  return linux == vb::ToUtf8(windows) ? linux : linux + " (" + vb::ToUtf8(windows) + ")";
}

}  // namespace cli
