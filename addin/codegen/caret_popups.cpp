#include "addin/codegen/caret_popups.h"

#include <cmath>
#include <cstdint>

#include "addin/services/late_bound.h"
#include "platform/ui/edittext.h"
#include "platform/ui/form.h"
#include "platform/ui/screen.h"
#include "platform/ui/window.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"

namespace basGlobal {

namespace {

// Moves the pop-up to the caret's left edge plus 4 pixels, `below` pixels under the caret's top (in
// screen pixels, past the host's border and caption), and shows it modally.
void ShowAtCaret(ui::Form& popup, ui::Form& host, ui::Control& text_box, double below) {
  // The caret where the selection starts: with a selection the caret sits at its end.
  auto& edit = dynamic_cast<ui::EditField&>(text_box);
  const int32_t sel_length = edit.SelLength();
  edit.SetSelLength(0);
  int32_t caret_x = 0, caret_y = 0;
  ui::GetCaretPos(caret_x, caret_y);
  edit.SetSelLength(sel_length);

  // In pixels, so that the text box's Left and Top are pixels too.
  host.SetScaleMode(ui::vbPixels);
  const double twips_x = ui::Screen::TwipsPerPixelX();
  const double twips_y = ui::Screen::TwipsPerPixelY();
  const double border = std::floor((host.Width() / twips_x - host.ScaleWidth()) / 2);
  const double caption = std::floor(host.Height() / twips_y - host.ScaleHeight() - 2 * border);
  const double x = text_box.Left() + caret_x + host.Left() / twips_x + border + 4;
  const double y = text_box.Top() + caret_y + host.Top() / twips_y + border + caption + below;
  ui::SetWindowPos(popup.hWnd(), 0, vb::CLng(x), vb::CLng(y), 0, 0, ui::SWP_NOSIZE | ui::SWP_NOZORDER);
  popup.Show(ui::vbModal);
}

}  // namespace

void ShowPopUpForm(ui::Form& popup, ui::Form& host, ui::Control& text_box) {
  vb::Handler h("basGlobal.ShowPopUpForm");
  h.Trap([&] { ShowAtCaret(popup, host, text_box, 16); });
}

void ShowListForm(ui::Form& host, ui::Control& text_box) {
  vb::Handler h("basGlobal.ShowListForm");
  h.Trap([&] {
    auto list = LateBound::FormNamed("frmList");
    ShowAtCaret(*list, host, text_box, text_box.Font().Size + 8);
  });
}

}  // namespace basGlobal
