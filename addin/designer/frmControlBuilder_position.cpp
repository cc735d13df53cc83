// The Control Builder's position boxes: defaults from the grid and the type, placed beside the
// reference control, room left for a label at the grid origin, and typed values snapped to the grid.
#include "addin/designer/frmControlBuilder.h"
#include "addin/designer/grid.h"
#include "platform/ide/ide.h"
#include "platform/vb/convert.h"
#include "platform/vb/text.h"

namespace {

enum Placement : int32_t { kLeftOf = 0, kRightOf = 1, kBelow = 2, kAbove = 3, kTopLeft = 4 };

// The number at the start of a box's text; 0 when it starts with none.
double BoxNumber(const ui::TextBox& box) {
  return vb::Val(vb::Trim(box.Text()));
}

}  // namespace

void frmControlBuilder::CalculateControlPosition(bool keep) {
  vb::Handler h("frmControlBuilder.CalculateControlPosition");
  h.Trap([&] {
    const int32_t gw = mobjBuilder->GridWidth(), gh = mobjBuilder->GridHeight();
    const int32_t dw = clsLathwell::GetControlDefaultWidth(mlngCtrlType);
    const int32_t dh = clsLathwell::GetControlDefaultHeight(mlngCtrlType);
    const int32_t defaults[] = {gw, gh, dw, dh};
    for (int16_t i = 0; i < 4; ++i)
      if (!keep || vb::Trim(txtPS(i).Text()).empty() || BoxNumber(txtPS(i)) == 0)
        txtPS(i).SetText(vb::CStr(defaults[i]));
    if (mobjForm && !mobjLastCtrl) GetActiveCtrl();
    if (mobjLastCtrl) {
      auto r = mobjLastCtrl->ControlObject();
      auto at = [&](const char* property) { return vb::CDbl(r->Get(property)); };
      auto place = [&](double left, double top) {
        txtPS(0).SetText(vb::CStr(left));
        txtPS(1).SetText(vb::CStr(top));
      };
      switch (cboPosition->ListIndex()) {
        case kLeftOf: place(at("Left") - BoxNumber(txtPS(2)) - gw, at("Top")); break;
        case kRightOf: place(at("Left") + at("Width") + gw, at("Top")); break;
        case kBelow: place(at("Left"), at("Top") + at("Height") + gh); break;
        case kAbove: place(at("Left"), at("Top") - dh - gh); break;
        default: break;
      }
    }
    cboLastCtrlName->SetEnabled(cboPosition->ListIndex() != kTopLeft);
    if (cboPosition->ListIndex() != kTopLeft || chkAttachedLabel->Value() != ui::vbChecked) return;
    // Room for the label the engine puts beside a control at the grid origin; none without a grid.
    const int32_t lw = clsLathwell::GetControlDefaultWidth(ctLabel),
                  lh = clsLathwell::GetControlDefaultHeight(ctLabel);
    switch (cboALPosition->ListIndex()) {
      case alpDefault:
      case alpLeft:
        if (gw > 0) txtPS(0).SetText(vb::CStr(SnapToGrid(2.0 * gw + lw, gw)));
        break;
      case alpAbove:
        if (gh > 0) txtPS(1).SetText(vb::CStr(SnapToGrid(2.0 * gh + lh, gh)));
        break;
      default: break;
    }
  });
}

void frmControlBuilder::PositionChoiceInit() {
  if (!mobjLastCtrl || cboLastCtrlName->ListCount() == 0) {
    cboPosition->SetListIndex(kTopLeft);
    cboPosition->SetEnabled(false);
  } else {
    cboPosition->SetEnabled(fraPosition->Enabled());
    cboPosition->SetListIndex(kBelow);
  }
}

void frmControlBuilder::cboPosition_Click() {
  CalculateControlPosition(false);
}

void frmControlBuilder::cboALPosition_Click() {
  CalculateControlPosition(false);
}

void frmControlBuilder::cboLastCtrlName_Click() {
  GetActiveCtrl();
  CalculateControlPosition(false);
}

void frmControlBuilder::txtPS_GotFocus(int16_t Index) {
  txtPS(Index).SetSelStart(0);
  txtPS(Index).SetSelLength(255);
}

void frmControlBuilder::txtPS_Validate(int16_t Index, bool& /*Cancel*/) {
  const int32_t gw = mobjBuilder->GridWidth(), gh = mobjBuilder->GridHeight();
  ui::TextBox& box = txtPS(Index);
  double number = BoxNumber(box);
  if (vb::Trim(box.Text()).empty() || number < 0) {
    CalculateControlPosition(true);
    number = BoxNumber(box);
  } else if (mobjBuilder->AlignToGrid()) {
    // Without a grid, or with more grid steps than the snapping can count, the value stays as typed.
    int32_t grid = Index == 0 ? gw : Index == 1 ? gh : 0;
    if (grid > 0) vb::TryCall([&] { number = SnapToGrid(number, grid); });
  }
  box.SetText(vb::CStr(number));
}
