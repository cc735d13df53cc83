#include "addin/services/modClipboard.h"

#include <memory>
#include <vector>

#include "addin/services/frmImageStorage.h"
#include "platform/vb/error.h"
#include "platform/win/clipboard.h"

namespace modClipboard {

namespace {

namespace cb = win::clipboard;

// Saves may nest (an error reported while start-up holds the clipboard saves it again). Each open
// save has a parking place of its own: a nested save moves the picture parked by the saves around it
// here, and its restore moves it back, so the outer restore still finds its picture.
struct Borrowing {
  int32_t open = 0;
  std::vector<win::Picture> parkedOutside;
};
Borrowing& State() {
  static Borrowing state;
  return state;
}

bool IsParked(int32_t format) {
  return format == win::vbCFBitmap || format == win::vbCFDIB || format == win::vbCFEMetafile ||
         format == win::vbCFMetafile;
}

ui::Image& Parking() {
  return *ui::Default<frmImageStorage>()->imgStorage;
}

}  // namespace

void ClipboardSave(int32_t& format, vb::Variant& data, std::string& text) {
  Borrowing& state = State();
  if (state.open++ > 0) {
    win::Picture outside;
    if (ui::Default<frmImageStorage>()->Loaded()) {
      outside = Parking().Picture();
      Parking().SetPicture({});
    }
    state.parkedOutside.push_back(std::move(outside));
  }
  vb::TryCall([&] {
    // In order of preference; the first format present is kept.
    static const int32_t order[] = {win::vbCFRTF,  win::vbCFText,      win::vbCFBitmap,
                                    win::vbCFDIB,  win::vbCFEMetafile, win::vbCFFiles,
                                    win::vbCFLink, win::vbCFMetafile,  win::vbCFPalette};
    for (int32_t f : order) {
      if (!cb::GetFormat(f)) continue;
      if (f == win::vbCFRTF) {
        data = cb::GetText(win::vbCFRTF);
        text = cb::GetText(win::vbCFText);
      } else if (f == win::vbCFText) {
        data = cb::GetText(win::vbCFText);
      } else if (IsParked(f)) {
        Parking().SetPicture(cb::GetData(f));
      } else {
        data = std::make_shared<win::Picture>(cb::GetData(f));
      }
      format = f;  // only once the content is read
      return;
    }
    data = vb::Variant::Null();
    format = 0;
  });
}

void ClipboardRestore(int32_t& format, vb::Variant& data, std::string& text) {
  bool restored = vb::TryCall([&] {
                    if (format == 0) return;
                    cb::Clear();
                    switch (format) {
                      case win::vbCFText: cb::SetText(vb::CStr(data), win::vbCFText); break;
                      case win::vbCFRTF:
                        cb::SetText(vb::CStr(data), win::vbCFRTF);
                        cb::SetText(text, win::vbCFText);
                        break;
                      case win::vbCFLink:
                      case win::vbCFPalette:
                      case win::vbCFFiles: cb::SetData(*data.As<win::Picture>(), format); break;
                      case win::vbCFBitmap:
                      case win::vbCFMetafile:
                      case win::vbCFDIB:
                      case win::vbCFEMetafile: cb::SetData(Parking().Picture(), format); break;
                      default: break;
                    }
                  }).first;
  Borrowing& state = State();
  if (state.open > 0) --state.open;
  if (!state.parkedOutside.empty()) {
    Parking().SetPicture(std::move(state.parkedOutside.back()));
    state.parkedOutside.pop_back();
  } else if (state.open == 0 && restored) {
    // After a failed restore the form stays loaded until a later restore unloads it.
    vb::TryCall([] { ui::Unload(*ui::Default<frmImageStorage>()); });
  }
}

}  // namespace modClipboard
