/*
 * Holds the state that controls on a form have in common and plays a person's clicks and drags on
 * them as events. Property accessors call Touch first, which loads the form or raises an error
 * when the control has none; Reachable, Live and Place do without it. Position and size are kept
 * in twips and converted by Scale in the accessors. Drag, called from an event handler, leaves its
 * mark in the shared DragSource, and UserDrag reads it to choose between a plain mouse release and
 * a drop. Reset and then CopyTo fill a new control array element.
 */
#include "platform/ui/control.h"

#include "platform/ui/action.h"
#include "platform/ui/form.h"
#include "platform/vb/error.h"

namespace ui {

namespace {
// The control a manual drag was started on, until the mouse button is let go.
std::weak_ptr<Control>& DragSource() {
  // One source for the whole program, so a second Drag replaces the first. Being weak, it does not
  // keep a control alive, and lock() gives null once that control is gone.
  static std::weak_ptr<Control> source;
  return source;
}
}  // namespace

std::string ColorText(int32_t color) {
  static const char* digits = "0123456789ABCDEF";
  std::string hex;
  // The unsigned cast makes the shift bring in zeros, so the loop also ends for a system colour
  // with its top bit set: 0x80000005 gives &H80000005&. The hex.empty() test lets colour 0 through
  // once, giving &H0&.
  for (auto value = static_cast<uint32_t>(color); value != 0 || hex.empty(); value >>= 4)
    hex.insert(hex.begin(), digits[value & 15]);
  return "&H" + hex + "&";
}

Control::Control(Form& form, std::string name, std::string typeName, std::string className)
    : Window(std::move(className)), form_(&form), name_(std::move(name)), type_name_(std::move(typeName)) {}

void Control::Touch() const {
  if (form_ == nullptr) vb::Raise(vb::errObjectUnloaded, name_);
  form_->Touch();
}

// Tests form_ first, so it can be asked of a control whose form_ is null; FocusLeft and UserDrag
// rely on that.
bool Control::Live() const {
  return form_ != nullptr && form_->Loaded() && !form_->Designing() && !form_->unloading_;
}

Control* Control::Container() const {
  Touch();
  return container_;
}

void Control::SetContainer(Control* container, int16_t page) {
  container_ = container;
  page_ = page;
}

int32_t Control::hWnd() const {
  Touch();
  return Window::hWnd();
}

bool Control::Enabled() const {
  Touch();
  return enabled_;
}
void Control::SetEnabled(bool value) {
  Touch();
  enabled_ = value;
  if (!value && Desktop::Focused() == this && form_->Visible()) {
    // A disabled control gives the focus to the next one, as Windows does.
    if (Control* next = form_->NextInTabOrder(this, false); next != nullptr && next != this)
      Desktop::Focus(next);
  }
}
bool Control::Visible() const {
  Touch();
  return visible_;
}
void Control::SetVisible(bool value) {
  Touch();
  visible_ = value;
  // A hidden control hands the focus on as a disabled one does; when the tab order offers no other
  // control, the focus is left as it is.
  if (!value && Desktop::Focused() == this) {
    if (Control* next = form_->NextInTabOrder(this, false); next != nullptr && next != this)
      Desktop::Focus(next);
  }
}
int32_t Control::Scale() const {
  // Controls on a frame or a tab stay in twips.
  return container_ == nullptr && form_->scale_mode_ == vbPixels ? TwipsPerPixel : 1;
}
int32_t Control::Left() const {
  Touch();
  // Integer division: twips that do not make a whole pixel are dropped from the result, while the
  // field keeps them.
  return left_ / Scale();
}
int32_t Control::Top() const {
  Touch();
  return top_ / Scale();
}
int32_t Control::Width() const {
  Touch();
  return width_ / Scale();
}
int32_t Control::Height() const {
  Touch();
  return height_ / Scale();
}
void Control::SetLeft(int32_t value) {
  Touch();
  left_ = value * Scale();
}
void Control::SetTop(int32_t value) {
  Touch();
  top_ = value * Scale();
}
void Control::SetWidth(int32_t value) {
  Touch();
  // Refused before the field changes, so the old width stays; 0 is allowed.
  if (value < 0) vb::Raise(vb::errInvalidPropertyValue, name_);
  width_ = value * Scale();
}
void Control::SetHeight(int32_t value) {
  Touch();
  if (value < 0) vb::Raise(vb::errInvalidPropertyValue, name_);
  height_ = value * Scale();
}
void Control::Move(int32_t left, int32_t top, int32_t width, int32_t height) {
  SetLeft(left);
  SetTop(top);
  // A negative width or height means "keep the present one" here, so it does not reach the error
  // in SetWidth or SetHeight.
  if (width >= 0) SetWidth(width);
  if (height >= 0) SetHeight(height);
}
// Takes pixels whatever the form's ScaleMode, hence the fixed factor instead of Scale().
void Control::Place(int32_t x, int32_t y, int32_t cx, int32_t cy, uint32_t flags) {
  if ((flags & SWP_NOMOVE) == 0) {
    left_ = x * TwipsPerPixel;
    top_ = y * TwipsPerPixel;
  }
  if ((flags & SWP_NOSIZE) == 0) {
    width_ = cx * TwipsPerPixel;
    height_ = cy * TwipsPerPixel;
  }
}

int16_t Control::TabIndex() const {
  Touch();
  // The form keeps the tab order; the control stores no index of its own.
  return form_->TabIndexOf(*this);
}
void Control::SetTabIndex(int16_t value) {
  Touch();
  if (value < 0) vb::Raise(vb::errInvalidPropertyValue, name_);
  form_->SetTabIndexOf(*this, value);
}
bool Control::TabStop() const {
  Touch();
  return tab_stop_;
}
void Control::SetTabStop(bool value) {
  Touch();
  tab_stop_ = value;
}
const std::string& Control::ToolTipText() const {
  Touch();
  return tool_tip_;
}
void Control::SetToolTipText(std::string value) {
  Touch();
  tool_tip_ = std::move(value);
}
Font& Control::Font() {
  Touch();
  return font_;
}
const std::string& Control::Tag() const {
  Touch();
  return tag_;
}
void Control::SetTag(std::string value) {
  Touch();
  tag_ = std::move(value);
}
bool Control::CausesValidation() const {
  Touch();
  return causes_validation_;
}
void Control::SetCausesValidation(bool value) {
  Touch();
  causes_validation_ = value;
}

int32_t Control::BackColor() const {
  Touch();
  return back_color_;
}
void Control::SetBackColor(int32_t value) {
  Touch();
  back_color_ = value;
}
int32_t Control::ForeColor() const {
  Touch();
  return fore_color_;
}
void Control::SetForeColor(int32_t value) {
  Touch();
  fore_color_ = value;
}

void Control::Refresh() {
  Touch();
  Painted();
}

void Control::Painted() {
  if (redraw_) ++paints_;
}

void Control::Drag(int16_t action) {
  Touch();
  // Any action but vbBeginDrag ends the drag, and only when this control is its source, so one
  // control cannot end the drag of another.
  if (action == vbBeginDrag)
    DragSource() = weak_from_this();
  else if (DragSource().lock().get() == this)
    DragSource().reset();
}
const win::Picture& Control::DragIcon() const {
  Touch();
  return drag_icon_;
}
void Control::SetDragIcon(win::Picture value) {
  Touch();
  drag_icon_ = std::move(value);
}

bool Control::Reachable() const {
  // An unloaded form ends the test here, so asking does not load it.
  if (form_ == nullptr || !form_->Loaded()) return false;
  for (const Control* c = this; c != nullptr; c = c->container_) {
    if (!c->visible_ || !c->enabled_) return false;
    if (c->container_ != nullptr && !c->container_->PageShown(c->page_)) return false;
  }
  return true;
}

bool Control::Focusable() const {
  // The order matters: Reachable() is false for a null form_, which keeps the last call from going
  // through it.
  return TakesFocus() && Reachable() && form_->WindowVisible();
}

void Control::SetFocus() {
  Touch();
  if (!Focusable()) vb::Raise(vb::errInvalidCall, name_);
  form_->MoveFocus(this);
}

bool Control::ValidateLeaving(const Control* next) {
  // The CausesValidation of the control about to take the focus decides, not that of this one.
  // With no handler, cancel stays false and the focus may leave.
  if (next == nullptr || next == this || !next->causes_validation_ || !Live()) return true;
  bool cancel = false;
  Validate.Raise(cancel);
  return !cancel;
}

void Control::FocusEntered() {
  if (form_ == nullptr) return;
  // Recorded even when Live() is false and GotFocus is held back.
  form_->active_control_ = this;
  if (Live()) GotFocus.Raise();
}

void Control::FocusLeft() {
  if (Live()) LostFocus.Raise();
}

void Control::KeyInput(const KeyStroke& key) {
  if (form_ != nullptr) form_->HandleKey(this, key);
}

int32_t Control::WindowProc(const Message& message) {
  // A zero wParam stops Painted() from counting; switching redrawing on again does not make up for
  // the paints left out.
  if (message.msg == WM_SETREDRAW) {
    redraw_ = message.wParam != 0;
    return 0;
  }
  if (message.msg == WM_CLOSE) return 0;  // a child control does not close on its own
  return Window::WindowProc(message);
}

void Control::UserSet(const std::string& value) {
  Refuse(vb::errInvalidCall, "A person cannot set a value in " + type_name_ + " " + name_);
}

void Control::UserClick() {
  MouseDown.Raise(1, 0, 0, 0);
  MouseUp.Raise(1, 0, 0, 0);
  Click.Raise();
}

std::pair<float, float> Control::EntryPoint(const std::string& entry) const {
  if (!entry.empty())
    Refuse(vb::errInvalidCall,
           "The " + type_name_ + " " + name_ + " has no entry \"" + entry + "\" to point at");
  // Whole-number halves: a control of the default 1215 by 375 is pointed at in 607, 187.
  return {static_cast<float>(width_ / 2), static_cast<float>(height_ / 2)};
}

void Control::UserDblClick(const std::string& entry) {
  // Called for its check alone: an unknown entry is refused before DblClick, and the point is
  // dropped.
  EntryPoint(entry);
  if (Live()) DblClick.Raise();
}

void Control::UserRightClick(const std::string& entry) {
  auto [x, y] = EntryPoint(entry);
  MouseDown.Raise(vbRightButton, 0, x, y);
  MouseUp.Raise(vbRightButton, 0, x, y);
}

namespace {
// The control's top-left corner in its form's inside, through its containers.
std::pair<float, float> Origin(const Control& c) {
  float x = 0, y = 0;
  // Each step adds a position relative to the next container outwards; the walk ends after a
  // control that sits on the form itself, whose container is null.
  for (const Control* p = &c; p != nullptr; p = p->Container()) {
    x += static_cast<float>(p->Left());
    y += static_cast<float>(p->Top());
  }
  return {x, y};
}
}  // namespace

void Control::UserDrag(const std::string& entry, int32_t dx, int32_t dy) {
  // A handler below may take this control off its form; the extra owner keeps the object alive
  // until the method returns.
  auto keep = shared_from_this();
  auto [x, y] = EntryPoint(entry);
  float toX = x + static_cast<float>(dx), toY = y + static_cast<float>(dy);
  // Drops what an earlier drag left, so that the test below sees only a Drag called during this
  // press or move.
  DragSource().reset();
  MouseDown.Raise(vbLeftButton, 0, x, y);
  Pressed(entry);
  if (Live()) MouseMove.Raise(vbLeftButton, 0, toX, toY);
  // Read after MouseMove, since a handler of either event may call Drag. Once it is a drag,
  // MouseUp is not raised.
  bool dragging = DragSource().lock().get() == this;
  DragSource().reset();
  if (!dragging) {
    if (Live()) MouseUp.Raise(vbLeftButton, 0, toX, toY);
    return;
  }
  // Dropped: the topmost control under the point takes it.
  if (form_ == nullptr || !Live()) return;
  auto [originX, originY] = Origin(*this);
  // On a form in twips, a 1215 by 375 control at 100, 100 dragged by 1000, 0 is let go at 100 +
  // 607 + 1000 = 1707, 287. A target of the same size at 1500, 100 holds that point and gets
  // DragDrop with 207, 187.
  float atX = originX + toX, atY = originY + toY;
  std::vector<Control*> controls;
  for (const auto& c : form_->controls_) controls.push_back(c.get());
  // Later controls count as lying on top, hence the backward walk. The source is not left out, so
  // a short drag can drop it on itself.
  for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
    Control& target = **it;
    if (!target.OnSurface() || !target.Reachable()) continue;
    auto [left, top] = Origin(target);
    // The left and top edges belong to the control, the right and bottom ones do not, so
    // neighbours that touch cannot both hold the point.
    if (atX < left || atY < top || atX >= left + static_cast<float>(target.width_) ||
        atY >= top + static_cast<float>(target.height_))
      continue;
    target.DragDrop.Raise(*this, atX - left, atY - top);
    return;
  }
}

void Control::Reset() {
  enabled_ = true;
  visible_ = true;
  left_ = top_ = 0;
  width_ = 1215;
  height_ = 375;
  // A virtual call: a kind that does not take the focus starts with TabStop off.
  tab_stop_ = TakesFocus();
  causes_validation_ = true;
  redraw_ = true;
  tool_tip_.clear();
  tag_.clear();
  font_ = ui::Font{};
  back_color_ = vbWindowBackground;
  fore_color_ = vbWindowText;
  drag_icon_ = win::Picture{};
}

// Leaves out visible_, index_ and redraw_: ControlArray::Load sets the first two itself, and Reset
// has switched redrawing on. Reset has to run before this, or it would wipe the copied values.
void Control::CopyTo(Control& element) const {
  element.enabled_ = enabled_;
  element.left_ = left_;
  element.top_ = top_;
  element.width_ = width_;
  element.height_ = height_;
  element.tab_stop_ = tab_stop_;
  element.causes_validation_ = causes_validation_;
  element.tool_tip_ = tool_tip_;
  element.tag_ = tag_;
  element.font_ = font_;
  element.back_color_ = back_color_;
  element.fore_color_ = fore_color_;
  element.drag_icon_ = drag_icon_;
  element.container_ = container_;
  element.page_ = page_;
}

const std::string& CaptionedControl::Caption() const {
  Touch();
  return caption_;
}
void CaptionedControl::SetCaption(std::string value) {
  Touch();
  caption_ = std::move(value);
}
void CaptionedControl::Reset() {
  Control::Reset();
  // Comes after the base's Reset; the name serves as caption until another is set.
  caption_ = name_;
}
void CaptionedControl::CopyTo(Control& element) const {
  Control::CopyTo(element);
  // The cast is unchecked, so the element must be a captioned control too; in ControlArray::Load
  // both are of the same T.
  static_cast<CaptionedControl&>(element).caption_ = caption_;
}

}  // namespace ui
