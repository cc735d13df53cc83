#include "platform/ui/form.h"

#include <algorithm>

#include "platform/ui/action.h"
#include "platform/ui/beep.h"
#include "platform/ui/button.h"
#include "platform/ui/eventloop.h"
#include "platform/ui/menu.h"
#include "platform/ui/screen.h"
#include "platform/ui/user.h"
#include "platform/vb/error.h"
#include "platform/vb/faults.h"
#include "platform/vb/text.h"

namespace ui {

namespace {
// The desktop's registries outlive every form: default instances held in statics are destroyed at
// exit in no set order, and each one still unregisters itself.
std::vector<Form*>& LoadedForms() {
  static auto* forms = new std::vector<Form*>;
  return *forms;
}
std::vector<Form*>& ModalStack() {
  static auto* stack = new std::vector<Form*>;
  return *stack;
}
std::vector<std::function<void()>>& DefaultResets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}
}  // namespace

Control& ControlList::Item(int32_t index) const {
  if (index < 0 || index >= Count()) vb::Raise(vb::errSubscript);
  return *items_[static_cast<size_t>(index)];
}

Control& ControlList::Item(std::string_view name) const {
  if (Control* c = Find(name)) return *c;
  vb::Raise(730, {}, "Control '" + std::string(name) + "' not found");
}

Control* ControlList::Find(std::string_view name, int16_t index) const {
  for (const auto& c : items_)
    if (vb::TextEquals(c->Name(), name) && (index < 0 || c->Index() == index)) return c.get();
  return nullptr;
}

Form::Form(std::string name) : Form(std::move(name), "ThunderRT6FormDC") {}

Form::Form(std::string name, std::string className)
    : Window(std::move(className)), name_(std::move(name)), caption_(name_) {}

Form::~Form() {
  unloading_ = true;
  for (const auto& c : controls_.items_) c->form_ = nullptr;
  std::erase(LoadedForms(), this);
  for (Form* f : LoadedForms())
    if (f->owner_ == this) f->owner_ = nullptr;
  std::erase(ModalStack(), this);
  Window::DestroyWindow();
}

vb::Variant Form::CallByName(std::string_view member, Args& args) {
  vb::Raise(vb::errNoSuchMember, std::string(member));
}

void Form::Touch() const {
  if (!loaded_) const_cast<Form*>(this)->LoadForm();
}

void Form::AddControl(const std::shared_ptr<Control>& control, Control* container, int16_t page) {
  control->container_ = container;
  control->page_ = page;
  control->tab_stop_ = control->TakesFocus();
  controls_.items_.push_back(control);
  tab_order_.push_back(control.get());
  if (loaded_) control->CreateWindow(container != nullptr ? static_cast<Window*>(container) : this);
}

void Form::RemoveControl(Control& control) {
  control.DestroyWindow();
  control.form_ = nullptr;
  std::erase(tab_order_, &control);
  if (active_control_ == &control) active_control_ = nullptr;
  std::erase_if(controls_.items_, [&](const std::shared_ptr<Control>& c) { return c.get() == &control; });
}

int16_t Form::TabIndexOf(const Control& control) const {
  auto it = std::find(tab_order_.begin(), tab_order_.end(), &control);
  return static_cast<int16_t>(it - tab_order_.begin());
}

void Form::SetTabIndexOf(Control& control, int16_t index) {
  std::erase(tab_order_, &control);
  size_t at = std::min(static_cast<size_t>(index), tab_order_.size());
  tab_order_.insert(tab_order_.begin() + static_cast<std::ptrdiff_t>(at), &control);
}

void Form::LoadForm() {
  if (loaded_) return;
  vb::FaultPoint("ui.Load", name_);
  auto keep = weak_from_this().lock();
  loaded_ = true;
  designing_ = true;
  caption_ = name_;
  visible_ = modal_ = resized_ = false;
  left_ = top_ = 0;
  width_ = 4800;
  height_ = 3600;
  scale_mode_ = vbTwips;
  border_style_ = vbSizable;
  control_box_ = true;
  icon_ = win::Picture{};
  font_ = ui::Font{};
  help_context_id_ = 0;
  key_preview_ = false;
  active_control_ = nullptr;
  owner_ = nullptr;
  try {
    for (const auto& c : controls_.items_) c->Reset();
    Design();
  } catch (...) {
    designing_ = loaded_ = false;
    throw;
  }
  designing_ = false;
  CreateWindow(HostWindow());
  // Containers first: a control's window is a child of its container's.
  std::function<void(Control&)> create = [&](Control& c) {
    if (c.Window::hWnd() != 0) return;
    if (c.container_ != nullptr) create(*c.container_);
    c.CreateWindow(c.container_ != nullptr ? static_cast<Window*>(c.container_) : this);
  };
  for (const auto& c : controls_.items_) create(*c);
  LoadedForms().push_back(this);
  for (const auto& c : controls_.items_) c->Loaded();
  Load.Raise();
}

bool Form::UnloadForm(int16_t mode) {
  if (!loaded_ || unloading_) return true;
  auto keep = weak_from_this().lock();
  int16_t cancel = 0;
  QueryUnload.Raise(cancel, mode);
  if (cancel != 0) return false;
  if (!loaded_) return true;
  Unload.Raise(cancel);
  if (cancel != 0) return false;
  if (!loaded_) return true;
  // The forms shown with this one as their owner go with it.
  for (Form* owned : Forms())
    if (owned != this && owned->owner_ == this && !owned->UnloadForm(vbFormOwner)) owned->owner_ = nullptr;
  if (!loaded_) return true;
  unloading_ = true;
  visible_ = false;
  Window::DestroyWindow();
  for (ControlArrayBase* a : arrays_) a->DropLoaded();
  active_control_ = nullptr;
  loaded_ = false;
  unloading_ = false;
  std::erase(LoadedForms(), this);
  return true;
}

int32_t Form::hWnd() const {
  Touch();
  return Window::hWnd();
}
const std::string& Form::Caption() const {
  Touch();
  return caption_;
}
void Form::SetCaption(std::string value) {
  Touch();
  caption_ = std::move(value);
}
bool Form::Visible() const {
  Touch();
  return visible_;
}
void Form::SetVisible(bool value) {
  if (value)
    Show(vbModeless);
  else
    Hide();
}
int32_t Form::Left() const {
  Touch();
  return left_;
}
int32_t Form::Top() const {
  Touch();
  return top_;
}
int32_t Form::Width() const {
  Touch();
  return width_;
}
int32_t Form::Height() const {
  Touch();
  return height_;
}
void Form::Move(int32_t left, int32_t top, int32_t width, int32_t height) {
  Touch();
  left_ = left;
  top_ = top;
  bool resized = (width >= 0 && width != width_) || (height >= 0 && height != height_);
  if (width >= 0) width_ = width;
  if (height >= 0) height_ = height;
  if (resized && visible_ && !designing_) Resize.Raise();
}
void Form::Place(int32_t x, int32_t y, int32_t cx, int32_t cy, uint32_t flags) {
  int32_t w = (flags & SWP_NOSIZE) ? -1 : cx * TwipsPerPixel;
  int32_t h = (flags & SWP_NOSIZE) ? -1 : cy * TwipsPerPixel;
  if (flags & SWP_NOMOVE)
    Move(left_, top_, w, h);
  else
    Move(x * TwipsPerPixel, y * TwipsPerPixel, w, h);
}
int16_t Form::ScaleMode() const {
  Touch();
  return scale_mode_;
}
void Form::SetScaleMode(int16_t value) {
  Touch();
  if (value != vbTwips && value != vbPixels) vb::Raise(vb::errInvalidPropertyValue, name_);
  scale_mode_ = value;
}
std::pair<int32_t, int32_t> ClientSize(int16_t borderStyle, int32_t width, int32_t height) {
  // The frame in pixels: border width, caption height.
  int32_t border = 3, caption = 19;
  switch (borderStyle) {
    case vbBSNone: border = caption = 0; break;
    case vbFixedToolWindow:
    case vbSizableToolWindow: caption = 17; break;
    case vbSizable: border = 4; break;
    default: break;
  }
  return {width - 2 * border * TwipsPerPixel, height - (2 * border + caption) * TwipsPerPixel};
}

namespace {
// Twips in one unit of each scale mode (characters: 120 across; user scales count as twips).
double TwipsPerUnit(int16_t mode) {
  switch (mode) {
    case vbPoints: return 20;
    case vbPixels: return TwipsPerPixel;
    case vbCharacters: return 120;
    case vbInches: return 1440;
    case vbMillimeters: return 1440 / 25.4;
    case vbCentimeters: return 1440 / 2.54;
    case vbHimetric: return 1440 / 2540.0;
    default: return 1;
  }
}
}  // namespace

double Form::ScaleWidth() const {
  Touch();
  return ClientSize(border_style_, width_, height_).first / TwipsPerUnit(scale_mode_);
}
double Form::ScaleHeight() const {
  Touch();
  return ClientSize(border_style_, width_, height_).second / TwipsPerUnit(scale_mode_);
}
double Form::ScaleX(double value, int16_t fromScale, int16_t toScale) const {
  Touch();
  if (fromScale < vbUser || fromScale > vbHimetric || toScale < -1 || toScale > vbHimetric)
    vb::Raise(vb::errInvalidCall, name_);
  return value * TwipsPerUnit(fromScale) / TwipsPerUnit(toScale < 0 ? scale_mode_ : toScale);
}
double Form::ScaleY(double value, int16_t fromScale, int16_t toScale) const {
  return ScaleX(value, fromScale, toScale);
}
bool Form::ControlBox() const {
  Touch();
  return control_box_;
}
void Form::SetControlBox(bool value) {
  Touch();
  control_box_ = value;
}
const win::Picture& Form::Icon() const {
  Touch();
  return icon_;
}
void Form::SetIcon(win::Picture value) {
  Touch();
  icon_ = std::move(value);
}
ui::Font& Form::Font() {
  Touch();
  return font_;
}
double Form::TextHeight(std::string_view text) const {
  Touch();
  return TextHeightTwips(font_, text) / TwipsPerUnit(scale_mode_);
}
double Form::TextWidth(std::string_view text) const {
  Touch();
  return TextWidthTwips(font_, text) / TwipsPerUnit(scale_mode_);
}
int16_t Form::BorderStyle() const {
  Touch();
  return border_style_;
}
void Form::SetBorderStyle(int16_t value) {
  Touch();
  if (value < vbBSNone || value > vbSizableToolWindow) vb::Raise(vb::errInvalidPropertyValue, name_);
  border_style_ = value;
}
int32_t Form::HelpContextID() const {
  Touch();
  return help_context_id_;
}
void Form::SetHelpContextID(int32_t value) {
  Touch();
  help_context_id_ = value;
}
bool Form::KeyPreview() const {
  Touch();
  return key_preview_;
}
void Form::SetKeyPreview(bool value) {
  Touch();
  key_preview_ = value;
}
Control* Form::ActiveControl() const {
  Touch();
  return active_control_;
}
const ControlList& Form::Controls() const {
  Touch();
  return controls_;
}

void Form::Show(int16_t modal, Form* owner) {
  auto keep = weak_from_this().lock();
  if (modal != vbModeless && WindowVisible()) vb::Raise(vb::errFormAlreadyModal, name_);
  if (modal == vbModeless && !ModalStack().empty() && !WindowVisible())
    vb::Raise(vb::errCantShowNonModal, name_);
  LoadForm();
  if (!loaded_) vb::Raise(vb::errObjectUnloaded, name_);  // unloaded by its own Load
  owner_ = owner;
  visible_ = true;
  if (!resized_) {
    resized_ = true;
    Resize.Raise();
  }
  if (!loaded_ || !visible_) return;
  Desktop::Activate(this);
  if (modal != vbModeless) RunModal();
}

void Form::PopupMenu(Menu& menu) {
  Touch();
  auto keep = weak_from_this().lock();
  MenuQuestion question{caption_, menu.Name(), {}};
  std::vector<Menu*> shown;
  for (Menu* item : menu.Items()) {
    if (!item->visible_) continue;
    shown.push_back(item);
    question.entries.push_back(
        {item->Name(), item->caption_, item->enabled_, item->Checked(), item->Separator()});
  }
  if (shown.empty()) return;
  auto picked = CurrentUser().PopupMenu(question);
  if (!picked) return;
  for (Menu* item : shown)
    if (vb::TextEquals(item->Name(), *picked) ||
        vb::TextEquals(vb::Replace(item->caption_, "&", ""), vb::Replace(*picked, "&", ""))) {
      item->UserClick();
      return;
    }
  Refuse(vb::errInvalidCall, "\"" + *picked + "\" is no entry of the menu " + menu.Name());
}

void Form::RunModal() {
  modal_ = true;
  ModalStack().push_back(this);
  struct Pop {
    Form* form;
    ~Pop() {
      std::erase(ModalStack(), form);
      form->modal_ = false;
    }
  } pop{this};
  // The nested loop: what is due runs, then the person acts, until the form goes away.
  while (loaded_ && visible_) {
    EventLoop::DoEvents();
    if (!loaded_ || !visible_) break;
    CurrentUser().Act(*this);
  }
}

void Form::Refresh() {
  Touch();
  ++paints_;
}

void Form::Hide() {
  Touch();
  if (!visible_) return;
  visible_ = false;
  Desktop::Withdraw(*this, true);
}

Window* Form::ReturnTo() {
  // A modal form gives the activation back to the modal form that opened it, whatever other window
  // was activated while that one ran; a modeless one to its owner.
  auto& stack = ModalStack();
  auto self = std::find(stack.begin(), stack.end(), this);
  if (self != stack.end()) return self == stack.begin() ? owner_ : *(self - 1);
  return owner_;
}

void Form::Activated() {
  if (loaded_ && !designing_ && !unloading_) Activate.Raise();
}

void Form::Deactivated() {
  if (loaded_ && !designing_ && !unloading_) Deactivate.Raise();
}

Window* Form::FocusTarget() {
  if (active_control_ != nullptr && active_control_->Focusable()) return active_control_;
  if (Control* first = NextInTabOrder(nullptr, false)) return first;
  return this;
}

int32_t Form::WindowProc(const Message& message) {
  if (message.msg == WM_CLOSE) UnloadForm(vbFormControlMenu);
  return 0;
}

void Form::KeyInput(const KeyStroke& key) {
  HandleKey(nullptr, key);
}

Control* Form::NextInTabOrder(const Control* from, bool backwards) const {
  size_t n = tab_order_.size();
  if (n == 0) return nullptr;
  size_t start = n;  // before the first (or after the last, backwards)
  if (from != nullptr) {
    auto it = std::find(tab_order_.begin(), tab_order_.end(), from);
    if (it != tab_order_.end()) start = static_cast<size_t>(it - tab_order_.begin());
  }
  bool found = start != n;
  for (size_t step = 1; step <= n; ++step) {
    size_t i =
        found ? (backwards ? (start + n - step) % n : (start + step) % n) : (backwards ? n - step : step - 1);
    Control* c = tab_order_[i];
    if (c->tab_stop_ && c->Focusable() && c->TabTarget()) return c;
  }
  return nullptr;
}

Control* Form::DefaultButton(bool cancel) const {
  for (const auto& c : controls_.items_) {
    auto* button = dynamic_cast<CommandButton*>(c.get());
    if (button != nullptr && (cancel ? button->cancel_ : button->default_) && button->Reachable())
      return button;
  }
  return nullptr;
}

bool Form::MoveFocus(Control* to) {
  Window* focused = Desktop::Focused();
  auto* from = dynamic_cast<Control*>(focused);
  if (from != nullptr && from->form_ == this && !from->ValidateLeaving(to)) return false;
  Desktop::Focus(to);
  return true;
}

void Form::HandleKey(Control* control, const KeyStroke& key) {
  auto keep = weak_from_this().lock();
  int16_t code = key.KeyCode;
  int16_t shift = key.Shift;
  Window* target = control != nullptr ? static_cast<Window*>(control) : this;
  bool plain = (shift & (vbCtrlMask | vbAltMask)) == 0 && !(control != nullptr && control->OwnsKey(code));
  // Tab walks the tab order while there is another control to go to; the key itself is eaten.
  if (code == vbKeyTab && plain && control != nullptr) {
    Control* next = NextInTabOrder(control, (shift & vbShiftMask) != 0);
    if (next != nullptr && next != control) {
      MoveFocus(next);
      return;
    }
  }
  // Enter clicks the focused button or the default button, Esc the cancel button.
  if (plain && (code == vbKeyReturn || code == vbKeyEscape)) {
    Control* button = nullptr;
    if (code == vbKeyReturn && dynamic_cast<CommandButton*>(control) != nullptr) button = control;
    if (button == nullptr) button = DefaultButton(code == vbKeyEscape);
    if (button != nullptr) {
      button->KeyClick();
      return;
    }
  }
  auto still = [&] { return loaded_ && Desktop::Focused() == target; };
  int16_t down = code;
  if (key_preview_ || control == nullptr) KeyDown.Raise(down, shift);
  if (control != nullptr && down != 0 && still()) control->KeyDown.Raise(down, shift);
  if (down != 0 && (shift & vbAltMask) != 0 && (shift & vbCtrlMask) == 0 && still() && AccessKey(down))
    return;
  if (control != nullptr && down != 0 && still()) control->KeyAction(down, shift);
  if (key.Char != 0 && still()) {
    int16_t ch = key.Char;
    if (key_preview_ || control == nullptr) KeyPress.Raise(ch);
    if (control != nullptr && ch != 0 && still()) control->KeyPress.Raise(ch);
    if (control != nullptr && ch != 0 && still()) control->CharAction(ch);
  }
  int16_t up = code;
  if (!still()) return;
  if (key_preview_ || control == nullptr) KeyUp.Raise(up, shift);
  if (control != nullptr && up != 0 && still()) control->KeyUp.Raise(up, shift);
}

bool Form::AccessKey(int16_t keyCode) {
  if (!((keyCode >= 'A' && keyCode <= 'Z') || (keyCode >= '0' && keyCode <= '9'))) return false;
  char key = vb::LCaseChar(static_cast<char>(keyCode));
  for (Control* c : tab_order_) {
    auto* captioned = dynamic_cast<CaptionedControl*>(c);
    if (captioned == nullptr || !c->Reachable()) continue;
    const std::string& caption = captioned->caption_;
    bool marked = false;
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
      if (caption[i] != '&') continue;
      if (caption[i + 1] == '&') {
        ++i;  // "&&" is a plain ampersand
        continue;
      }
      marked = vb::LCaseChar(caption[i + 1]) == key;
      break;
    }
    if (!marked) continue;
    // A label or frame hands the focus to the next control; a button is pressed.
    if (!c->TakesFocus()) {
      if (Control* next = NextInTabOrder(c, false)) MoveFocus(next);
      return true;
    }
    if (c->Focusable() && !MoveFocus(c)) return true;
    c->AccessKeyAction();
    return true;
  }
  return false;
}

std::vector<Form*> Forms() {
  return LoadedForms();
}
std::vector<Form*> ModalForms() {
  return ModalStack();
}

void RegisterDefaultReset(std::function<void()> reset) {
  DefaultResets().push_back(std::move(reset));
}

void ResetUi() {
  for (Form* f : Forms()) {
    // Gone without events, as when the process ends.
    f->unloading_ = true;
    f->Window::DestroyWindow();
    for (ControlArrayBase* a : f->arrays_) a->DropLoaded();
    f->active_control_ = nullptr;
    f->loaded_ = f->visible_ = f->modal_ = false;
    f->unloading_ = false;
  }
  LoadedForms().clear();
  ModalStack().clear();
  for (auto& reset : DefaultResets()) reset();
  ReleaseCapture();
  Desktop::Focus(nullptr);
  Desktop::Activate(nullptr);
  EventLoop::Reset();
  Screen::Reset();
  ResetBeeps();
  SetUser(nullptr);
  SetAppTitle({});
}

}  // namespace ui
