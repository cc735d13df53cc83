/*
 * Rewrites Windows paths, alone or at the start of a message, for a person at a Linux terminal.
 * ShownMessage asks PathEnd where the leading path stops, gets a Linux or typed spelling for that
 * part, and Reworded puts the message back together with the Windows spelling at the end. Paths
 * that don't map to Linux fall back to their Windows form rather than raise.
 */
#include "cli/shown_path.h"

#include <exception>

#include "cli/typed_path.h"
#include "platform/ui/describe.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"
#include "platform/win/paths.h"

namespace cli {

namespace {

bool IsAbsoluteWindowsPath(const std::string& path) {
  // The size test comes first so that the two index reads stay in range; "C:x", relative to the
  // drive, doesn't count as absolute.
  return (path.size() > 2 && path[1] == ':' && path[2] == '\\') || path.starts_with("\\\\");
}

// Where the absolute Windows path a message starts with ends, before "(LINE): " or ": " (no Windows
// name holds a colon); npos when it starts with none.
size_t PathEnd(const std::string& message) {
  if (!IsAbsoluteWindowsPath(message)) return std::string::npos;
  // The search starts at 2 to step over the drive's own colon.
  const size_t colon = message.find(": ", 2);
  // A folder may hold parentheses too, so only digits closed by "):" count: in "Z:\a
  // (2)\b.bas(13): x" the "(2)" is passed over and the "(" before 13 is the end.
  for (size_t open = message.find('('); open < colon; open = message.find('(', open + 1)) {
    size_t close = open + 1;
    while (close < message.size() && message[close] >= '0' && message[close] <= '9') ++close;
    if (close > open + 1 && message.compare(close, 2, "):") == 0) return open;
  }
  return colon;
}

// The message with `shown` standing for its path, which follows at the end.
std::string Reworded(const std::string& message, size_t end, const std::string& shown) {
  // The path is forced onto one line, while the rest goes through ShownText; the two need
  // different treatment, hence the split at `end`.
  const std::string windows = vb::ToUtf8(ui::OnOneLine(message.substr(0, end)));
  const std::string rest = vb::ToUtf8(ui::ShownText(message.substr(end)));
  return shown == windows ? shown + rest : shown + rest + " (" + windows + ")";
}

}  // namespace

std::string LinuxPathOf(const std::string& windows) {
  std::string linux;
  if (IsAbsoluteWindowsPath(windows) && vb::TryCall([&] { linux = win::LinuxPath(windows); }).first)
    return ui::OnOneLine(linux);
  return vb::ToUtf8(ui::OnOneLine(windows));
}

std::string ShownPath(const std::string& windows) {
  const std::string linux = LinuxPathOf(windows), spelt = vb::ToUtf8(ui::OnOneLine(windows));
  return linux == spelt ? linux : linux + " (" + spelt + ")";
}

std::string ShownMessage(const std::string& message) {
  const size_t end = PathEnd(message);
  if (end == std::string::npos) return vb::ToUtf8(ui::ShownText(message));
  return Reworded(message, end, LinuxPathOf(message.substr(0, end)));
}

std::string ShownMessage(const std::string& message, const std::string& typed) {
  const size_t end = PathEnd(message);
  std::string windows;
  // TryCall must run first, as it fills `windows` for the comparison. A typed path that can't be
  // converted, or a message about some other file, gets the general form.
  if (end == std::string::npos || !vb::TryCall([&] { windows = win::FullPath(TypedPath(typed)); }).first ||
      !vb::TextEquals(windows, message.substr(0, end)))
    return ShownMessage(message);
  return Reworded(message, end, ui::OnOneLine(typed));
}

std::string ShownCurrentError() {
  // Call it inside a catch block: elsewhere std::current_exception() is null.
  return ShownMessage(vb::CurrentError(std::current_exception()).Description());
}

}  // namespace cli
