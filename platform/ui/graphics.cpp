#include "platform/ui/graphics.h"

namespace ui {

std::string PictureText(const win::Picture& p) {
  static const char* kinds[] = {"", "bitmap", "metafile", "icon", "enhanced metafile"};
  if (p.Empty() || p.type < 0 || p.type > 4) return {};
  return std::string("(") + kinds[p.type] + " " + std::to_string(p.width) + "x" + std::to_string(p.height) +
         ")";
}

std::string PictureBox::ValueText() const {
  return PictureText(picture_);
}
std::string Image::ValueText() const {
  return PictureText(picture_);
}

const win::Picture& PictureBox::Picture() const {
  Touch();
  return picture_;
}
void PictureBox::SetPicture(win::Picture value) {
  Touch();
  picture_ = std::move(value);
}
void PictureBox::Reset() {
  Control::Reset();
  picture_ = win::Picture{};
}

const win::Picture& Image::Picture() const {
  Touch();
  return picture_;
}
void Image::SetPicture(win::Picture value) {
  Touch();
  picture_ = std::move(value);
}
bool Image::Stretch() const {
  Touch();
  return stretch_;
}
void Image::SetStretch(bool value) {
  Touch();
  stretch_ = value;
}
void Image::Reset() {
  Control::Reset();
  picture_ = win::Picture{};
  stretch_ = false;
}

int32_t Line::X1() const {
  Touch();
  return x1_;
}
int32_t Line::Y1() const {
  Touch();
  return y1_;
}
int32_t Line::X2() const {
  Touch();
  return x2_;
}
int32_t Line::Y2() const {
  Touch();
  return y2_;
}
void Line::SetPoints(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  Touch();
  x1_ = x1;
  y1_ = y1;
  x2_ = x2;
  y2_ = y2;
}
void Line::Reset() {
  Control::Reset();
  x1_ = y1_ = x2_ = y2_ = 0;
}

}  // namespace ui
