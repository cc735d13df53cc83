#pragma once
// The IDE's window of a code pane or a designer. The windows of the IDE itself (main window, tool
// windows, the Windows collection) are built on this and attached to the desktop's windows.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/ide/enums.h"

namespace ide {

class Window {
 public:
  Window(vbext_WindowType type, std::string caption) : type_(type), caption_(std::move(caption)) {}

  vbext_WindowType Type() const noexcept { return type_; }
  const std::string& Caption() const noexcept { return caption_; }
  void SetCaption(std::string caption) { caption_ = std::move(caption); }
  bool Visible() const noexcept { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }
  // Shows the window and makes it the active one.
  void SetFocus();
  void Close() { visible_ = false; }

  // What the owner does when the window gets the focus (a code pane becomes the active pane).
  void OnFocus(std::function<void()> handler) { onFocus_ = std::move(handler); }

 private:
  vbext_WindowType type_;
  std::string caption_;
  bool visible_ = false;
  std::function<void()> onFocus_;
};

}  // namespace ide
