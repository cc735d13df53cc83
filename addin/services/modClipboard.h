#pragma once
// Borrowing the clipboard: ClipboardSave keeps one representation of what is on it, the first of a
// fixed order of formats (rich text together with its plain text), and ClipboardRestore puts it back.
// The caller holds the three variables from the save to the restore; format 0 means nothing kept.
//
//   int32_t format = 0; vb::Variant data; std::string text;
//   modClipboard::ClipboardSave(format, data, text);
//   ... use the clipboard ...
//   modClipboard::ClipboardRestore(format, data, text);
//
// Neither reports anything: a failed save leaves format as it was, so the restore puts nothing back.
#include <cstdint>
#include <string>

#include "platform/vb/variant.h"

namespace modClipboard {

// data: the text (text, rich text), a std::shared_ptr<win::Picture> (palette, file list, DDE link) or
// Null; bitmaps and metafiles are parked in frmImageStorage. text: the plain text beside rich text.
void ClipboardSave(int32_t& format, vb::Variant& data, std::string& text);
// Also with format 0, ends the borrowing: the parking form is unloaded once no save is left open.
void ClipboardRestore(int32_t& format, vb::Variant& data, std::string& text);

}  // namespace modClipboard
