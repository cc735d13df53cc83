#pragma once
// The system's folder browser, opened with a start folder already selected.
#include <cstdint>
#include <string>
#include <string_view>

namespace modFolderChoose {

// The chosen folder's path; "" when the person cancelled (or on an error, which is reported).
std::string BrowseForFolder(std::string_view title, std::string_view startFolder, int32_t ownerHwnd);
// The browser's callback: at its start, selects the start folder.
int32_t BrowseCallbackProc(int32_t hwnd, uint32_t uMsg, int32_t lParam, int32_t lpData);

}  // namespace modFolderChoose
