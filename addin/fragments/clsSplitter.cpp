/*
 * Turns the mouse events of a bar image into a new split of two controls. A press lays the picture
 * box over the bar and starts the drag, moves shift only the picture box within limits, and the
 * release hands its position to SizeControls, which does the real layout. init must come first, as
 * the handlers use the references it stores.
 */
#include "addin/fragments/clsSplitter.h"

#include "platform/ui/dispatch.h"
#include "platform/ui/form.h"
#include "platform/ui/graphics.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"

void clsSplitter::init(const std::shared_ptr<ui::Form>& frm, const std::shared_ptr<ui::Control>& LControl,
                       const std::shared_ptr<ui::Control>& RControl,
                       const std::shared_ptr<ui::Image>& ImageSplitter,
                       const std::shared_ptr<ui::PictureBox>& PictureBoxSplitter,
                       bool fRunCodeAfterSplitting) {
  form_ = frm;
  left_ = LControl;
  right_ = RControl;
  imgSplitter_ = ImageSplitter;
  picSplitter_ = PictureBoxSplitter;
  after_splitting_ = fRunCodeAfterSplitting;
  moving_ = false;
  down_ = imgSplitter_->MouseDown.Sink([this](int16_t, int16_t, float, float) { imgSplitter_MouseDown(); });
  move_ = imgSplitter_->MouseMove.Sink([this](int16_t button, int16_t shift, float x, float y) {
    imgSplitter_MouseMove(button, shift, x, y);
  });
  up_ = imgSplitter_->MouseUp.Sink([this](int16_t, int16_t, float, float) { imgSplitter_MouseUp(); });
}

void clsSplitter::imgSplitter_MouseDown() {
  picSplitter_->Move(imgSplitter_->Left(), imgSplitter_->Top(), imgSplitter_->Width() / 2,
                     imgSplitter_->Height());
  picSplitter_->SetVisible(true);
  moving_ = true;
}

void clsSplitter::imgSplitter_MouseMove(int16_t, int16_t, float X, float) {
  if (!moving_) return;
  vb::TryCall([&] {
    const int32_t w = imgSplitter_->Width();
    const double x = imgSplitter_->Left() + form_->ScaleX(X, ui::vbTwips, form_->ScaleMode());
    // Both sides keep at least two bar widths: with the left control at 0, a bar of 50 and a right
    // edge of 9120, the bar stays between 100 and 8970, and 8970 leaves 9120 - 9020 = 100 on the
    // right.
    const int32_t least = left_->Left() + 2 * w;
    const int32_t most = right_->Left() + right_->Width() - 3 * w;
    if (x < least)
      picSplitter_->SetLeft(least);
    else if (x > most)
      picSplitter_->SetLeft(most);
    else
      picSplitter_->SetLeft(vb::CLng(x));
  });
}

void clsSplitter::imgSplitter_MouseUp() {
  SizeControls(static_cast<float>(picSplitter_->Left()));
  picSplitter_->SetVisible(false);
  moving_ = false;
}

void clsSplitter::SizeControls(float x) {
  const int32_t at = vb::CLng(x);
  const int32_t w = imgSplitter_ ? imgSplitter_->Width() : 0;
  // Each step on its own: one that fails leaves the others to run.
  vb::TryCall([&] { left_->SetWidth(at - left_->Left()); });
  vb::TryCall([&] { imgSplitter_->SetLeft(at); });
  int32_t right = 0;
  // The right edge is read before SetLeft shifts the control, or it would shift too. With an edge
  // of 9120, x at 5000 and a bar of 50, the control starts at 5050 and gets a width of 4070.
  vb::TryCall([&] { right = right_->Left() + right_->Width(); });
  vb::TryCall([&] { right_->SetLeft(at + w); });
  vb::TryCall([&] { right_->SetWidth(right - right_->Left()); });
  if (after_splitting_) vb::TryCall([&] { ui::CallByName(form_.get(), "AfterSplitting"); });
}
