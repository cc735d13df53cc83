#include "addin/services/modFolderChoose.h"

#include "platform/ui/filedialog.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"
#include "platform/vb/error.h"

namespace modFolderChoose {

namespace {
// The start folder of the browser being shown, NUL-terminated, for its callback.
std::string& StartFolder() {
  static std::string folder;
  return folder;
}
}  // namespace

std::string BrowseForFolder(std::string_view title, std::string_view startFolder, int32_t ownerHwnd) {
  std::string result;
  vb::Handler handler("modFolderChoose.BrowseForFolder");
  handler.Trap([&] {
    StartFolder() = std::string(startFolder) + '\0';
    ui::BrowseInfo info;
    info.hwndOwner = ownerHwnd;
    info.title = std::string(title);
    info.flags = ui::BIF_RETURNONLYFSDIRS;
    info.callback = [](int32_t hwnd, int32_t msg, int32_t lParam) {
      return BrowseCallbackProc(hwnd, static_cast<uint32_t>(msg), lParam, 0);
    };
    int32_t idList = ui::SHBrowseForFolderA(info);
    if (idList == 0) return;
    std::string buffer(512, '\0');
    ui::SHGetPathFromIDListA(idList, buffer);
    result = buffer.substr(0, buffer.find('\0'));
  });
  return result;
}

int32_t BrowseCallbackProc(int32_t hwnd, uint32_t uMsg, int32_t lParam, int32_t lpData) {
  vb::TryCall([&] {
    if (uMsg == ui::BFFM_INITIALIZED) ui::SendMessageA(hwnd, ui::BFFM_SETSELECTIONA, 1, StartFolder());
  });
  return 0;
}

}  // namespace modFolderChoose
