#pragma once
// How the menu commands and the tool windows open dialogs and act on whole components: the builders
// through FormOpen, the Control Builder on the selected designer, importing and exporting component
// files, and line numbers of the selected lines. WebPageOpen is in shell_open.h.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/vb/variant.h"

namespace ui {
class Form;
}

namespace basCommands {

// Opens a form: nothing unless a code window is active when one is required; the model synchronised
// when asked; the form's init called late-bound (an empty text argument counts as not given, the
// second never without the first); shown with showMode (-1: ModalFlag); then every "<cursor>" left in
// the active module removed. Error 364 (the form unloaded itself) ends it quietly; others are reported.
void FormOpen(const std::shared_ptr<ui::Form>& form, bool codeWindowRequired, bool callInit,
              const vb::Variant& initArg1, bool sync, const vb::Variant& initArg2, int16_t showMode);

// A new Control Builder, set to the designer selected in the Project window when there is one.
void ControlsAddFormOpen();

// A component file chosen in the Open dialog added to the active project; True when one was added.
bool ImportFile();

// The selected component saved under the name chosen in the Save dialog; True when it was saved.
bool ExportFile();

// Makes FormOpen, ImportFile and ExportFile reachable by the module's name, for the tool windows.
void Register();

// Mode 0 numbers the selected lines of the active code pane, 1 takes the numbers away.
void LineNumbers(int32_t mode);

}  // namespace basCommands
