#include "addin/codegen/list_helpers.h"

#include "addin/model/active_project.h"
#include "addin/services/globals.h"
#include "addin/services/object_ref.h"
#include "platform/ide/code_module.h"
#include "platform/ide/code_pane.h"
#include "platform/ide/component.h"
#include "platform/ide/components.h"
#include "platform/ide/project.h"
#include "platform/ide/vbe.h"
#include "platform/ui/form.h"
#include "platform/ui/listbox.h"
#include "platform/ui/window.h"
#include "platform/vb/like.h"

namespace basGlobal {

namespace {

bool IsCombo(const ui::ListControl& list) {
  return dynamic_cast<const ui::ComboBox*>(&list) != nullptr;
}

// The name of the component whose code pane is active; "" when none is.
std::string ActivePaneComponent() {
  if (!VBInstance) return {};
  auto pane = VBInstance->ActiveCodePane();
  if (!pane) return {};
  return ObjRef(ObjRef(pane->CodeModule())->Parent())->Name();
}

}  // namespace

bool IsSpecial(std::string_view chosen, std::string_view entry) {
  return vb::Like(chosen, std::string(entry) + "*");
}

int32_t ListFindExact(ui::ListControl& list, std::string_view text) {
  return ui::SendMessageA(list.hWnd(), IsCombo(list) ? ui::CB_FINDSTRINGEXACT : ui::LB_FINDSTRINGEXACT, -1,
                          text);
}

bool ListItemAddNew(ui::ListControl& list, const std::string& text, int32_t item_data, int32_t mode) {
  if (mode < liTop || mode > liAtCount || ListFindExact(list, text) != -1) return false;
  if (mode == liTop)
    list.AddItem(text, 0);
  else if (mode == liAppend)
    list.AddItem(text);
  else
    list.AddItem(text, list.ListCount());
  if (item_data != 0) list.SetItemData(list.NewIndex(), item_data);
  return true;
}

bool ListItemsAdd(ui::ListControl& list, const std::string& text, int32_t item_data) {
  vb::Handler h("basGlobal.ListItemsAdd");
  h.Trap([&] {
    if (ListFindExact(list, text) != -1) return;
    const bool combo = IsCombo(list);
    // At -1 a sorted list does not sort the entry in: it stays last.
    int32_t at = ui::SendMessageA(list.hWnd(), combo ? ui::CB_INSERTSTRING : ui::LB_INSERTSTRING, -1, text);
    if (item_data != 0)
      ui::SendMessageA(list.hWnd(), combo ? ui::CB_SETITEMDATA : ui::LB_SETITEMDATA, at, item_data);
  });
  return true;
}

void ListItemsRemove(ui::ListControl& list, const std::string& pattern, int32_t item_data) {
  if (!pattern.empty()) {
    const std::string like = "*" + pattern + "*";
    for (int32_t i = list.ListCount() - 1; i >= 0; --i)
      vb::TryCall([&] {
        if (vb::Like(vb::LCase(list.List(i)), like)) list.RemoveItem(i);
      });
  }
  if (item_data >= 0) {
    for (int32_t i = list.ListCount() - 1; i >= 0; --i)
      vb::TryCall([&] {
        if (list.ItemData(i) == item_data) list.RemoveItem(i);
      });
  }
}

bool NotInList(std::string_view text, ui::ListControl& list) {
  return ListFindExact(list, text) == -1;
}

void FormListsClear(ui::Form& form) {
  for (const auto& control : form.Controls())
    if (auto* list = dynamic_cast<ui::ListControl*>(control.get())) list->Clear();
}

void ControlsTabStopSet(ui::Form& form, bool value) {
  const auto& controls = form.Controls();
  for (int32_t i = 0; i < controls.Count(); ++i)
    vb::TryCall([&] {
      auto& control = controls.Item(i);
      // Labels, frames and timers have no TabStop.
      if (control.TakesFocus()) control.SetTabStop(value);
    });
}

void qloModulesList(ui::ListControl* list, int32_t filter, const std::string& module_name,
                    bool with_new_module, bool with_new_class) {
  if (list == nullptr) return;
  vb::Handler h("basGlobal.qloModulesList");
  h.Trap([&] {
    list->Clear();
    if (!module_name.empty()) {
      list->AddItem(module_name);
      list->SetListIndex(0);
      return;
    }
    if (with_new_module) list->AddItem("<New Module>");
    if (with_new_class) list->AddItem("<New Class Module>");
    const std::string active = ActivePaneComponent();
    for (const auto& component : *active_project::Project()->VBComponents()) {
      const bool standard = component->Type() == ide::vbext_ct_StdModule;
      const bool wanted = filter == mfAll ||
                          (filter == mfStandardAndActive && (standard || component->Name() == active)) ||
                          (filter == mfNotStandard && !standard);
      if (wanted) list->AddItem(component->Name());
    }
    if (active.empty()) return;
    for (int32_t i = 0; i < list->ListCount(); ++i)
      if (list->List(i) == active) {
        list->SetListIndex(i);
        return;
      }
  });
}

}  // namespace basGlobal
