/*
 * Makes, finds, places and removes command bars and the ordered controls on them. A bar owns its
 * CommandBarControls, which owns the controls, while the links back to the bar, the bars and a
 * sub-menu's popup control are weak, so these links form no ownership cycle. Create builds a bar;
 * Attach then ties a control, and a popup's sub-menu, to its place. Positions count from 1, with 0
 * standing for the end on input and for not found on output. The checks that refuse a call come
 * before the object is changed.
 */
#include "platform/ide/command_bar.h"

#include <algorithm>

#include "platform/ide/command_bars.h"
#include "platform/ide/item_lookup.h"
#include "platform/vb/error.h"
#include "platform/vb/faults.h"
#include "platform/vb/text.h"

namespace ide {

bool ControlQuery::Matches(const CommandBarControl& control) const {
  if (type && control.Type() != *type) return false;
  if (id && control.Id() != *id) return false;
  if (tag && control.Tag() != *tag) return false;
  return !visibleOnly || control.Visible();
}

std::shared_ptr<CommandBarControl> CommandBarControls::Item(int32_t index) const {
  return ItemAt(items_, index);
}

std::shared_ptr<CommandBarControl> CommandBarControls::Item(std::string_view caption) const {
  // Compares what Caption() returns, not caption_, so a control whose caption comes from
  // captionSource_ is found by its current text.
  if (auto found = FindNamed(items_, caption, &CommandBarControl::Caption, CaptionEquals)) return found;
  vb::Raise(vb::errInvalidCall, "CommandBarControls",
            std::string("No control with the caption \"") + std::string(caption) + "\"");
}

std::shared_ptr<CommandBarControl> CommandBarControls::Add(int32_t type, int32_t id, std::string parameter,
                                                           int32_t before, bool temporary) {
  auto parent = parent_.lock();
  vb::FaultPoint("ide.CommandBarControls.Add", parent ? parent->Name() : std::string());
  if (!parent || parent->Deleted()) vb::Raise(vb::errInvalidCall, "CommandBarControls");
  // Count() + 1 means the end, as 0 does: with three controls, before 4 becomes begin() + 3 in
  // Attach, which is end().
  if (before < 0 || before > Count() + 1) vb::Raise(vb::errInvalidCall, "CommandBarControls");
  std::shared_ptr<CommandBarControl> control;
  if (id != 1 && id != 0) {
    // A built-in id: a copy of that IDE control, which runs the same command.
    auto bars = parent->Bars();
    auto original = bars ? bars->FindControl(ControlQuery{.id = id}) : nullptr;
    if (!original || !original->BuiltIn()) vb::Raise(vb::errInvalidCall, "CommandBarControls");
    // The copy takes its type from the original, so the type argument has no effect here. Being
    // marked built in, it passes the builtIn_ test in Execute and can run the copied action_.
    control = std::make_shared<CommandBarControl>(original->Type(), id, true, temporary);
    control->caption_ = original->caption_;
    control->captionSource_ = original->captionSource_;
    control->faceId_ = original->faceId_;
    control->face_ = original->face_;
    control->style_ = original->style_;
    control->action_ = original->action_;
  } else {
    switch (type) {
      case msoControlButton:
      case msoControlEdit:
      case msoControlDropdown:
      case msoControlComboBox:
      case msoControlPopup: break;
      default: vb::Raise(vb::errInvalidCall, "CommandBarControls");
    }
    control = std::make_shared<CommandBarControl>(static_cast<MsoControlType>(type), 1, false, temporary);
  }
  control->parameter_ = std::move(parameter);
  Attach(control, before);
  return control;
}

// Completes a popup as well: its constructor made the sub-menu without owner, bars or name. The
// value of before is not checked here, so callers must keep it within 0 to Count() + 1.
void CommandBarControls::Attach(std::shared_ptr<CommandBarControl> control, int32_t before) {
  auto parent = parent_.lock();
  control->parent_ = parent;
  if (control->popup_) {
    control->popup_->owner_ = control;
    control->popup_->bars_ = parent ? parent->bars_ : std::weak_ptr<CommandBars>();
    control->popup_->name_ = control->caption_;
  }
  auto at = before == 0 ? items_.end() : items_.begin() + (before - 1);
  items_.insert(at, std::move(control));
}

// Matches by address and leaves the control's own parent_ alone; CommandBarControl::Delete calls
// Detach afterwards to clear it.
void CommandBarControls::Remove(const CommandBarControl& control) {
  std::erase_if(items_, [&](const std::shared_ptr<CommandBarControl>& c) { return c.get() == &control; });
}

int32_t CommandBarControls::IndexOf(const CommandBarControl& control) const {
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i].get() == &control) return static_cast<int32_t>(i) + 1;
  return 0;
}

std::shared_ptr<CommandBar> CommandBar::Create(std::weak_ptr<CommandBars> bars, std::string name,
                                               MsoBarPosition position, MsoBarType type, bool builtIn,
                                               bool temporary) {
  auto bar = std::shared_ptr<CommandBar>(new CommandBar());
  bar->bars_ = std::move(bars);
  bar->name_ = std::move(name);
  bar->position_ = position;
  bar->type_ = type;
  bar->builtIn_ = builtIn;
  bar->temporary_ = temporary;
  // The bar must already be held by a shared_ptr at this point, because its controls keep a weak
  // link to it as their parent.
  bar->controls_ = std::make_shared<CommandBarControls>(bar);
  return bar;
}

void CommandBar::SetName(std::string name) {
  if (auto bars = bars_.lock()) {
    auto other = bars->Find(name);
    // Finding this same bar is no clash, so a bar may be given the name it already has.
    if (other && other.get() != this) vb::Raise(vb::errInvalidCall, "CommandBar");
  }
  name_ = std::move(name);
}

int32_t CommandBar::Index() const {
  auto bars = bars_.lock();
  if (!bars) return 0;
  int32_t i = 0;
  for (const auto& b : *bars) {
    ++i;
    if (b.get() == this) return i;
  }
  return 0;
}

void CommandBar::SetPosition(int32_t position) {
  vb::FaultPoint("ide.CommandBar.Position", name_);
  bool fits = type_ == msoBarTypeNormal ? position >= msoBarLeft && position <= msoBarFloating
                                        : position == position_;
  if (!fits)
    vb::Raise(
        vb::errInvalidCall, "CommandBar",
        std::string("The bar ") + name_ + std::string(" cannot take position ") + std::to_string(position));
  position_ = static_cast<MsoBarPosition>(position);
}

void CommandBar::SetVisible(bool visible) {
  // A popup shows only through ShowPopup.
  if (type_ == msoBarTypePopup && visible) vb::Raise(vb::errInvalidCall, "CommandBar");
  visible_ = visible;
}

// Searches depth first: a popup is tested itself, then its sub-menu, then the next control on the
// bar. With visibleOnly, a hidden popup shuts off its whole sub-menu, even controls whose own
// visible_ is true.
std::shared_ptr<CommandBarControl> CommandBar::FindControl(const ControlQuery& query, bool recursive) const {
  for (const auto& c : *controls_) {
    if (query.Matches(*c)) return c;
    if (recursive && c->Type() == msoControlPopup && (!query.visibleOnly || c->Visible()))
      if (auto found = c->CommandBar()->FindControl(query, true)) return found;
  }
  return nullptr;
}

void CommandBar::ShowPopup(int32_t, int32_t) {
  if (position_ != msoBarPopup) vb::Raise(vb::errInvalidCall, "CommandBar");
  if (auto bars = bars_.lock()) bars->SetShownPopup(shared_from_this());
}

void CommandBar::Delete() {
  vb::FaultPoint("ide.CommandBar.Delete", name_);
  // A live owner_ marks the sub-menu of a popup control, which is detached along with that control
  // and cannot be deleted by itself.
  if (builtIn_ || deleted_ || !owner_.expired()) vb::Raise(vb::errInvalidCall, "CommandBar");
  // Keeps the bar alive until Detach has run, in case Remove drops the last other reference.
  auto keep = shared_from_this();
  if (auto bars = bars_.lock()) bars->Remove(*this);
  Detach();
}

void CommandBar::Detach() {
  deleted_ = true;
  visible_ = false;
  // A control's Detach leaves items_ as it is; its Delete would erase from the vector this loop is
  // walking.
  for (const auto& c : *controls_) c->Detach();
}

}  // namespace ide
