#include "platform/ui/font.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {
constexpr int32_t kTwipsPerPixel = 15;
// Points to pixels at 96 dots per inch.
double Pixels(const Font& font) {
  return font.Size * 96.0 / 72.0;
}
double CharPixels(const Font& font) {
  return Pixels(font) * 0.55;
}
}  // namespace

int32_t LineHeightPixels(const Font& font) {
  return static_cast<int32_t>(std::lround(Pixels(font) * 1.2));
}

int32_t TextHeightTwips(const Font& font, std::string_view text) {
  int32_t lines = 1 + static_cast<int32_t>(std::count(text.begin(), text.end(), '\n'));
  return lines * LineHeightPixels(font) * kTwipsPerPixel;
}

int32_t TextWidthTwips(const Font& font, std::string_view text) {
  size_t widest = 0, start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    size_t length = end - start;
    if (length > 0 && text[end - 1] == '\r') --length;
    widest = std::max(widest, length);
    start = end + 1;
  }
  return static_cast<int32_t>(std::lround(static_cast<double>(widest) * CharPixels(font))) * kTwipsPerPixel;
}

void CaretPixels(const Font& font, int32_t line, int32_t column, int32_t& x, int32_t& y) {
  x = 2 + static_cast<int32_t>(column * CharPixels(font));
  y = 2 + line * LineHeightPixels(font);
}

}  // namespace ui
