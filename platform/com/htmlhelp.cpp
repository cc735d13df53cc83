/*
 * Stands in for the HTML Help viewer. Each HtmlHelpA overload fills in an HtmlHelpCall; display
 * commands go through Show, which finds or opens the file's window, tells the observer and then
 * records the call, while others go straight to Record. Windows, calls, cookies and the observer
 * live in one process-wide Viewer until ResetHtmlHelp clears them.
 */
#include "platform/com/htmlhelp.h"

#include <algorithm>
#include <memory>

#include "platform/ui/window.h"
#include "platform/vb/text.h"
#include "platform/win/files.h"

namespace com {

namespace {

class HelpWindow : public ui::Window {
 public:
  explicit HelpWindow(std::string file) : ui::Window("HH Parent"), file_(std::move(file)) { CreateWindow(); }
  std::string WindowText() const override { return file_; }
  const std::string& File() const noexcept { return file_; }
  std::string showing;

 private:
  std::string file_;
};

struct Viewer {
  // Held by pointer so that a HelpWindow stays at its address when the vector grows; WindowFor
  // hands out raw pointers.
  std::vector<std::unique_ptr<HelpWindow>> windows;
  std::vector<HtmlHelpCall> calls;
  int32_t nextCookie = 1;
  std::function<void(const HtmlHelpCall&, const std::string&)> observer;
};

Viewer& V() {
  static Viewer viewer;
  return viewer;
}

// The open window of the file, or a new one; nullptr when the file is no file.
HelpWindow* WindowFor(std::string_view file) {
  auto& windows = V().windows;
  // Closed windows, whose handle is 0, go first, or the search below could return one that is no
  // longer open.
  std::erase_if(windows, [](const auto& w) { return w->hWnd() == 0; });
  for (auto& w : windows)
    if (vb::TextEquals(w->File(), file)) return w.get();
  // Checked only after the search, so a window already open is reused even if its file has since
  // gone. The existence test also guards GetAttr.
  if (file.empty() || !win::PathFileExistsA(file) || (win::GetAttr(file) & win::vbDirectory)) return nullptr;
  windows.push_back(std::make_unique<HelpWindow>(std::string(file)));
  return windows.back().get();
}

HtmlHelpCall Call(int32_t caller, std::string_view file, uint32_t command) {
  HtmlHelpCall call;
  call.caller = caller;
  call.file = std::string(file);
  call.command = command;
  return call;
}

// Returns the window stored in the call, which is 0 unless Show found or opened one.
int32_t Record(HtmlHelpCall call) {
  V().calls.push_back(std::move(call));
  return V().calls.back().window;
}

int32_t Show(HtmlHelpCall call, std::string showing) {
  HelpWindow* window = WindowFor(call.file);
  if (window) {
    // The text is moved into the window here, so from now on `showing` may be read only when there
    // is no window.
    window->showing = std::move(showing);
    call.window = window->hWnd();
  }
  // The observer runs before Record, so HtmlHelpCalls() doesn't hold this call yet while it runs.
  if (V().observer) V().observer(call, window ? window->showing : showing);
  return Record(std::move(call));
}

}  // namespace

int32_t HtmlHelpA(int32_t hwndCaller, std::string_view file, uint32_t command, std::string_view topic) {
  HtmlHelpCall call = Call(hwndCaller, file, command);
  // Other commands given with a string are recorded without their topic and open nothing.
  if (command != HH_DISPLAY_TOPIC) return Record(std::move(call));
  call.topic = std::string(topic);
  return Show(std::move(call), "Topic " + std::string(topic));
}

int32_t HtmlHelpA(int32_t hwndCaller, std::string_view file, uint32_t command, int32_t data) {
  HtmlHelpCall call = Call(hwndCaller, file, command);
  switch (command) {
    case HH_DISPLAY_TOC: return Show(std::move(call), "Contents");
    case HH_DISPLAY_INDEX: return Show(std::move(call), "Index");
    case HH_HELP_CONTEXT:
      call.contextId = data;
      return Show(std::move(call), "Context " + std::to_string(data));
    // HH_DISPLAY_TOPIC with a number also lands here: it is recorded, but no window opens.
    default: return Record(std::move(call));
  }
}

int32_t HtmlHelpA(int32_t hwndCaller, std::string_view file, uint32_t command, const HH_FTS_QUERY& query) {
  HtmlHelpCall call = Call(hwndCaller, file, command);
  // A query whose cbStruct isn't 32 is recorded without its search text and shows nothing.
  if (command != HH_DISPLAY_SEARCH || query.cbStruct != 32) return Record(std::move(call));
  call.search = query.pszSearchQuery;
  return Show(std::move(call), "Search");
}

int32_t HtmlHelpA(int32_t hwndCaller, std::string_view file, uint32_t command, int32_t* cookie) {
  // After a reset the first cookie is 1, the next 2. A null pointer uses up no number, but the
  // call is still recorded.
  if (command == HH_INITIALIZE && cookie) *cookie = V().nextCookie++;
  return Record(Call(hwndCaller, file, command));
}

// The reference is to the live list: later calls append to it, which can invalidate iterators, and
// a reset empties it.
const std::vector<HtmlHelpCall>& HtmlHelpCalls() {
  return V().calls;
}

void SetHelpObserver(std::function<void(const HtmlHelpCall&, const std::string&)> observer) {
  V().observer = std::move(observer);
}

std::vector<HelpWindowState> HelpWindows() {
  std::vector<HelpWindowState> open;
  // Closed windows are skipped here, not erased; WindowFor drops them at the next display call.
  for (const auto& w : V().windows)
    if (w->hWnd() != 0) open.push_back({w->hWnd(), w->File(), w->showing, w->Topmost()});
  return open;
}

void ResetHtmlHelp() {
  // Windows are destroyed while their objects still exist, then the list lets go of them.
  for (auto& w : V().windows) w->DestroyWindow();
  V().windows.clear();
  V().calls.clear();
  V().nextCookie = 1;
  V().observer = nullptr;
}

}  // namespace com
