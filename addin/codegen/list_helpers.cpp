#include "addin/codegen/list_helpers.h"

#include "platform/ui/listbox.h"
#include "platform/ui/window.h"

namespace basGlobal {

int32_t ListFindExact(ui::ListControl& list, std::string_view text) {
  bool combo = dynamic_cast<ui::ComboBox*>(&list) != nullptr;
  return ui::SendMessageA(list.hWnd(), combo ? ui::CB_FINDSTRINGEXACT : ui::LB_FINDSTRINGEXACT, -1, text);
}

}  // namespace basGlobal
