#pragma once
// VB's Screen object: the mouse pointer, the active form and control, the screen's metrics.
#include <cstdint>

namespace ui {

class Form;
class Control;

enum MousePointers : int16_t { vbDefault = 0, vbArrow = 1, vbHourglass = 11 };

class Screen {
 public:
  static int16_t MousePointer();
  static void SetMousePointer(int16_t value);  // 0 to 15 or 99, else 380
  // The active form, nullptr while another window (the IDE's) is active.
  static Form* ActiveForm();
  static Control* ActiveControl();
  static int32_t TwipsPerPixelX() { return 15; }
  static int32_t TwipsPerPixelY() { return 15; }
  static void Reset();
};

}  // namespace ui
