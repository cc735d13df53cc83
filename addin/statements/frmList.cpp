/*
 * Runs a pop-up pick list whose result is read from its fields after it hides. Activation clears
 * those fields, selects the first entry and captures the mouse; the key and mouse handlers then
 * record how the list was left and call Close or Choose. Losing the focus or the activation closes
 * it too. Because the form is hidden and not unloaded, the opener reads the Return fields
 * afterwards, directly or by name through CallByName.
 */
#include "addin/statements/frmList.h"

#include "addin/services/late_bound.h"
#include "platform/ui/keys.h"
#include "platform/ui/screen.h"
#include "platform/ui/window.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

frmList::frmList() : ui::Form("frmList") {
  // The form takes the list's size, so the bounds test in MouseDown can use the form's width and
  // height.
  Load.Connect([this] { Move(Left(), Top(), lstList->Width(), lstList->Height()); });
  Activate.Connect([this] {
    vb::TryCall([&] {
      // Cleared at each activation, so a cancelled list cannot hand back the choice of an earlier
      // one.
      ReturnValue.clear();
      ReturnItemData = 0;
      ReturnKeyCode = 0;
      ReturnShift = 0;
      if (lstList->ListCount() > 0) lstList->SetListIndex(0);
      lstList->SetFocus();
      // With the mouse captured, a click outside the list still reaches its MouseDown handler,
      // which closes the form.
      ui::SetCapture(lstList->hWnd());
      ui::Screen::SetMousePointer(ui::vbArrow);
    });
  });
  Deactivate.Connect([this] {
    vb::Handler h("Form_Deactivate");
    h.Trap([&] {
      ui::ReleaseCapture();
      Close();
    });
  });
  lstList->KeyDown.Connect([this](int16_t& keyCode, int16_t shift) {
    vb::Handler h("frmList.lstList_KeyDown");
    h.Trap([&] {
      // Recorded for each key, but only Tab and Esc close here; Enter and blank are left to
      // KeyPress.
      ReturnKeyCode = keyCode;
      ReturnShift = shift;
      if (keyCode != ui::vbKeyTab && keyCode != ui::vbKeyEscape) return;
      // Zeroed so that the key is used up here and does not also act elsewhere.
      keyCode = 0;
      Close();
    });
  });
  lstList->KeyPress.Connect([this](int16_t& keyAscii) {
    vb::Handler h("frmList.lstList_KeyPress");
    h.Trap([&] {
      if (keyAscii != ui::vbKeyReturn && keyAscii != ' ') return;
      keyAscii = 0;
      Choose();
    });
  });
  lstList->DblClick.Connect([this] { Choose(); });
  lstList->MouseDown.Connect([this](int16_t, int16_t, float x, float y) {
    // Coordinates are relative to the list, so a click to its left or above it arrives as a
    // negative value.
    if (x < 0 || y < 0 || x > Width() || y > Height()) {
      ReturnKeyCode = ui::vbKeyEscape;
      ReturnShift = 0;
      Close();
    }
    // A click inside then acts on the list as usual.
    ui::ReleaseCapture();
  });
  lstList->MouseUp.Connect([this](int16_t, int16_t, float, float) {
    // MouseDown gave up the capture; it is taken again while the list is still open, so that the
    // next click outside is noticed.
    if (Visible()) ui::SetCapture(lstList->hWnd());
  });
  lstList->LostFocus.Connect([this] {
    vb::Handler h("frmList.lstList_LostFocus");
    h.Trap([&] { Close(); });
  });
}

const std::shared_ptr<frmList>& frmList::Instance() {
  return ui::Default<frmList>();
}

void frmList::Register() {
  LateBound::RegisterForm("frmList", [] { return std::static_pointer_cast<ui::Form>(Instance()); });
}

void frmList::Design() {
  SetBorderStyle(ui::vbBSNone);
  SetControlBox(false);
  lstList->SetSorted(true);
  lstList->Move(0, 0, 2400, 1815);
}

// Hiding ends the opener's modal show; the form stays loaded so its fields can be read.
void frmList::Close() {
  ui::Screen::SetMousePointer(ui::vbDefault);
  if (Visible()) Hide();
}

// Fills the fields before closing, since the opener goes on once the form hides. With no entry
// selected the index is -1 and the item data is 0. The key code is Enter for a double click or a
// blank as well.
void frmList::Choose() {
  const int32_t index = lstList->ListIndex();
  ReturnValue = vb::Trim(lstList->Text());
  ReturnItemData = index >= 0 ? lstList->ItemData(index) : 0;
  ReturnKeyCode = ui::vbKeyReturn;
  Close();
}

vb::Variant frmList::CallByName(std::string_view member, ui::Args& args) {
  // Built once and shared by later calls. The entries take no arguments and only read the fields.
  static const ui::DispatchTable<frmList> table = [] {
    ui::DispatchTable<frmList> t;
    t.Add("ReturnValue", 0, [](frmList& f, ui::Args&) { return vb::Variant(f.ReturnValue); });
    t.Add("ReturnItemData", 0, [](frmList& f, ui::Args&) { return vb::Variant(f.ReturnItemData); });
    t.Add("ReturnKeyCode", 0, [](frmList& f, ui::Args&) { return vb::Variant(f.ReturnKeyCode); });
    t.Add("ReturnShift", 0, [](frmList& f, ui::Args&) { return vb::Variant(f.ReturnShift); });
    return t;
  }();
  return table.Call(*this, member, args);
}
