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
  if (IsAbsoluteWindowsPath(windows) && vb::TryCall([&] { linux = win::LinuxPath(windows); }).first)
    return linux;
  return vb::ToUtf8(windows);
}

std::string ShownPath(const std::string& windows) {
  std::string linux = LinuxPathOf(windows);
  return linux == vb::ToUtf8(windows) ? linux : linux + " (" + vb::ToUtf8(windows) + ")";
}

std::string ShownMessage(const std::string& message) {
  if (IsAbsoluteWindowsPath(message))
    for (size_t open = message.find('('); open != std::string::npos; open = message.find('(', open + 1)) {
      size_t close = open + 1;
      while (close < message.size() && message[close] >= '0' && message[close] <= '9') ++close;
      if (close > open + 1 && message.compare(close, 2, "):") == 0) {
        const std::string windows = message.substr(0, open), linux = LinuxPathOf(windows);
        if (linux == vb::ToUtf8(windows)) break;
        return linux + vb::ToUtf8(message.substr(open)) + " (" + vb::ToUtf8(windows) + ")";
      }
    }
  return vb::ToUtf8(message);
}

}  // namespace cli
