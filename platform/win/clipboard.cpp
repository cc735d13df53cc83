/*
 * Keeps the clipboard in one process-wide list with at most one entry for a format. Writers go
 * through Put, which replaces an entry where it stands, so the order of first insertion decides
 * which picture GetData(0) returns and how Formats lists them. Clear and the calls that take a
 * format pass their fault point before they check or touch anything, so a fault raised there
 * leaves the contents as they were.
 */
#include "platform/win/clipboard.h"

#include <algorithm>
#include <variant>

#include "platform/vb/error.h"
#include "platform/vb/faults.h"

namespace win::clipboard {

namespace {

struct Entry {
  int32_t format;
  std::variant<std::string, Picture> data;
};

std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}

// The pointer leads into the vector, so it holds only until Put adds a new format or the list is
// cleared.
Entry* Find(int32_t format) {
  auto& e = Entries();
  auto it = std::find_if(e.begin(), e.end(), [&](const Entry& x) { return x.format == format; });
  return it == e.end() ? nullptr : &*it;
}

bool IsPictureFormat(int32_t f) {
  return f == vbCFBitmap || f == vbCFMetafile || f == vbCFDIB || f == vbCFPalette || f == vbCFEMetafile;
}
bool IsTextFormat(int32_t f) {
  return f == vbCFText || f == vbCFRTF;
}

[[noreturn]] void Mismatch() {
  vb::Raise(errFormatMismatch, {}, "Specified format doesn't match format of data");
}

void Put(int32_t format, std::variant<std::string, Picture> data) {
  if (Entry* e = Find(format))
    e->data = std::move(data);
  else
    Entries().push_back({format, std::move(data)});
}

// The subject a fault names: the constant's name, or &H and the number for a private format.
std::string Subject(int32_t f) {
  switch (f) {
    case vbCFText: return "vbCFText";
    case vbCFBitmap: return "vbCFBitmap";
    case vbCFMetafile: return "vbCFMetafile";
    case vbCFDIB: return "vbCFDIB";
    case vbCFPalette: return "vbCFPalette";
    case vbCFEMetafile: return "vbCFEMetafile";
    case vbCFFiles: return "vbCFFiles";
    case vbCFRTF: return "vbCFRTF";
    case vbCFLink: return "vbCFLink";
    default: {
      static const char* kDigits = "0123456789ABCDEF";
      std::string hex;
      // The unsigned cast makes the shift bring in zeros, so a negative number ends after eight
      // digits (-1 gives &HFFFFFFFF); hex.empty() lets 0 through once, giving &H0.
      for (uint32_t n = static_cast<uint32_t>(f); n || hex.empty(); n >>= 4)
        hex.insert(hex.begin(), kDigits[n & 15]);
      return "&H" + hex;
    }
  }
}

int32_t FormatFor(const Picture& p) {
  switch (p.type) {
    case vbPicTypeMetafile: return vbCFMetafile;
    case vbPicTypeEMetafile: return vbCFEMetafile;
    default: return vbCFBitmap;
  }
}

}  // namespace

void Clear() {
  vb::FaultPoint("win.Clipboard.Clear");
  Entries().clear();
}

bool GetFormat(int32_t format) {
  vb::FaultPoint("win.Clipboard.GetFormat", Subject(format));
  return Find(format) != nullptr;
}

std::string GetText(int32_t format) {
  vb::FaultPoint("win.Clipboard.GetText", Subject(format));
  if (IsPictureFormat(format)) Mismatch();
  Entry* e = Find(format);
  if (!e) return {};
  // A private format may hold either kind, so the stored data decides once the format has passed.
  if (auto* text = std::get_if<std::string>(&e->data)) return *text;
  Mismatch();
}

void SetText(std::string_view text, int32_t format) {
  vb::FaultPoint("win.Clipboard.SetText", Subject(format));
  if (IsPictureFormat(format)) Mismatch();
  Put(format, std::string(text));
}

Picture GetData(int32_t format) {
  vb::FaultPoint("win.Clipboard.GetData", Subject(format));
  if (IsTextFormat(format)) Mismatch();
  if (format == 0) {
    // A picture stored under a private format is passed over here; only its own number finds it.
    for (const auto& e : Entries())
      if (IsPictureFormat(e.format))
        if (auto* p = std::get_if<Picture>(&e.data)) return *p;
    return {};
  }
  Entry* e = Find(format);
  if (!e) return {};
  if (auto* p = std::get_if<Picture>(&e->data)) return *p;
  Mismatch();
}

void SetData(const Picture& picture, int32_t format) {
  // Settled before the fault point, so the subject is the format really used: a metafile stored
  // with 0 is named vbCFMetafile.
  if (format == 0) format = FormatFor(picture);
  vb::FaultPoint("win.Clipboard.SetData", Subject(format));
  if (IsTextFormat(format)) Mismatch();
  Put(format, picture);
}

std::vector<int32_t> Formats() {
  std::vector<int32_t> out;
  for (const auto& e : Entries()) out.push_back(e.format);
  return out;
}

void Reset() {
  Entries().clear();
}

}  // namespace win::clipboard
