#pragma once
// A vertical bar between two side-by-side controls of a dialog that the user drags to share the width
// between them: while the mouse drags the bar image, a picture box shows where it will land; on release
// the left control, the image and the right control are laid out anew and, when asked, the form's
// AfterSplitting runs (late-bound). The left control's Left and the right control's right edge stay.
#include <memory>

#include "platform/ui/event.h"

namespace ui {
class Control;
class Form;
class Image;
class PictureBox;
}  // namespace ui

class clsSplitter {
 public:
  clsSplitter() = default;
  clsSplitter(const clsSplitter&) = delete;
  clsSplitter& operator=(const clsSplitter&) = delete;

  // Binds the image's mouse events to this object; the references are dropped with it.
  void init(const std::shared_ptr<ui::Form>& frm, const std::shared_ptr<ui::Control>& LControl,
            const std::shared_ptr<ui::Control>& RControl, const std::shared_ptr<ui::Image>& ImageSplitter,
            const std::shared_ptr<ui::PictureBox>& PictureBoxSplitter, bool fRunCodeAfterSplitting);
  // The three controls laid out for a bar whose left edge is at x (form units). Errors are passed over.
  void SizeControls(float x);
  // Does nothing unless a drag is in progress, so a form may call it at any time.
  void imgSplitter_MouseMove(int16_t Button, int16_t Shift, float X, float Y);

 private:
  void imgSplitter_MouseDown();
  void imgSplitter_MouseUp();

  std::shared_ptr<ui::Form> form_;
  std::shared_ptr<ui::Image> imgSplitter_;
  std::shared_ptr<ui::PictureBox> picSplitter_;
  std::shared_ptr<ui::Control> left_, right_;
  bool after_splitting_ = false;
  bool moving_ = false;
  ui::Connection down_, move_, up_;
};
