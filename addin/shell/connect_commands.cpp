// Connect's command handlers and the filling of the error-handling drop-down.
#include "addin/codegen/error_handlers.h"
#include "addin/shell/Connect.h"
#include "addin/shell/modIniVarsQuillo.h"
#include "addin/shell/object_ref.h"
#include "platform/vb/text.h"

void Connect::ErrorHandlerList(const std::shared_ptr<ide::CommandBarControl>& cbo) {
  vb::Handler h("Connect.ErrorHandlerList");
  h.Trap([&] {
    std::string chosen = vb::CStr(SettingValues[29]);
    int32_t selected = 0;
    auto& list = ObjRef(cbo);
    auto names = basGlobal::ErrorHandlersList();
    for (const std::string& name : ObjRef(names)) {
      // The count is read before the name is added, so positions start at 1: with two entries
      // present, a match on the third name gives 2 + 1 = 3. Without a match selected stays 0; of
      // several matches the last wins.
      if (vb::TextEquals(name, chosen)) selected = list.ListCount() + 1;
      list.AddItem(name, list.ListCount() + 1);
    }
    list.SetListIndex(selected);
  });
}
