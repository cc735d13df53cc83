#include "platform/ide/window.h"

#include "platform/ide/windows.h"
#include "platform/vb/error.h"
#include "platform/vb/faults.h"

namespace ide {

namespace {
const char* ClassOf(vbext_WindowType type) {
  switch (type) {
    case vbext_wt_MainWindow: return "IdeMainWindow";
    case vbext_wt_CodeWindow: return "IdeCodeWindow";
    case vbext_wt_Designer: return "IdeDesignerWindow";
    case vbext_wt_Immediate: return "IdeImmediateWindow";
    case vbext_wt_ToolWindow: return "IdeToolWindow";
    default: return "IdeWindow";
  }
}
}  // namespace

Window::Window(vbext_WindowType type, std::string caption, ui::Window* parent)
    : ui::Window(ClassOf(type)), type_(type), caption_(std::move(caption)) {
  CreateWindow(parent);
}

bool Window::WindowVisible() const {
  const ui::Window* parent = ParentWindow();
  return visible_ && (parent == nullptr || parent->WindowVisible());
}

ui::Window* Window::FocusTarget() {
  if (type_ == vbext_wt_MainWindow)
    if (auto windows = windows_.lock())
      if (auto last = windows->ActiveWindow(); last && last.get() != this && last->WindowVisible())
        return last->FocusTarget();
  return this;
}

void Window::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  if (!visible) ui::Desktop::Withdraw(*this, true);
  VisibleChanged();
}

void Window::KeyInput(const ui::KeyStroke& key) {
  if (onKey_) onKey_(key);
}

int32_t Window::WindowProc(const ui::Message& message) {
  if (message.msg == ui::WM_SYSKEYDOWN) {
    if (onSystemKey_) onSystemKey_(static_cast<int16_t>(message.wParam));
    return 0;
  }
  return ui::Window::WindowProc(message);
}

void Window::SetFocus() {
  vb::FaultPoint("ide.Window.SetFocus", caption_);
  SetVisible(true);
  // A tool window passes the focus on into its document; any other window takes it itself.
  ui::Window* target = type_ == vbext_wt_ToolWindow ? FocusTarget() : this;
  if (ui::Desktop::Focused() == target)
    BecomeActive();
  else
    ui::Desktop::Focus(target);
}

void Window::SetWidth(int32_t value) {
  if (value < 0) vb::Raise(vb::errInvalidPropertyValue, caption_);
  if (value == width_) return;
  width_ = value;
  SizeChanged();
}

void Window::SetHeight(int32_t value) {
  if (value < 0) vb::Raise(vb::errInvalidPropertyValue, caption_);
  if (value == height_) return;
  height_ = value;
  SizeChanged();
}

void Window::BecomeActive() {
  if (activating_) return;  // the owner's handler may focus the window again
  activating_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{activating_};
  if (auto windows = windows_.lock()) windows->SetActive(shared_from_this());
  if (onFocus_) onFocus_();
}

}  // namespace ide
