/*
 * Holds the mouse capture while a small text box is open, so that a press anywhere reaches the box
 * and one beyond its edges can cancel the entry. Activation takes the capture and moves focus to
 * the box, whose GotFocus handler takes the capture over. Enter, Esc and an outside press all end
 * in Close, which stores the result before hiding. As the instance is shared, init must run before
 * each showing to clear the previous result.
 */
#include "addin/statements/frmTextInput.h"

#include "addin/services/late_bound.h"
#include "platform/ui/keys.h"
#include "platform/ui/window.h"
#include "platform/vb/error.h"

frmTextInput::frmTextInput() : ui::Form("frmTextInput") {
  Activate.Connect([this] {
    ui::SetCapture(hWnd());
    txtInput->SetFocus();
  });
  txtInput->GotFocus.Connect([this] {
    ui::ReleaseCapture();
    ui::SetCapture(txtInput->hWnd());
  });
  txtInput->KeyPress.Connect([this](int16_t& keyAscii) {
    ReturnKey = keyAscii;
    if (keyAscii == ui::vbKeyReturn) {
      // Zeroing the character keeps the text box from processing the key itself.
      keyAscii = 0;
      Close(ui::vbKeyReturn, txtInput->Text());
    } else if (keyAscii == ui::vbKeyEscape) {
      keyAscii = 0;
      Close(ui::vbKeyEscape, "");
    }
  });
  txtInput->MouseDown.Connect([this](int16_t, int16_t, float x, float y) {
    // Coordinates are relative to the text box, which Design makes as large as the form; x = -15
    // therefore lies outside and cancels.
    if (x < 0 || y < 0 || x > Width() || y > Height()) {
      Close(ui::vbKeyEscape, "");
      return;
    }
    ui::SetCapture(txtInput->hWnd());
  });
  txtInput->MouseUp.Connect([this](int16_t, int16_t, float, float) {
    // The press may already have closed the form, and a hidden form must not take the capture
    // again.
    if (!Visible()) return;
    ui::ReleaseCapture();
    ui::SetCapture(txtInput->hWnd());
  });
}

const std::shared_ptr<frmTextInput>& frmTextInput::Instance() {
  return ui::Default<frmTextInput>();
}

void frmTextInput::Register() {
  LateBound::RegisterForm("frmTextInput", [] { return std::static_pointer_cast<ui::Form>(Instance()); });
}

void frmTextInput::Design() {
  SetBorderStyle(ui::vbBSNone);
  SetControlBox(false);
  Move(Left(), Top(), 2400, 285);
  txtInput->Move(0, 0, 2400, 285);
}

void frmTextInput::init() {
  vb::Handler h("frmTextInput.Init");
  h.Trap([&] {
    ui::Load(*this);
    ReturnValue.clear();
    txtInput->SetText("");
    ReturnKey = 0;
  });
}

// Hiding ends the opener's modal show; the form stays loaded so its fields can be read.
void frmTextInput::Close(int16_t key, std::string value) {
  ReturnKey = key;
  ReturnValue = std::move(value);
  ui::ReleaseCapture();
  if (Visible()) Hide();
}

vb::Variant frmTextInput::CallByName(std::string_view member, ui::Args& args) {
  static const ui::DispatchTable<frmTextInput> table = [] {
    ui::DispatchTable<frmTextInput> t;
    t.Add("init", &frmTextInput::init);
    t.Add("ReturnValue", 0, [](frmTextInput& f, ui::Args&) { return vb::Variant(f.ReturnValue); });
    t.Add("ReturnKey", 0, [](frmTextInput& f, ui::Args&) { return vb::Variant(f.ReturnKey); });
    return t;
  }();
  return table.Call(*this, member, args);
}
