#pragma once
// What a person does in an open dialog, and carrying it out with the events VB raises.
#include <cstdint>
#include <string>

#include "platform/vb/error.h"

namespace ui {

class Form;

struct DialogAction {
  enum Kind { Set, Click, DblClick, Keys, Close, Wait, ClickOutside, RightClick, Drag };
  Kind kind = Click;
  std::string control;     // "name" or "name(index)"
  std::string value;       // Set: the value; DblClick, RightClick, Drag: the entry; Keys: SendKeys text
  int64_t ms = 0;          // Wait
  int32_t dx = 0, dy = 0;  // Drag: how far the mouse moves, in twips

  // How a transcript or an error names it: `click cmdOK`, `set txtName "x"`.
  std::string Describe() const;
};

// Acts on the form as a person would: a control is given the focus first (when it can take it), and
// acting on a control the person cannot reach (hidden, disabled, on another tab) is refused.
void Perform(Form& form, const DialogAction& action);

// What no person could do (a control the dialog lacks or hides, a value a control cannot take, keys
// that are not SendKeys text) is refused with this one error source, before the events it would fire,
// so that the one who asked can tell their own mistake from an error of the form's code.
[[noreturn]] void Refuse(int32_t number, const std::string& why);
bool IsRefusal(const vb::Error& error);

}  // namespace ui
