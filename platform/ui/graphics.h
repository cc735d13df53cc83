#pragma once
// PictureBox, Image and Line: pictures are kept by name (what was loaded into them), not as pixels.
#include "platform/ui/control.h"

namespace ui {

class PictureBox : public Control {
 public:
  PictureBox(Form& form, std::string name)
      : Control(form, std::move(name), "PictureBox", "ThunderRT6PictureBoxDC") {}
  const std::string& Picture() const;
  void SetPicture(std::string value);
  std::string ValueText() const override { return picture_; }

 protected:
  void Reset() override;
  std::string picture_;
};

class Image : public Control {
 public:
  Image(Form& form, std::string name) : Control(form, std::move(name), "Image", "") {}
  bool TakesFocus() const override { return false; }
  const std::string& Picture() const;
  void SetPicture(std::string value);
  bool Stretch() const;
  void SetStretch(bool value);
  std::string ValueText() const override { return picture_; }

 protected:
  void Reset() override;
  std::string picture_;
  bool stretch_ = false;
};

class Line : public Control {
 public:
  Line(Form& form, std::string name) : Control(form, std::move(name), "Line", "") {}
  bool TakesFocus() const override { return false; }
  int32_t X1() const;
  int32_t Y1() const;
  int32_t X2() const;
  int32_t Y2() const;
  void SetPoints(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

 protected:
  void Reset() override;
  int32_t x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
};

}  // namespace ui
