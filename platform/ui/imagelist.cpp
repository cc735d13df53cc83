#include "platform/ui/imagelist.h"

#include "platform/vb/error.h"

namespace ui {

namespace {
constexpr int32_t errInvalidPicture = 481;
constexpr int32_t errReadOnlyWithImages = 35611;
}  // namespace

std::shared_ptr<ListImage> ListImages::Add(int32_t index, std::string key, win::Picture picture) {
  if (picture.Empty()) vb::Raise(errInvalidPicture, {}, "Invalid picture");
  CheckKey(key);
  if (owner_.width_px_ == 0) owner_.width_px_ = picture.width;
  if (owner_.height_px_ == 0) owner_.height_px_ = picture.height;
  auto image = std::make_shared<ListImage>(std::move(picture));
  Insert(image, index, std::move(key));
  return image;
}

void ListImages::Remove(const vb::Variant& indexOrKey) {
  auto image = Item(indexOrKey);
  Erase(*image);
}

ui::ListImages& ImageList::ListImages() {
  Touch();
  return images_;
}
int32_t ImageList::ImageWidth() const {
  Touch();
  return width_px_;
}
int32_t ImageList::ImageHeight() const {
  Touch();
  return height_px_;
}
void ImageList::SetSize(int32_t& field, int32_t value) {
  Touch();
  if (images_.Count() > 0)
    vb::Raise(errReadOnlyWithImages, name_, "Property is read-only if image list contains images");
  if (value < 0) vb::Raise(vb::errInvalidPropertyValue, name_);
  field = value;
}
void ImageList::SetImageWidth(int32_t value) {
  SetSize(width_px_, value);
}
void ImageList::SetImageHeight(int32_t value) {
  SetSize(height_px_, value);
}
int32_t ImageList::MaskColor() const {
  Touch();
  return mask_color_;
}
void ImageList::SetMaskColor(int32_t value) {
  Touch();
  mask_color_ = value;
}
bool ImageList::UseMaskColor() const {
  Touch();
  return use_mask_color_;
}
void ImageList::SetUseMaskColor(bool value) {
  Touch();
  use_mask_color_ = value;
}

std::string ImageList::ValueText() const {
  std::string text = std::to_string(images_.Count());
  text.append(" images, ").append(std::to_string(width_px_)).append("x").append(std::to_string(height_px_));
  return "(" + text + ")";
}

void ImageList::Reset() {
  Control::Reset();
  images_.Clear();
  width_px_ = height_px_ = 0;
  mask_color_ = 0xC0C0C0;
  use_mask_color_ = true;
}

void CheckImage(const ImageList* list, const vb::Variant& image) {
  if (vb::IsEmpty(image)) return;
  if (list == nullptr)
    vb::Raise(errImageListNotReady, {}, "ImageList must be initialized before it can be used");
  const_cast<ImageList*>(list)->ListImages().Item(image);
}

}  // namespace ui
