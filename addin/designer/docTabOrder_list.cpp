// The tab-order window's list: built from the selected designer in one of its orders, and kept up to
// date as the IDE reports controls added, renamed and removed.
#include <string>

#include "addin/designer/control_property.h"
#include "addin/designer/docTabOrder.h"
#include "addin/designer/modTabOrder.h"
#include "addin/services/globals.h"
#include "addin/services/object_ref.h"
#include "platform/ide/component.h"
#include "platform/ide/designer.h"
#include "platform/ide/vbe.h"
#include "platform/vb/convert.h"
#include "platform/vb/text.h"

namespace {

// Forms, property pages, user controls and user documents; an MDI form has no tab order of its own.
bool Listable(ide::vbext_ComponentType type) {
  return type == ide::vbext_ct_VBForm || type == ide::vbext_ct_PropPage ||
         type == ide::vbext_ct_UserControl || type == ide::vbext_ct_DocObject;
}

int16_t ReadTabIndex(const std::shared_ptr<ide::VBControl>& ctl) {
  return vb::CInt(PropertyValue(ctl, "TabIndex"));
}

// Whether a control comes after another in the order of a position refresh: by the first coordinate,
// then by the second, each as the control's container reports it.
struct PositionOrder {
  const char* first;
  const char* second;
  bool After(const std::shared_ptr<ide::VBControl>& ctl,
             const std::shared_ptr<ide::VBControl>& listed) const {
    double a = vb::CDbl(PropertyValue(ctl, first)), b = vb::CDbl(PropertyValue(listed, first));
    if (a != b) return a > b;
    return vb::CDbl(PropertyValue(ctl, second)) > vb::CDbl(PropertyValue(listed, second));
  }
};

}  // namespace

void docTabOrder::RefreshList(int16_t nType) {
  vb::Handler h("docTabOrder.RefreshList");
  h.Trap([&] {
    auto vbe = ObjRef(VBInstance);
    if (modTabOrder::IsIdeRunning(vbe)) return;
    if (nType == kAutomatic && vbe->SelectedVBComponent() == mobjComponent) return;
    lstTabIndex->Clear();
    if (!vbe->ActiveVBProject()) return;
    mobjComponent = vbe->SelectedVBComponent();
    if (!mobjComponent || !Listable(mobjComponent->Type())) return;
    mobjControls = ObjRef(mobjComponent->Designer())->VBControls();
    for (const auto& ctl : mobjControls->Items()) {
      int16_t tabIndex = 0;
      // Controls without a TabIndex (images, lines, timers, menus ...) take no part.
      if (!vb::TryCall([&] { tabIndex = ReadTabIndex(ctl); }).first) continue;
      std::string entry = ControlName(ctl);
      lstTabIndex->AddItem(entry, InsertionPoint(nType, ctl, tabIndex));
      lstTabIndex->SetItemData(lstTabIndex->NewIndex(), tabIndex);
    }
  });
}

// The list stays in order while it is filled, so the place is found by halving: after the entries
// that come before the control (by TabIndex: after those of an equal one too, so the designer's order
// holds among equals; by position: before those of an equal place, which lists them in reverse).
int32_t docTabOrder::InsertionPoint(int16_t nType, const std::shared_ptr<ide::VBControl>& ctl,
                                    int16_t tabIndex) const {
  int32_t low = 0, high = lstTabIndex->ListCount();
  auto before = [&](int32_t i) -> bool {
    if (nType == kTopToBottom)
      return PositionOrder{"Top", "Left"}.After(ctl, ListedControl(lstTabIndex->List(i)));
    if (nType == kLeftToRight)
      return PositionOrder{"Left", "Top"}.After(ctl, ListedControl(lstTabIndex->List(i)));
    return lstTabIndex->ItemData(i) <= tabIndex;
  };
  while (low < high) {
    int32_t mid = low + (high - low) / 2;
    if (before(mid))
      low = mid + 1;
    else
      high = mid;
  }
  return low;
}

std::shared_ptr<ide::VBControl> docTabOrder::ListedControl(const std::string& entry) const {
  std::string name;
  int16_t index = -1;
  GetNameAndIndex(entry, name, index);
  return index >= 0 ? ObjRef(mobjControls)->Item(name, index) : ObjRef(mobjControls)->Item(name);
}

bool docTabOrder::OfListedDesigner(const std::shared_ptr<ide::VBControl>& ctl) const {
  return ctl && mobjComponent && mobjControls && Listable(mobjComponent->Type()) &&
         ctl->Designer() == mobjControls->Parent();
}

int32_t docTabOrder::EntryOf(const std::string& name, int32_t index) const {
  for (int32_t i = 0; i < lstTabIndex->ListCount(); ++i) {
    std::string entryName;
    int16_t entryIndex = -1;
    GetNameAndIndex(lstTabIndex->List(i), entryName, entryIndex);
    if (entryIndex == index && vb::TextEquals(entryName, name)) return i;
  }
  return -1;
}

void docTabOrder::ControlAdded(const std::shared_ptr<ide::VBControl>& ctl) {
  vb::TryCall([&] {
    if (!OfListedDesigner(ctl)) return;
    ReadTabIndex(ctl);
    lstTabIndex->AddItem(ControlName(ctl));
  });
}

void docTabOrder::ControlRenamed(const std::shared_ptr<ide::VBControl>& ctl, std::string& sOldName,
                                 int32_t lOldIndex) {
  std::string oldName = sOldName;
  if (lOldIndex >= 0) sOldName += "(" + std::to_string(lOldIndex) + ")";
  vb::TryCall([&] {
    if (!OfListedDesigner(ctl)) return;
    int32_t at = EntryOf(oldName, lOldIndex);
    if (at < 0) return;
    lstTabIndex->RemoveItem(at);
    lstTabIndex->AddItem(ControlName(ctl), at);
  });
}

void docTabOrder::ControlRemoved(const std::shared_ptr<ide::VBControl>& ctl) {
  if (!OfListedDesigner(ctl)) return;
  int32_t at = EntryOf(vb::CStr(PropertyValue(ctl, "Name")), vb::CInt(PropertyValue(ctl, "Index")));
  if (at >= 0) lstTabIndex->RemoveItem(at);
}

std::string docTabOrder::ControlName(const std::shared_ptr<ide::VBControl>& ctl) {
  std::string text;
  vb::TryCall([&] { text = vb::CStr(PropertyValue(ctl, "Name")); });
  vb::TryCall([&] {
    int16_t index = vb::CInt(PropertyValue(ctl, "Index"));
    if (index >= 0) text += "(" + std::to_string(index) + ")";
  });
  vb::TryCall([&] {
    std::string caption = vb::CStr(PropertyValue(ctl, "Caption"));
    if (!caption.empty()) text += " - '" + caption + "'";
  });
  return text;
}

// Control names hold no blanks, so the name part ends at the first one. The index is read up to the
// closing parenthesis.
void docTabOrder::GetNameAndIndex(const std::string& sListItem, std::string& sName, int16_t& nIndex) {
  int32_t blank = vb::InStr(sListItem, " ");
  std::string part = blank > 0 ? vb::Left(sListItem, blank - 1) : sListItem;
  int32_t open = vb::InStr(part, "(");
  if (open == 0) {
    sName = part;
    nIndex = -1;
    return;
  }
  sName = vb::Left(part, open - 1);
  nIndex = vb::CInt(vb::Val(vb::Mid(part, open + 1, vb::InStr(part, ")") - open)));
}
