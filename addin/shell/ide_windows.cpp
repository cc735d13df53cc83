/*
 * Holds the one source handed to Attach and asks it anew on each call, so no window list is
 * cached; after Detach both walks find nothing.
 */
#include "addin/shell/ide_windows.h"

namespace ide_windows {

namespace {
Source& Current() {
  static Source source;
  return source;
}
}  // namespace

void Attach(Source source) {
  Current() = std::move(source);
}
void Detach() {
  Current() = Source{};
}

std::vector<std::shared_ptr<ide::Window>> Windows() {
  return Current().windows ? Current().windows() : std::vector<std::shared_ptr<ide::Window>>{};
}

std::shared_ptr<ide::Window> ActiveWindow() {
  return Current().active ? Current().active() : nullptr;
}

}  // namespace ide_windows
