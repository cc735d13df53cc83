#pragma once
// The two pop-ups that open just below the caret of a text box while a line of code is typed: a
// one-line input (the form the caller gives) and the shared pick list "frmList". Both are shown
// modally; when the call returns the pop-up has closed and its public members hold the choice.
namespace ui {
class Control;
class Form;
}  // namespace ui

namespace basGlobal {

// The host form is left in pixels (ScaleMode 3). A failure is reported and the pop-up not shown.
// text_box is a text box or a rich-text box (a control with an edit field).
void ShowPopUpForm(ui::Form& popup, ui::Form& host, ui::Control& text_box);
// The list the caller has filled in frmList opens one font size plus 8 pixels below the caret's top.
void ShowListForm(ui::Form& host, ui::Control& text_box);

}  // namespace basGlobal
