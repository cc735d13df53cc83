#pragma once
// What a statement dialog does with the answer of a name check.
#include <cstdint>

namespace ui {
class Control;
class Form;
}  // namespace ui

// True when the dialog goes no further: a missing name or No gives the name box the focus again (the
// dialog stays), Cancel closes the dialog. Any other answer lets the name be used.
bool NameRefused(int32_t answer, ui::Form& dialog, ui::Control& nameBox);
