#pragma once
// Label and Frame: captions that take no focus; a frame holds other controls.
#include "platform/ui/control.h"

namespace ui {

class Label : public CaptionedControl {
 public:
  Label(Form& form, std::string name) : CaptionedControl(form, std::move(name), "Label", "ThunderRT6Label") {}
  bool TakesFocus() const override { return false; }
  std::string ValueText() const override { return caption_; }
};

class Frame : public CaptionedControl {
 public:
  Frame(Form& form, std::string name) : CaptionedControl(form, std::move(name), "Frame", "ThunderRT6Frame") {}
  bool TakesFocus() const override { return false; }
};

}  // namespace ui
