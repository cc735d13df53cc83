#pragma once
// Printable views for a person at a terminal and for test failures: an open form with each control and
// its value, and the questions the User is asked.
#include <string>
#include <string_view>

#include "platform/ui/user.h"

namespace ui {

class Form;

// The form's caption and name, then one line per control in form order:
//   * TextBox txtName = "DoIt"          (* marks the focus; hidden or disabled ones are marked so)
std::string Describe(const Form& form);
std::string Describe(const MessageBoxQuestion& question);
std::string Describe(const InputBoxQuestion& question);
std::string Describe(const FileDialogQuestion& question);
std::string Describe(const MenuQuestion& question);

// Text of the emulated machine inside a view, kept from passing for lines of the view: its line breaks
// (CR LF, the only ones VB code writes) stay, while a CR or an LF alone came from a name (a file's, a
// table's) and is shown as \x0D or \x0A, as quillo shows any other control character.
std::string ShownText(std::string_view text);
// One entry of a list on one line: every CR and LF in it shown so.
std::string OnOneLine(std::string_view text);

}  // namespace ui
