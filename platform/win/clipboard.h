#pragma once
// The clipboard, one for the process: each format holds a text or a picture. SetText and SetData
// replace their own format only; Clear empties all of them, as VB's Clipboard object does.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/picture.h"

namespace win {

enum ClipboardFormat : int32_t {
  vbCFText = 1,
  vbCFBitmap = 2,
  vbCFMetafile = 3,
  vbCFDIB = 8,
  vbCFPalette = 9,
  vbCFEMetafile = 14,
  vbCFFiles = 15,
  vbCFRTF = -16639,   // &HBF01
  vbCFLink = -16640,  // &HBF00
};

// "Specified format doesn't match format of data": a text asked of a picture, or the other way round.
inline constexpr int32_t errFormatMismatch = 461;

// Fault injection names the calls "win.Clipboard.SetText" and so on, with the format's constant
// ("vbCFText", "vbCFRTF" ...) or "&H" and its number as the subject.
namespace clipboard {

void Clear();
bool GetFormat(int32_t format);
// The text in that format; "" when the format is not there.
std::string GetText(int32_t format = vbCFText);
// Text goes under a text or private format; a picture format raises 461.
void SetText(std::string_view text, int32_t format = vbCFText);
// The picture in that format (0: the first picture format there); an empty picture when none.
Picture GetData(int32_t format = 0);
// Under the format given, or (0) the one that fits the picture's type; a text format raises 461.
void SetData(const Picture& picture, int32_t format = 0);

// The formats on the clipboard, in the order they were put there (for the host's display).
std::vector<int32_t> Formats();
void Reset();

}  // namespace clipboard
}  // namespace win
