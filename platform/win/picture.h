#pragma once
// A picture as the layer hands it around (clipboard, resources): its kind, size and the bytes of its
// file image, which the layer does not look into further. The UI keeps it in picture properties.
#include <cstdint>
#include <string>

namespace win {

enum PictureType : int16_t {
  vbPicTypeNone = 0,
  vbPicTypeBitmap = 1,
  vbPicTypeMetafile = 2,
  vbPicTypeIcon = 3,
  vbPicTypeEMetafile = 4,
};

struct Picture {
  int16_t type = vbPicTypeNone;
  int32_t width = 0, height = 0;  // pixels
  std::string bytes;

  bool Empty() const { return type == vbPicTypeNone; }
  bool operator==(const Picture&) const = default;
};

}  // namespace win
