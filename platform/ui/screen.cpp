#include "platform/ui/screen.h"

#include "platform/ui/form.h"
#include "platform/vb/error.h"

namespace ui {

namespace {
int16_t& Pointer() {
  static int16_t pointer = vbDefault;
  return pointer;
}
}  // namespace

int16_t Screen::MousePointer() {
  return Pointer();
}

void Screen::SetMousePointer(int16_t value) {
  if ((value < 0 || value > 15) && value != 99) vb::Raise(vb::errInvalidPropertyValue, "Screen");
  Pointer() = value;
}

Form* Screen::ActiveForm() {
  return dynamic_cast<Form*>(Desktop::Active());
}

Control* Screen::ActiveControl() {
  Form* form = ActiveForm();
  return form != nullptr ? form->ActiveControl() : nullptr;
}

void Screen::Reset() {
  Pointer() = vbDefault;
}

}  // namespace ui
