// The Control Builder's lists, read afresh from the IDE each time: the project's forms, the current
// form's tab strips, the chosen strip's pages, and the controls that can be the reference control.
#include "addin/designer/frmControlBuilder.h"
#include "addin/services/globals.h"
#include "addin/services/object_ref.h"
#include "platform/ide/ide.h"
#include "platform/ui/window.h"
#include "platform/vb/convert.h"
#include "platform/vb/text.h"

namespace {

bool IsFormDesigner(const ide::VBComponent& component) {
  return component.Type() == ide::vbext_ct_VBForm || component.Type() == ide::vbext_ct_MSForm;
}

// A control named like a tab strip that has no tabs (a user control of the project's own) is none.
bool IsTabStrip(ide::VBControl& control) {
  return vb::InStr(control.ClassName(), "TabStrip", vb::vbTextCompare) > 0 &&
         vb::TryCall([&] { control.ControlObject()->Tabs(); }).first;
}

// Only what has a place and a size can be placed against: no timer, menu or line.
bool HasPlaceAndSize(const ide::VBControl& control) {
  auto properties = control.Properties();
  for (std::string_view name : {"Left", "Top", "Width", "Height"})
    if (!properties->Has(name)) return false;
  return true;
}

// A control's entry in the reference list: an array member with its index and a trailing blank.
std::string Entry(const ide::VBControl& control) {
  auto o = const_cast<ide::VBControl&>(control).ControlObject();
  int16_t index = o->Index();
  return o->Name() + (index != -1 ? "(" + std::to_string(index) + ") " : std::string());
}

// Selects in turn every entry equal to the text without regard to case; the last one stays.
void SelectEqual(ui::ComboBox& combo, const std::string& text) {
  for (int32_t i = 0; i < combo.ListCount(); ++i)
    if (vb::TextEquals(combo.List(i), text)) combo.SetListIndex(i);
}

}  // namespace

void frmControlBuilder::FillFormList() {
  vb::Handler h("frmControlBuilder.FillFormList");
  h.Trap([&] {
    cboForm->Clear();
    for (const auto& component : *ObjRef(ObjRef(VBInstance)->ActiveVBProject())->VBComponents())
      if (IsFormDesigner(*component)) cboForm->AddItem(component->Name());
    auto selected = VBInstance->SelectedVBComponent();
    if (selected && selected->Designer()) cboForm->SetText(selected->Name());
    GetActiveForm();
  });
}

bool frmControlBuilder::FormActivate() {
  bool found = false;
  vb::Handler h("frmControlBuilder.FormActivate");
  h.Trap([&] {
    std::string name = vb::Trim(cboForm->Text());
    for (const auto& component : *ObjRef(ObjRef(VBInstance)->ActiveVBProject())->VBComponents()) {
      if (!IsFormDesigner(*component) || !vb::TextEquals(component->Name(), name)) continue;
      component->Activate();
      auto window = ObjRef(component->DesignerWindow());
      window->SetVisible(true);
      window->SetFocus();
      FocusBack();
      mobjForm = component;
      found = true;
      return;
    }
  });
  return found;
}

bool frmControlBuilder::GetActiveForm() {
  bool found = false;
  vb::Handler h("frmControlBuilder.GetActiveForm");
  h.Trap([&] {
    mobjForm = nullptr;
    found = FormActivate();
  });
  return found;
}

void frmControlBuilder::FocusBack() {
  vb::TryCall([&] {
    if (Visible()) ui::Desktop::Activate(this);
  });
}

void frmControlBuilder::cboForm_Click() {
  if (!GetActiveForm()) return;
  Init();
  FocusBack();
}

void frmControlBuilder::cboForm_LostFocus() {
  vb::Handler h("frmControlBuilder.cboForm_LostFocus");
  h.Trap([&] {
    if (mobjForm && vb::TextEquals(mobjForm->Name(), cboForm->Text())) return;
    if (GetActiveForm()) Init();
  });
}

void frmControlBuilder::cboTab_Click() {
  FillPageList();
}

void frmControlBuilder::cboPage_Click() {
  FillLastCtrlList();
}

void frmControlBuilder::cboPage_Change() {
  std::string text = cboPage->Text();
  for (int32_t i = 0; i < cboPage->ListCount(); ++i)
    if (cboPage->List(i) == text) cboPage->SetListIndex(i);
}

void frmControlBuilder::FillTabList() {
  // A step that fails is passed over.
  std::string remembered = cboTab->Text();
  cboTab->Clear();
  if (mobjForm)
    vb::TryCall([&] {
      for (const auto& control : mobjForm->Designer()->ContainedVBControls()->Items())
        if (IsTabStrip(*control)) vb::TryCall([&] { cboTab->AddItem(control->ControlObject()->Name()); });
    });
  SelectEqual(*cboTab, remembered);
  if (cboTab->Text().empty()) {
    if (cboTab->ListCount() == 0)
      cboTab->SetText("NewTabStrip");
    else
      cboTab->SetListIndex(0);
  }
  FillPageList();
}

void frmControlBuilder::FillPageList() {
  vb::Handler h("frmControlBuilder.FillPageList");
  h.Trap([&] {
    std::string remembered = cboPage->Text();
    cboPage->Clear();
    if (mobjForm)
      for (const auto& control : mobjForm->Designer()->ContainedVBControls()->Items()) {
        if (control->ControlObject()->Name() != cboTab->Text() || !IsTabStrip(*control)) continue;
        auto tabs = control->ControlObject()->Tabs();
        for (int32_t i = 1; i <= tabs->Count(); ++i) {
          std::string caption = tabs->Item(i)->Caption();
          cboPage->AddItem(caption.empty() ? "Noname (Page " + std::to_string(i) + ")" : caption);
        }
      }
    SelectEqual(*cboPage, remembered);
    if (cboPage->Text().empty()) {
      if (cboPage->ListCount() == 0)
        cboPage->SetText("NewTab");
      else
        cboPage->SetListIndex(0);
    }
  });
}

void frmControlBuilder::FillLastCtrlList() {
  // A step that fails (a frame, a control or an entry that is not there) is passed over.
  cboLastCtrlName->Clear();
  std::vector<std::shared_ptr<ide::VBControl>> controls;
  if (mobjForm)
    vb::TryCall([&] {
      auto designer = mobjForm->Designer();
      if (cboTab->Enabled())
        controls = designer->ContainedVBControls()
                       ->Item(cboTab->Text() + "_" + std::to_string(cboPage->ListIndex() + 1))
                       ->ContainedVBControls()
                       ->Items();
      else
        controls = designer->ContainedVBControls()->Items();
    });
  std::erase_if(controls, [](const auto& control) {
    bool placed = false;
    vb::TryCall([&] { placed = HasPlaceAndSize(*control); });
    return !placed;
  });
  for (const auto& control : controls) vb::TryCall([&] { cboLastCtrlName->AddItem(Entry(*control)); });
  if (!mstrLastCtrlName.empty()) vb::TryCall([&] { cboLastCtrlName->SetText(mstrLastCtrlName); });
  if (cboLastCtrlName->ListIndex() < 0) {
    if (controls.empty()) {
      mobjLastCtrl = nullptr;
    } else {
      // The container's first control is the reference; an array member's entry can't be chosen by name.
      const auto& first = controls.front();
      vb::TryCall([&] { cboLastCtrlName->SetText(first->ControlObject()->Name()); });
      first->SetInSelection(true);
      mobjLastCtrl = first;
    }
  }
  PositionChoiceInit();
}

void frmControlBuilder::GetActiveCtrl() {
  vb::Handler h("frmControlBuilder.GetActiveCtrl");
  h.Trap([&] {
    mobjLastCtrl = nullptr;
    if (!mobjForm) return;
    std::string text = cboLastCtrlName->Text();
    std::string name = text;
    int32_t index = -1;
    if (vb::Right(text, 1) == " ") {
      int32_t open = vb::InStrRev(text, "(");
      name = vb::Left(text, open - 1);
      index = vb::CLng(vb::Val(vb::Mid(text, open + 1, 5)));
    }
    auto designer = mobjForm->Designer();
    auto [found, error] = vb::TryCall([&] { designer->VBControls()->Item(name, index); });
    if (!found) return;
    auto control = designer->VBControls()->Item(name, index);
    if (control->ControlObject()->Name() != name) return;
    designer->SelectedVBControls()->Clear();
    control->SetInSelection(true);
    mobjLastCtrl = control;
  });
}

void frmControlBuilder::ClearSelection() {
  vb::Handler h("frmControlBuilder.ClearSelection");
  h.Trap([&] {
    for (const auto& control : ObjRef(ObjRef(mobjForm)->Designer())->ContainedVBControls()->Items())
      if (control->InSelection()) control->SetInSelection(false);
  });
}
