#pragma once
// The buttons a dialog closes with, as its design sets them up.
namespace ui {
class CommandButton;
}  // namespace ui

namespace basGlobal {

// "OK" takes Enter (the default button), "Cancel" takes Esc (the cancel button), "Help" opens the
// dialog's topic once clsHtmlHelpForForm binds it at loading.
void DialogButtonsDesign(ui::CommandButton& ok, ui::CommandButton& cancel, ui::CommandButton& help);

}  // namespace basGlobal
