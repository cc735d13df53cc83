#include "platform/ui/action.h"

#include <charconv>
#include <string_view>

#include "platform/ui/eventloop.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"
#include "platform/ui/nearest.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace ui {

std::string DialogAction::Describe() const {
  switch (kind) {
    case Set: return "set " + control + " \"" + value + "\"";
    case Click: return "click " + control;
    case DblClick: return "double-click " + control + (value.empty() ? "" : " \"" + value + "\"");
    case Keys: return "keys \"" + value + "\"";
    case Close: return "close";
    case Wait: return "wait " + std::to_string(ms);
    case ClickOutside: return "click outside";
    case RightClick: return "right-click " + control + (value.empty() ? "" : " \"" + value + "\"");
    case Drag:
      return "drag " + control + " " + std::to_string(dx) + " " + std::to_string(dy) +
             (value.empty() ? "" : " \"" + value + "\"");
  }
  return {};
}

namespace {

constexpr const char* kRefused = "ui.User";

Control& Target(Form& form, const std::string& spec) {
  std::string_view name = spec;
  int16_t index = -1;
  bool named = true;
  if (auto open = spec.find('('); open != std::string::npos && spec.back() == ')') {
    // An element of a control array: its index is a whole number from 0, nothing else.
    name = name.substr(0, open);
    const char* const first = spec.data() + open + 1;
    const char* const last = spec.data() + spec.size() - 1;
    const auto [end, error] = std::from_chars(first, last, index);
    named = error == std::errc() && end == last && index >= 0;
  }
  Control* c = named ? form.Controls().Find(name, index) : nullptr;
  if (c == nullptr) {
    std::vector<std::string> names;
    for (const auto& control : form.Controls())
      if (control->Reachable())
        names.push_back(control->Name() +
                        (control->Index() >= 0 ? "(" + std::to_string(control->Index()) + ")" : ""));
    std::string nearest;
    for (const auto& near :
         Nearest(std::move(names), spec, 5, [](const std::string& n) { return vb::LCase(n); }))
      nearest += (nearest.empty() ? "" : ", ") + near;
    Refuse(730, "The dialog " + form.Name() + " has no control " + spec +
                    (nearest.empty() ? "" : " (the nearest names there: " + nearest + ")"));
  }
  if (!c->Reachable())
    Refuse(vb::errInvalidCall, "The control " + spec + " of " + form.Name() + " is hidden or disabled");
  return *c;
}

// Whether the window is the form or lies inside it (a form may sit inside a tool window).
bool Within(Window* window, const Form& form) {
  for (Window* w = window; w != nullptr; w = w->ParentWindow())
    if (w == &form) return true;
  return false;
}

void Focus(Form& form, Control& c) {
  if (c.Focusable() && Desktop::Focused() != &c) form.MoveFocus(&c);
}

}  // namespace

void Refuse(int32_t number, const std::string& why) {
  vb::Raise(number, kRefused, why);
}

bool IsRefusal(const vb::Error& error) {
  return error.Source() == kRefused;
}

void Perform(Form& form, const DialogAction& action) {
  auto keep = form.weak_from_this().lock();
  switch (action.kind) {
    case DialogAction::Set: {
      Control& c = Target(form, action.control);
      Focus(form, c);
      if (Desktop::Focused() != &c && c.Focusable()) return;  // Validate kept the focus elsewhere
      c.UserSet(action.value);
      return;
    }
    case DialogAction::Click: {
      Control& c = Target(form, action.control);
      Focus(form, c);
      if (Desktop::Focused() != &c && c.Focusable()) return;
      c.UserClick();
      return;
    }
    case DialogAction::DblClick: {
      Control& c = Target(form, action.control);
      Focus(form, c);
      c.UserDblClick(action.value);
      return;
    }
    case DialogAction::RightClick: {
      Control& c = Target(form, action.control);
      Focus(form, c);
      c.UserRightClick(action.value);
      return;
    }
    case DialogAction::Drag: {
      Control& c = Target(form, action.control);
      Focus(form, c);
      c.UserDrag(action.value, action.dx, action.dy);
      return;
    }
    case DialogAction::Keys: {
      if (!form.WindowVisible()) Refuse(vb::errInvalidCall, "The dialog " + form.Name() + " is not shown");
      std::vector<KeyStroke> keys;
      try {
        keys = ParseKeys(action.value);
      } catch (const vb::Error& e) {
        Refuse(e.Number(), e.Description());
      }
      if (!Within(Desktop::Focused(), form)) Desktop::Focus(form.FocusTarget());
      TypeKeys(keys, true);
      return;
    }
    case DialogAction::Close: form.UnloadForm(vbFormControlMenu); return;
    case DialogAction::Wait: EventLoop::Advance(action.ms); return;
    case DialogAction::ClickOutside: {
      // Only a window holding the mouse capture hears a click outside it.
      auto* c = dynamic_cast<Control*>(Desktop::Find(GetCapture()));
      if (c == nullptr) return;
      c->MouseDown.Raise(1, 0, -15, -15);
      c->MouseUp.Raise(1, 0, -15, -15);
      return;
    }
  }
}

}  // namespace ui
