#pragma once
// Binds a dialog's F1 key and Help button to the help file at the dialog's help context id, and closes
// the dialog's help windows when the dialog closes. A dialog creates one in its loading and keeps it.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/event.h"

namespace ui {
class Form;
class CommandButton;
}  // namespace ui

class clsHtmlHelpForForm {
 public:
  clsHtmlHelpForForm() = default;
  ~clsHtmlHelpForForm();
  clsHtmlHelpForForm(const clsHtmlHelpForForm&) = delete;
  clsHtmlHelpForForm& operator=(const clsHtmlHelpForForm&) = delete;

  // An empty path means the add-in's help file.
  void init(ui::Form& rfrm, ui::CommandButton& rcmdHelp, std::string_view vstrHelpFullPath = {});
  // Once only: closes the dialog's help windows and lets go of the dialog and its button.
  void Terminate();
  // -1: the dialog's own help context id.
  void OpenHelpEx(int32_t vlngHelpContextId = -1);

  // Raised before F1 or the Help button opens the help: (window, help path, context id, suppress).
  // A listener may change the id, or open help itself and set suppress.
  ui::Event<int32_t, const std::string&, int32_t&, bool&> CustomOpenHelp;

 private:
  void OpenHelp();

  // The binding lives with its dialog, which owns it: these do not own.
  ui::Form* form_ = nullptr;
  ui::CommandButton* help_button_ = nullptr;
  ui::Connection key_down_, query_unload_, help_click_;
  int32_t hwnd_ = 0;
  std::string help_path_;
  bool terminated_ = false;
};
