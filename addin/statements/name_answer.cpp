/*
 * Turns the answer of a name check into a focus change, an unload or a go-ahead.
 */
#include "addin/statements/name_answer.h"

#include "addin/codegen/name_checks.h"
#include "platform/ui/form.h"
#include "platform/ui/user.h"
#include "platform/vb/error.h"

bool NameRefused(int32_t answer, ui::Form& dialog, ui::Control& nameBox) {
  if (answer == basGlobal::errNameMissing || answer == ui::vbNo) {
    // A focus that cannot be set is swallowed; the name still counts as refused.
    vb::TryCall([&] { nameBox.SetFocus(); });
    return true;
  }
  if (answer == ui::vbCancel) {
    ui::Unload(dialog);
    return true;
  }
  return false;
}
