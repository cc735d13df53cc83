#pragma once
// The base of every control on a form: VB's common properties and events, focus and keys.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/event.h"
#include "platform/ui/font.h"
#include "platform/ui/window.h"
#include "platform/win/picture.h"

namespace ui {

class Form;

// System colours as OLE_COLOR values: the window's background and text.
inline constexpr int32_t vbWindowBackground = static_cast<int32_t>(0x80000005);
inline constexpr int32_t vbWindowText = static_cast<int32_t>(0x80000008);

// An OLE colour as VB writes it in hex: &H6E6E6E&.
std::string ColorText(int32_t color);

enum DragConstants : int16_t { vbDragCancel = 0, vbBeginDrag = 1, vbEndDrag = 2 };
enum MouseButtonConstants : int16_t { vbLeftButton = 1, vbRightButton = 2 };

class Control : public Window, public std::enable_shared_from_this<Control> {
 public:
  Control(Form& form, std::string name, std::string typeName, std::string className);

  // Identity; reading these never loads the form.
  const std::string& Name() const noexcept { return name_; }
  int16_t Index() const noexcept { return index_; }  // -1 outside a control array
  const std::string& TypeName() const noexcept { return type_name_; }
  Form* Parent() const noexcept { return form_; }

  // The frame, picture box or tab control that holds the control; nullptr for the form itself.
  Control* Container() const;
  // page: the tab of a tabbed container the control sits on.
  void SetContainer(Control* container, int16_t page = 0);
  int16_t ContainerPage() const noexcept { return page_; }

  int32_t hWnd() const;
  bool Enabled() const;
  virtual void SetEnabled(bool value);
  bool Visible() const;
  void SetVisible(bool value);
  // In the units of the container: the form's ScaleMode on the form itself, twips on a frame or tab.
  int32_t Left() const;
  int32_t Top() const;
  int32_t Width() const;
  int32_t Height() const;
  void SetLeft(int32_t value);
  void SetTop(int32_t value);
  void SetWidth(int32_t value);
  void SetHeight(int32_t value);
  void Move(int32_t left, int32_t top, int32_t width, int32_t height);
  int16_t TabIndex() const;
  void SetTabIndex(int16_t value);  // renumbers the others, as VB does
  bool TabStop() const;
  void SetTabStop(bool value);
  const std::string& ToolTipText() const;
  void SetToolTipText(std::string value);
  ui::Font& Font();
  const std::string& Tag() const;
  void SetTag(std::string value);
  bool CausesValidation() const;
  void SetCausesValidation(bool value);
  int32_t BackColor() const;
  void SetBackColor(int32_t value);
  int32_t ForeColor() const;
  void SetForeColor(int32_t value);
  // Repaints the control at once, unless its redrawing is switched off.
  void Refresh();
  // How often the control was painted: each change shown while redrawing is on, and each Refresh.
  int32_t Paints() const noexcept { return paints_; }

  // Drag vbBeginDrag starts a manual drag of the control (while a mouse button is down); the control
  // under the point where the button is let go then receives DragDrop.
  void Drag(int16_t action = vbBeginDrag);
  const win::Picture& DragIcon() const;
  void SetDragIcon(win::Picture value);

  // SetFocus: raises 5 when the control cannot take the focus (hidden, disabled, form not shown).
  void SetFocus();
  // Whether the control could take the focus now (it, its containers and its form visible and enabled).
  bool Focusable() const;
  // Visible and enabled along the container chain (a person can see and reach it).
  bool Reachable() const;

  Event<> Click;
  Event<> DblClick;
  Event<> GotFocus;
  Event<> LostFocus;
  Event<int16_t&, int16_t> KeyDown;  // KeyCode (set it to 0 to cancel the key's action), Shift
  Event<int16_t&, int16_t> KeyUp;
  Event<int16_t&> KeyPress;                         // KeyAscii (0 swallows the character)
  Event<bool&> Validate;                            // Cancel keeps the focus
  Event<int16_t, int16_t, float, float> MouseDown;  // Button, Shift, X, Y (twips, relative to the control)
  Event<int16_t, int16_t, float, float> MouseUp;
  Event<int16_t, int16_t, float, float> MouseMove;
  Event<Control&, float, float> DragDrop;  // Source, X, Y (twips, relative to this control)

  // What a person sees of the value, and what the User sets through "set": a text.
  virtual std::string ValueText() const { return {}; }
  // The entries a person can choose among (a list's, a tabbed dialog's tabs); none for most controls.
  virtual std::vector<std::string> Choices() const { return {}; }
  virtual void UserSet(const std::string& value);
  // A person clicks the control (after it took the focus, when it can).
  virtual void UserClick();
  // A person double-clicks the control, or one of its entries (a list's row, a tree's node).
  virtual void UserDblClick(const std::string& entry);
  // A person clicks with the right button, on an entry when one is named; the selection stays.
  virtual void UserRightClick(const std::string& entry);
  // A person presses button 1 (on an entry when one is named), moves the mouse dx, dy twips and lets go.
  void UserDrag(const std::string& entry, int32_t dx, int32_t dy);
  // Where a person points at an entry, in twips inside the control; the control's middle without one.
  virtual std::pair<float, float> EntryPoint(const std::string& entry) const;
  // What a person sees inside the control, one line each (a tree's shown nodes, a list view's rows).
  virtual std::vector<std::string> ShownRows() const { return {}; }
  // Keys the control handles itself, so that the form does not act on them first (Tab moving the
  // focus, Enter and Esc pressing the default and cancel buttons).
  virtual bool OwnsKey(int16_t keyCode) const { return false; }
  // Whether the control shows at run time at all (a timer, an image list or a menu item does not
  // sit on the form's surface).
  virtual bool OnSurface() const { return true; }

  // Every key typed while the control has the focus goes through the form's keyboard handling.
  void KeyInput(const KeyStroke& key) override;
  int32_t WindowProc(const Message& message) override;
  std::string WindowText() const override { return {}; }
  bool WindowVisible() const override { return Reachable(); }
  void Place(int32_t x, int32_t y, int32_t cx, int32_t cy, uint32_t flags) override;

  // Whether this kind of control takes the focus at all (labels, frames and timers do not).
  virtual bool TakesFocus() const { return true; }
  // Whether Tab may stop here (an option button stops only when it is its group's chosen one).
  virtual bool TabTarget() const { return true; }
  // Whether a control on the given page of this container shows (a tabbed dialog shows one page).
  virtual bool PageShown(int16_t page) const { return true; }
  // Enter on a focused button, or on the form's default or cancel button.
  virtual void KeyClick() {}
  // The control's access key was pressed (it has the focus when it takes it).
  virtual void AccessKeyAction() {}
  bool Redraw() const noexcept { return redraw_; }

 protected:
  friend class Form;
  template <class T>
  friend class ControlArray;

  // Loads the form on first use, as VB does when code touches a control of an unloaded form.
  void Touch() const;
  // Twips per unit of the control's position and size.
  int32_t Scale() const;
  // Events are raised only while the form is loaded and not applying its design.
  bool Live() const;
  // Back to the properties of a new control; the form's Design() then sets its own.
  virtual void Reset();
  // The form finished loading: the control's window exists (a timer starts).
  virtual void Loaded() {}
  // Copies the design-time properties to a new element of the control's array.
  virtual void CopyTo(Control& element) const;
  // Button 1 went down on an entry (a list selects its row there).
  virtual void Pressed(const std::string& entry) {}
  // A change the person sees: painted unless redrawing is switched off.
  void Painted();
  // The key's own action once the events had their say (an edit's caret, a list's selection).
  virtual void KeyAction(int16_t keyCode, int16_t shift) {}
  virtual void CharAction(int16_t keyAscii) {}
  void FocusEntered() override;
  void FocusLeft() override;
  // The focus may leave only when Validate does not cancel.
  bool ValidateLeaving(const Control* next);

  Form* form_;
  std::string name_;
  std::string type_name_;
  int16_t index_ = -1;
  Control* container_ = nullptr;
  int16_t page_ = 0;
  bool enabled_ = true;
  bool visible_ = true;
  int32_t left_ = 0, top_ = 0, width_ = 1215, height_ = 375;
  bool tab_stop_ = true;
  bool causes_validation_ = true;
  bool redraw_ = true;
  std::string tool_tip_;
  std::string tag_;
  ui::Font font_;
  int32_t back_color_ = vbWindowBackground;
  int32_t fore_color_ = vbWindowText;
  int32_t paints_ = 0;
  win::Picture drag_icon_;
};

// Label, CommandButton, CheckBox, OptionButton and Frame carry a caption.
class CaptionedControl : public Control {
 public:
  friend class Form;
  using Control::Control;
  const std::string& Caption() const;
  void SetCaption(std::string value);
  std::string WindowText() const override { return caption_; }

 protected:
  void Reset() override;
  void CopyTo(Control& element) const override;
  std::string caption_;
};

}  // namespace ui
