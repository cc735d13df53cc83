#pragma once
// ImageList: pictures of one size kept under keys, for the trees, list views, toolbars and tab strips
// that show them. It sits on a form without showing at run time.
#include <memory>
#include <string>

#include "platform/ui/control.h"
#include "platform/ui/keyed_list.h"
#include "platform/win/picture.h"

namespace ui {

class ListImage : public KeyedItem, public std::enable_shared_from_this<ListImage> {
 public:
  explicit ListImage(win::Picture picture) : picture_(std::move(picture)) {}
  const win::Picture& Picture() const noexcept { return picture_; }
  const std::string& Tag() const noexcept { return tag_; }
  void SetTag(std::string value) { tag_ = std::move(value); }

 private:
  win::Picture picture_;
  std::string tag_;
};

class ImageList;

class ListImages : public KeyedList<ListImage> {
 public:
  explicit ListImages(ImageList& owner) : owner_(owner) {}
  // Add([index], [key], picture): an empty picture raises 481.
  std::shared_ptr<ListImage> Add(int32_t index, std::string key, win::Picture picture);
  void Remove(const vb::Variant& indexOrKey);
  void Clear() { KeyedListBase::Clear(); }

 private:
  ImageList& owner_;
};

class ImageList : public Control {
 public:
  ImageList(Form& form, std::string name)
      : Control(form, std::move(name), "ImageList", "ImageListWndClass") {}
  ui::ListImages& ListImages();
  // The size of every image, in pixels; taken from the first image when not set. It cannot change
  // while the list holds images (35611).
  int32_t ImageWidth() const;
  void SetImageWidth(int32_t value);
  int32_t ImageHeight() const;
  void SetImageHeight(int32_t value);
  int32_t MaskColor() const;
  void SetMaskColor(int32_t value);
  bool UseMaskColor() const;
  void SetUseMaskColor(bool value);

  bool TakesFocus() const override { return false; }
  bool OnSurface() const override { return false; }
  std::string ValueText() const override;

 protected:
  friend class ui::ListImages;
  void Reset() override;
  void SetSize(int32_t& field, int32_t value);
  ui::ListImages images_{*this};
  int32_t width_px_ = 0, height_px_ = 0;
  int32_t mask_color_ = 0xC0C0C0;
  bool use_mask_color_ = true;
};

// An image named for a tree node, list row, button or tab: Empty for none, else the list must be set
// (35613) and hold it (35601 for a key it lacks, 35600 for a position outside it).
void CheckImage(const ImageList* list, const vb::Variant& image);

}  // namespace ui
