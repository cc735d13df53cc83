// Which of the Variable Builder's controls is available for which choice. Each rule runs even when
// one before it failed; a disabled option is reset, so what OK reads is always what can be seen.
#include "addin/builders/frmVar.h"

#include "addin/builders/raised_flag.h"
#include "addin/model/model_lookups.h"
#include "addin/services/globals.h"
#include "addin/services/object_ref.h"
#include "platform/ide/code_module.h"
#include "platform/ide/code_pane.h"
#include "platform/ide/vbe.h"
#include "platform/vb/text.h"

namespace {

// Only a box that isn't already clear is written, so a rule that changes nothing doesn't set the
// control again.
void Untick(ui::CheckBox& box) {
  if (box.Value() != ui::vbUnchecked) box.SetValue(ui::vbUnchecked);
}

// A text box and its label, emptied when disabled.
void FollowEnabled(ui::TextBox& box, ui::Label& label, bool enabled) {
  box.SetEnabled(enabled);
  label.SetEnabled(enabled);
  if (!enabled) box.SetText("");
}

}  // namespace

void frmVar::SetControlsState() {
  // Held until the method returns, because the setters below raise the controls' own events while
  // the states are half worked out.
  RaisedFlag updating(states_updating_);
  vb::Handler h("frmVar.SetControlsState");
  const int32_t level = VarLevel();
  h.Trap([&] {
    if (!Ticked(*chkArray)) txtDimensions->SetText("");
  });
  h.Trap([&] { fraInterface->SetEnabled(level == 2); });
  const bool frame = level == 2;
  h.Trap([&] { chkByVal->SetEnabled(frame && !Ticked(*chkParamArray)); });
  h.Trap([&] {
    // Optional, ParamArray and Array exclude one another: each rule reads the ticks of the others,
    // so a ticked one disables its rivals.
    chkOptional->SetEnabled(frame && !next_argument_required_ && !Ticked(*chkParamArray) &&
                            !Ticked(*chkArray));
  });
  h.Trap([&] {
    chkParamArray->SetEnabled(frame && cboArgument->Text().empty() && !Ticked(*chkOptional) &&
                              !Ticked(*chkArray) && !Ticked(*chkByVal));
  });
  h.Trap([&] {
    const bool enabled = frame && !Ticked(*chkParamArray);
    cboArgument->SetEnabled(enabled);
    lblArgument->SetEnabled(enabled);
  });
  h.Trap([&] { txtDefault->SetEnabled(frame && Ticked(*chkOptional)); });
  // Resets come after the enabling rules above, whose result they read, and before the Array rule
  // below, which reads the ticks they clear. With Optional ticked and level going from 2 to 0,
  // Optional is disabled, then unticked here, and Array becomes available in the same pass.
  h.Trap([&] {
    if (!chkByVal->Enabled()) Untick(*chkByVal);
    if (!chkParamArray->Enabled()) Untick(*chkParamArray);
    if (!chkOptional->Enabled()) Untick(*chkOptional);
    if (!cboArgument->Enabled() && cboArgument->ListIndex() != -1) cboArgument->SetListIndex(-1);
    if (!txtDefault->Enabled()) txtDefault->SetText("");
  });
  h.Trap([&] { chkArray->SetEnabled(!Ticked(*chkOptional) && !Ticked(*chkParamArray)); });
  h.Trap([&] { FollowEnabled(*txtDimensions, *lblDimensions, Ticked(*chkArray) && level != 2); });
  h.Trap([&] {
    const bool free = level == 0 || !in_proc_;
    // Inside a procedure a local declaration can only go to the module being edited, so the box is
    // set to the active pane's module before it is locked. If there is no pane, the error leaves
    // this rule and both Enabled states stay as they were.
    if (!free) cboModule->SetText(ObjRef(ObjRef(ObjRef(VBInstance)->ActiveCodePane())->CodeModule())->Name());
    cboModule->SetEnabled(free);
    lblModule->SetEnabled(free);
  });
  h.Trap([&] { FollowEnabled(*txtLength, *lblLength, vb::TextEquals(TypeText(), "String") && level != 2); });
  h.Trap([&] {
    const std::string type = TypeText();
    const bool objects = level != 2 && in_proc_ &&
                         basGlobal::TypeIsObject(type, lists_.ModuleEnums.get(), lists_.ModuleTypes.get());
    for (auto* box : {chkNew.get(), chkNothing.get(), chkWith.get()}) {
      box->SetEnabled(objects);
      if (!objects) Untick(*box);
    }
    fraObject->SetEnabled(objects && !vb::TextEquals(type, "Object"));
  });
}
