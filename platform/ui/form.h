#pragma once
// A VB form: loaded and unloaded with its controls, shown modeless or modal, with VB's events in
// VB's order. An add-in form derives from it, adds its controls in its constructor (they live as long
// as the form object, as the form's code sees them) and applies its form-file properties in Design(),
// which runs at every load without raising events.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/control.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/event.h"
#include "platform/ui/window.h"

namespace ui {

class Menu;

enum FormShow : int16_t { vbModeless = 0, vbModal = 1 };
enum UnloadMode : int16_t {
  vbFormControlMenu = 0,
  vbFormCode = 1,
  vbAppWindows = 2,
  vbAppTaskManager = 3,
  vbFormMDIForm = 4,
  vbFormOwner = 5,
};
enum ScaleModes : int16_t {
  vbUser = 0,
  vbTwips = 1,
  vbPoints = 2,
  vbPixels = 3,
  vbCharacters = 4,
  vbInches = 5,
  vbMillimeters = 6,
  vbCentimeters = 7,
  vbHimetric = 8,
};
enum FormBorder : int16_t {
  vbBSNone = 0,
  vbFixedSingle = 1,
  vbSizable = 2,
  vbFixedDialog = 3,
  vbFixedToolWindow = 4,
  vbSizableToolWindow = 5,
};

inline constexpr int32_t TwipsPerPixel = 15;

// The inside of a window of that border style and outer size (twips).
std::pair<int32_t, int32_t> ClientSize(int16_t borderStyle, int32_t width, int32_t height);

// Form.Controls: every control in form order, positions from 0 as VB counts them.
class ControlList {
 public:
  int32_t Count() const noexcept { return static_cast<int32_t>(items_.size()); }
  Control& Item(int32_t index) const;          // 9 when out of range
  Control& Item(std::string_view name) const;  // 730 when no control has the name
  Control* Find(std::string_view name, int16_t index = -1) const;
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  friend class Form;
  std::vector<std::shared_ptr<Control>> items_;
};

class ControlArrayBase {
 public:
  virtual ~ControlArrayBase() = default;

 protected:
  friend class Form;
  friend void ResetUi();
  virtual void DropLoaded() = 0;  // elements loaded at run time go when the form unloads
};

class Form : public Window, public Dispatchable, public std::enable_shared_from_this<Form> {
 public:
  explicit Form(std::string name);
  ~Form() override;
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  const std::string& Name() const noexcept { return name_; }
  // The form's public members for late-bound callers: a form class with any overrides this with
  // its one DispatchTable; the base has none (438).
  vb::Variant CallByName(std::string_view member, Args& args) override;
  bool Loaded() const noexcept { return loaded_; }
  bool ShownModal() const noexcept { return modal_; }

  int32_t hWnd() const;
  const std::string& Caption() const;
  void SetCaption(std::string value);
  bool Visible() const;
  void SetVisible(bool value);  // True shows modeless, False hides
  int32_t Left() const;
  int32_t Top() const;
  int32_t Width() const;
  int32_t Height() const;
  void Move(int32_t left, int32_t top, int32_t width = -1, int32_t height = -1);
  int16_t ScaleMode() const;
  void SetScaleMode(int16_t value);
  virtual double ScaleWidth() const;  // the inside of the border, in ScaleMode units
  virtual double ScaleHeight() const;
  // ScaleX/ScaleY value [, from [, to]]: a width or height in one scale mode given in another; by
  // default from himetric to the form's ScaleMode. Across and down measure alike here.
  double ScaleX(double value, int16_t fromScale = vbHimetric, int16_t toScale = -1) const;
  double ScaleY(double value, int16_t fromScale = vbHimetric, int16_t toScale = -1) const;
  int16_t BorderStyle() const;
  void SetBorderStyle(int16_t value);
  bool ControlBox() const;
  void SetControlBox(bool value);
  const win::Picture& Icon() const;
  void SetIcon(win::Picture value);
  ui::Font& Font();
  // The height and width of a text in the form's font, in its ScaleMode units.
  double TextHeight(std::string_view text) const;
  double TextWidth(std::string_view text) const;
  int32_t HelpContextID() const;
  void SetHelpContextID(int32_t value);
  bool KeyPreview() const;
  void SetKeyPreview(bool value);
  Control* ActiveControl() const;
  const ControlList& Controls() const;

  // Show [modal [, owner]]: loads the form when needed; a modal show returns when the form is hidden
  // or unloaded. Showing modally a form already shown raises 400; showing modeless while a modal form
  // is open raises 401.
  void Show(int16_t modal = vbModeless, Form* owner = nullptr);
  void Hide();
  // Repaints the form at once; counted, as a control's paints are, so that a repaint can be seen.
  void Refresh();
  int32_t Paints() const noexcept { return paints_; }
  Form* Owner() const noexcept { return owner_; }
  // PopupMenu menu: shows the menu's items where the person picks one (its Click runs before this
  // returns) or none. A menu without a visible item shows nothing.
  void PopupMenu(Menu& menu);

  Event<> Load;
  Event<> Activate;
  Event<> Deactivate;
  Event<> Resize;
  Event<int16_t&, int16_t> QueryUnload;  // Cancel, UnloadMode
  Event<int16_t&> Unload;                // Cancel
  Event<int16_t&, int16_t> KeyDown;      // seen before the control's when KeyPreview is set
  Event<int16_t&, int16_t> KeyUp;
  Event<int16_t&> KeyPress;

  std::string WindowText() const override { return caption_; }
  bool WindowVisible() const override { return loaded_ && visible_; }
  int32_t WindowProc(const Message& message) override;
  void KeyInput(const KeyStroke& key) override;
  void Place(int32_t x, int32_t y, int32_t cx, int32_t cy, uint32_t flags) override;
  Window* FocusTarget() override;
  Window* ReturnTo() override;

  // Keyboard handling shared by the form and its controls: Tab, Enter, Esc and the events.
  void HandleKey(Control* control, const KeyStroke& key);
  // Moves the focus to a control of this form, asking the control that has it to Validate first.
  bool MoveFocus(Control* to);
  // The next control in tab order that can take the focus (previous when backwards).
  Control* NextInTabOrder(const Control* from, bool backwards) const;
  int16_t TabIndexOf(const Control& control) const;
  // The button that Enter or Esc clicks.
  Control* DefaultButton(bool cancel) const;

  // The statements Load and Unload, and the close box; Unload returns False when cancelled.
  void LoadForm();
  bool UnloadForm(int16_t mode = vbFormCode);

 protected:
  Form(std::string name, std::string className);
  template <class T>
  std::shared_ptr<T> Add(std::string name, Control* container = nullptr, int16_t page = 0) {
    auto control = std::make_shared<T>(*this, std::move(name));
    AddControl(control, container, page);
    return control;
  }
  // The properties of the form file: runs at each load, before the Load event, raising no events.
  virtual void Design() {}
  // The window the form's window is made inside of when it loads; none for a top-level form.
  virtual Window* HostWindow() const { return nullptr; }

 private:
  friend class Control;
  friend void ResetUi();
  template <class T>
  friend class ControlArray;
  void AddControl(const std::shared_ptr<Control>& control, Control* container, int16_t page);
  void RemoveControl(Control& control);
  void Touch() const;
  bool Designing() const noexcept { return designing_; }
  void RunModal();
  // Alt and a letter: the control whose caption marks it with "&" acts; false when none does.
  bool AccessKey(int16_t keyCode);
  void Activated() override;
  void Deactivated() override;
  void SetTabIndexOf(Control& control, int16_t index);

  std::string name_;
  std::string caption_;
  bool loaded_ = false;
  bool designing_ = false;
  bool unloading_ = false;
  bool visible_ = false;
  bool modal_ = false;
  bool resized_ = false;
  Form* owner_ = nullptr;
  int32_t left_ = 0, top_ = 0, width_ = 4800, height_ = 3600;
  int16_t scale_mode_ = vbTwips;
  int16_t border_style_ = vbSizable;
  bool control_box_ = true;
  win::Picture icon_;
  ui::Font font_;
  int32_t help_context_id_ = 0;
  int32_t paints_ = 0;
  bool key_preview_ = false;
  Control* active_control_ = nullptr;
  ControlList controls_;
  std::vector<Control*> tab_order_;
  std::vector<ControlArrayBase*> arrays_;
};

// The statements: Load form, Unload form.
inline void Load(Form& form) {
  form.LoadForm();
}
inline bool Unload(Form& form) {
  return form.UnloadForm(vbFormCode);
}

// Every loaded form, in load order (VB's Forms collection).
std::vector<Form*> Forms();
// The forms shown modally, innermost last.
std::vector<Form*> ModalForms();

// A form class's default instance, created at first use; ReleaseDefault is Set frmX = Nothing.
void RegisterDefaultReset(std::function<void()> reset);
template <class T>
std::shared_ptr<T>& DefaultSlot() {
  static std::shared_ptr<T> instance;
  return instance;
}
template <class T>
const std::shared_ptr<T>& Default() {
  auto& slot = DefaultSlot<T>();
  if (!slot) {
    static bool registered = false;
    if (!registered) {
      registered = true;
      RegisterDefaultReset([] { DefaultSlot<T>().reset(); });
    }
    slot = std::make_shared<T>();
  }
  return slot;
}
template <class T>
void ReleaseDefault() {
  DefaultSlot<T>().reset();
}

// Unloads every form without events, drops the default instances and resets the event loop, the
// desktop's focus and the screen (tests, and the host between scripts).
void ResetUi();

}  // namespace ui
