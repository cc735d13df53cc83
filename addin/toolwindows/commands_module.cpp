/*
 * Looks basCommands up afresh on each call and invokes the member by its text name, moving the
 * arguments on; FormOpen packs its seven arguments in declaration order and drops the result.
 */
#include "addin/toolwindows/commands_module.h"

#include "addin/services/late_bound.h"
#include "platform/ui/form.h"

namespace basCommandsByName {

vb::Variant Call(std::string_view member, ui::Args args) {
  return ui::CallByName(LateBound::ModuleNamed("basCommands").get(), member, std::move(args));
}

void FormOpen(const std::shared_ptr<ui::Form>& form, bool codeWindowRequired, bool callInit,
              const vb::Variant& initArg1, bool sync, const vb::Variant& initArg2, int16_t showMode) {
  Call("FormOpen", {form, codeWindowRequired, callInit, initArg1, sync, initArg2, showMode});
}

}  // namespace basCommandsByName
