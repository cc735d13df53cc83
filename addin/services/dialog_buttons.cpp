#include "addin/services/dialog_buttons.h"

#include "platform/ui/button.h"

namespace basGlobal {

void DialogButtonsDesign(ui::CommandButton& ok, ui::CommandButton& cancel, ui::CommandButton& help) {
  ok.SetCaption("OK");
  ok.SetDefault(true);
  cancel.SetCaption("Cancel");
  cancel.SetCancel(true);
  help.SetCaption("Help");
}

}  // namespace basGlobal
