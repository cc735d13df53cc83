#include "platform/ui/window.h"

#include <algorithm>
#include <map>

#include "platform/ui/eventloop.h"
#include "platform/vb/faults.h"
#include "platform/vb/text.h"

namespace ui {

namespace {
struct State {
  std::map<int32_t, Window*> windows;  // ordered by handle, which is creation order
  int32_t next = 0x10010;
  Window* focus = nullptr;
  Window* active = nullptr;
  Window* capture = nullptr;
  std::vector<Window*> activations;  // least recently active first
};
State& S() {
  static auto* state = new State;  // outlives the windows destroyed at exit
  return *state;
}
}  // namespace

Window::~Window() {
  if (hwnd_ != 0) Desktop::Unregister(*this);
}

Window* Window::TopLevelWindow() {
  Window* w = this;
  while (w->parent_ != nullptr) w = w->parent_;
  return w;
}

void Window::CreateWindow(Window* parent) {
  if (hwnd_ == 0) Desktop::Register(*this, parent);
}

void Window::DestroyWindow() {
  if (hwnd_ == 0) return;
  Destroying();
  while (!children_.empty()) children_.back()->DestroyWindow();
  Desktop::Unregister(*this);
}

int32_t Window::WindowProc(const Message& message) {
  if (message.msg == WM_CLOSE) DestroyWindow();
  return 0;
}

Window* Desktop::Find(int32_t hwnd) {
  auto it = S().windows.find(hwnd);
  return it == S().windows.end() ? nullptr : it->second;
}

Window* Desktop::Focused() {
  return S().focus;
}
Window* Desktop::Active() {
  return S().active;
}

std::vector<Window*> Desktop::Windows() {
  std::vector<Window*> all;
  for (auto& [h, w] : S().windows) all.push_back(w);
  return all;
}

void Desktop::Register(Window& window, Window* parent) {
  auto& s = S();
  window.hwnd_ = s.next;
  s.next += 2;
  window.parent_ = parent;
  if (parent != nullptr) parent->children_.push_back(&window);
  s.windows[window.hwnd_] = &window;
}

void Desktop::Withdraw(Window& window, bool deactivate) {
  auto& s = S();
  auto inside = [&](const Window* w) {
    for (; w != nullptr; w = w->parent_)
      if (w == &window) return true;
    return false;
  };
  if (inside(s.capture)) s.capture = nullptr;
  if (inside(s.focus)) {
    Window* old = s.focus;
    s.focus = nullptr;
    old->FocusLeft();
  }
  if (window.parent_ != nullptr || s.active != &window) return;
  std::erase(s.activations, &window);
  s.active = nullptr;
  if (deactivate) window.Deactivated();
  if (s.active != nullptr) return;  // the handler activated another window itself
  if (Window* back = window.ReturnTo(); back != nullptr && back->hwnd_ != 0 && back->WindowVisible()) {
    Activate(back);
    return;
  }
  for (auto it = s.activations.rbegin(); it != s.activations.rend(); ++it)
    if ((*it)->WindowVisible() && !(*it)->minimized_) {
      Activate(*it);
      return;
    }
}

void Desktop::Unregister(Window& window) {
  auto& s = S();
  Withdraw(window, false);
  std::erase(s.activations, &window);
  if (s.focus == &window) s.focus = nullptr;
  if (s.capture == &window) s.capture = nullptr;
  if (window.parent_ != nullptr) std::erase(window.parent_->children_, &window);
  for (Window* child : window.children_) child->parent_ = nullptr;
  window.children_.clear();
  s.windows.erase(window.hwnd_);
  window.hwnd_ = 0;
  window.parent_ = nullptr;
}

void Desktop::Activate(Window* window, bool moveFocus) {
  auto& s = S();
  if (window != nullptr) window = window->TopLevelWindow();
  if (window == s.active) return;
  Window* old = s.active;
  s.active = window;
  if (window != nullptr) {
    std::erase(s.activations, window);
    s.activations.push_back(window);
  }
  if (old != nullptr) old->Deactivated();
  if (window != nullptr && s.active == window) window->Activated();
  if (moveFocus && window != nullptr && s.active == window &&
      (s.focus == nullptr || s.focus->TopLevelWindow() != window))
    Focus(window->FocusTarget());
}

void Desktop::Focus(Window* window) {
  auto& s = S();
  if (window != nullptr && window->hwnd_ == 0) return;
  if (window != nullptr && window->TopLevelWindow() != s.active) {
    // Activating first, as Windows does; the window's own handler may have moved the focus.
    Activate(window, false);
  }
  if (window == s.focus) return;
  Window* old = s.focus;
  s.focus = window;
  if (old != nullptr) old->FocusLeft();
  if (window != nullptr && s.focus == window) window->FocusEntered();
  for (Window* w = window != nullptr ? window->parent_ : nullptr; w != nullptr && s.focus == window;
       w = w->parent_)
    w->DescendantFocused();
}

int32_t GetFocus() {
  return S().focus ? S().focus->hWnd() : 0;
}

int32_t SetFocus(int32_t hwnd) {
  Window* w = Desktop::Find(hwnd);
  if (w == nullptr) return 0;
  int32_t previous = GetFocus();
  Desktop::Focus(w);
  return previous;
}

int32_t GetActiveWindow() {
  return S().active ? S().active->hWnd() : 0;
}

int32_t GetParent(int32_t hwnd) {
  Window* w = Desktop::Find(hwnd);
  return w != nullptr && w->ParentWindow() != nullptr ? w->ParentWindow()->hWnd() : 0;
}

bool IsWindow(int32_t hwnd) {
  return Desktop::Find(hwnd) != nullptr;
}

int32_t FindWindowA(std::string_view className, std::string_view windowName) {
  auto& windows = S().windows;
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    Window* w = it->second;
    if (w->ParentWindow() != nullptr) continue;
    if (!className.empty() && !vb::TextEquals(w->ClassName(), className)) continue;
    if (!windowName.empty() && w->WindowText() != windowName) continue;
    return w->hWnd();
  }
  return 0;
}

bool CloseWindow(int32_t hwnd) {
  Window* w = Desktop::Find(hwnd);
  if (w == nullptr) return false;
  w->Minimize();
  return true;
}

bool SetWindowPos(int32_t hwnd, int32_t insertAfter, int32_t x, int32_t y, int32_t cx, int32_t cy,
                  uint32_t flags) {
  Window* w = Desktop::Find(hwnd);
  if (w == nullptr) return false;
  if ((flags & SWP_NOZORDER) == 0) {
    if (insertAfter == HWND_TOPMOST) Desktop::SetTopmost(*w, true);
    if (insertAfter == HWND_NOTOPMOST) Desktop::SetTopmost(*w, false);
  }
  w->Place(x, y, cx, cy, flags);
  if ((flags & SWP_NOACTIVATE) == 0 && w->ParentWindow() == nullptr && w->WindowVisible())
    Desktop::Activate(w);
  return true;
}

int32_t SendMessageA(int32_t hwnd, uint32_t msg, int32_t wParam, int32_t lParam) {
  Window* w = Desktop::Find(hwnd);
  if (w == nullptr) return 0;
  vb::FaultPoint("ui.SendMessageA", w->ClassName());
  return w->WindowProc(Message{msg, wParam, lParam, {}});
}

int32_t SendMessageA(int32_t hwnd, uint32_t msg, int32_t wParam, std::string_view lParam) {
  Window* w = Desktop::Find(hwnd);
  if (w == nullptr) return 0;
  vb::FaultPoint("ui.SendMessageA", w->ClassName());
  return w->WindowProc(Message{msg, wParam, 0, std::string(lParam)});
}

bool PostMessageA(int32_t hwnd, uint32_t msg, int32_t wParam, int32_t lParam) {
  if (!IsWindow(hwnd)) return false;
  EventLoop::Post(hwnd, Message{msg, wParam, lParam, {}});
  return true;
}

int32_t SetCapture(int32_t hwnd) {
  Window* previous = S().capture;
  if (Window* w = Desktop::Find(hwnd)) S().capture = w;
  return previous ? previous->hWnd() : 0;
}

bool ReleaseCapture() {
  S().capture = nullptr;
  return true;
}

bool GetCaretPos(int32_t& x, int32_t& y) {
  Window* w = Desktop::Focused();
  return w != nullptr && w->CaretPos(x, y);
}

int32_t GetCapture() {
  return S().capture ? S().capture->hWnd() : 0;
}

}  // namespace ui
