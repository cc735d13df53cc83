#pragma once
// An IDE window (a code pane's, a designer's, the IDE's own and add-ins' tool windows): a window of
// the desktop, so the focus, SendKeys and the Win32 calls reach it. Getting the focus makes it the
// VBE's ActiveWindow.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ide/enums.h"
#include "platform/ui/window.h"

namespace ide {

class Windows;

class Window : public ui::Window, public std::enable_shared_from_this<Window> {
 public:
  // A window of its own on the desktop; the IDE makes its windows children of its main window.
  Window(vbext_WindowType type, std::string caption, ui::Window* parent = nullptr);

  vbext_WindowType Type() const noexcept { return type_; }
  const std::string& Caption() const noexcept { return caption_; }
  void SetCaption(std::string caption) { caption_ = std::move(caption); }
  bool Visible() const noexcept { return visible_; }
  void SetVisible(bool visible);
  // Shows the window and gives it the focus, which makes it the active one.
  void SetFocus();
  // Where the window stands and how big it is, in twips; a tool window has a default size the
  // host can change.
  int32_t Left() const noexcept { return left_; }
  int32_t Top() const noexcept { return top_; }
  int32_t Width() const noexcept { return width_; }
  int32_t Height() const noexcept { return height_; }
  void SetLeft(int32_t value) { left_ = value; }
  void SetTop(int32_t value) { top_ = value; }
  void SetWidth(int32_t value);
  void SetHeight(int32_t value);
  void Close() { SetVisible(false); }
  int32_t HWnd() const { return hWnd(); }

  // What the owner does when the window gets the focus (a code pane becomes the active pane), when a
  // key is typed into it (a code pane edits), and when it is sent Alt and a letter as a system key
  // (the main window opens that menu).
  void OnFocus(std::function<void()> handler) { onFocus_ = std::move(handler); }
  void OnKey(std::function<void(const ui::KeyStroke&)> handler) { onKey_ = std::move(handler); }
  void OnSystemKey(std::function<void(int16_t)> handler) { onSystemKey_ = std::move(handler); }

  std::string WindowText() const override { return caption_; }
  bool WindowVisible() const override;
  // The IDE's main window, activated again (a dialog closed), gives the focus back to the window that
  // had it last.
  ui::Window* FocusTarget() override;
  void KeyInput(const ui::KeyStroke& key) override;
  int32_t WindowProc(const ui::Message& message) override;

  // The IDE's side: the collection that lists the window and follows the active one.
  void SetCollection(std::weak_ptr<ide::Windows> windows) { windows_ = std::move(windows); }

 protected:
  void FocusEntered() override { BecomeActive(); }
  // The window was shown or hidden, or changed its size.
  virtual void VisibleChanged() {}
  virtual void SizeChanged() {}

 protected:
  void BecomeActive();

 private:
  vbext_WindowType type_;
  std::string caption_;
  bool visible_ = false;
  bool activating_ = false;
  int32_t left_ = 0, top_ = 0, width_ = 3600, height_ = 4800;
  std::function<void()> onFocus_;
  std::function<void(const ui::KeyStroke&)> onKey_;
  std::function<void(int16_t)> onSystemKey_;
  std::weak_ptr<ide::Windows> windows_;
};

}  // namespace ide
