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

// How quillo shows a control character (below 0x20, and DEL) of the emulated machine's text where a
// person reads it: as \xHH (\x09 for a tab), so that no file or name sends a sequence to the terminal
// or passes for a line of quillo's own.
bool IsControl(char c);
std::string ShownControl(char c);
// Text of the emulated machine inside a view: its line breaks (CR LF, the only ones VB code writes) and
// tabs stay, as its layout; a CR or an LF alone came from a name (a file's, a table's) and is shown as
// \x0D or \x0A, as is any other control character.
std::string ShownText(std::string_view text);
// One entry of a list, a path or a name on one line: every control character in it shown so, a tab
// and a line break too.
std::string OnOneLine(std::string_view text);

}  // namespace ui
