#pragma once
// Keystrokes: VB's key codes and shift masks, and SendKeys, which types into the focused window.
#include <cstdint>
#include <string_view>
#include <vector>

namespace ui {

enum KeyCode : int16_t {
  vbKeyBack = 8,
  vbKeyTab = 9,
  vbKeyReturn = 13,
  vbKeyShift = 16,
  vbKeyControl = 17,
  vbKeyMenu = 18,
  vbKeyEscape = 27,
  vbKeySpace = 32,
  vbKeyPageUp = 33,
  vbKeyPageDown = 34,
  vbKeyEnd = 35,
  vbKeyHome = 36,
  vbKeyLeft = 37,
  vbKeyUp = 38,
  vbKeyRight = 39,
  vbKeyDown = 40,
  vbKeyInsert = 45,
  vbKeyDelete = 46,
  vbKeyA = 65,
  vbKeyC = 67,
  vbKeyV = 86,
  vbKeyX = 88,
  vbKeyF1 = 112,
  vbKeyF4 = 115,
};

enum ShiftMask : int16_t { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };

// One key as a window receives it: its key code, the shift state, and the character it types
// (0 for keys that type none, such as the arrows or F1).
struct KeyStroke {
  int16_t KeyCode = 0;
  int16_t Shift = 0;
  int16_t Char = 0;
};

// The keys of a SendKeys text: "+" Shift, "^" Ctrl, "%" Alt for the next key or "(group)", "~" Enter,
// "{NAME}" or "{NAME count}" for named keys and for the special characters. Bad syntax raises 5.
std::vector<KeyStroke> ParseKeys(std::string_view keys);

// Types the keys into the window that has the focus, each handled completely before the next
// (so Wait is always met). Without a focused window the keys are lost, as on Windows.
void SendKeys(std::string_view keys, bool wait = false);
// The same for keys parsed already. The person's own keys (`byThePerson`) stop at the person's
// interrupt, between two keys, with error 18: those typed before it stay typed.
void TypeKeys(const std::vector<KeyStroke>& keys, bool byThePerson = false);

}  // namespace ui
