#pragma once
// Code colouring of the fragment preview: comments green, keywords dark blue, placeholders dark red,
// the rest black, the insertion markers emphasised; listed words take the lists' letter case and REM
// comments are lower-cased. The word lists are in addin/codegen/colorize_words.h.
#include <cstdint>

#include "addin/codegen/colorize_words.h"

namespace ui {
class RichTextBox;
}

namespace Colorize {

// OLE colours (red + 256 * green + 65536 * blue).
inline constexpr int32_t kPlainColor = 0;
inline constexpr int32_t kKeywordColor = 127 << 16;
inline constexpr int32_t kCommentColor = 127 << 8;
inline constexpr int32_t kPlaceholderColor = 128;

// Colours the box's text in place, through its selection; the caret ends at the start. The caller
// switches the box's drawing off around it. Errors of the box reach the caller.
void ColorizeRichText(ui::RichTextBox& box);

}  // namespace Colorize
