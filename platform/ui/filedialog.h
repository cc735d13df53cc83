#pragma once
// The common dialogs: GetOpenFileNameA and GetSaveFileNameA over the OPENFILENAME record, and the
// shell's folder browser. The User chooses; the record comes back as Windows fills it.
#include <cstdint>
#include <functional>
#include <string>

namespace ui {

enum OpenFileNameFlags : int32_t {
  OFN_READONLY = 0x1,
  OFN_OVERWRITEPROMPT = 0x2,
  OFN_HIDEREADONLY = 0x4,
  OFN_NOCHANGEDIR = 0x8,
  OFN_ALLOWMULTISELECT = 0x200,
  OFN_PATHMUSTEXIST = 0x800,
  OFN_FILEMUSTEXIST = 0x1000,
  OFN_EXPLORER = 0x80000,
  OFN_LONGNAMES = 0x200000,
};

// The fields of OPENFILENAME the dialogs read and fill. Texts hold NUL characters where Windows puts
// them: the filter is "description\0pattern\0...\0\0"; after several files are chosen, file is
// "folder\0name\0name\0\0".
struct OpenFileName {
  int32_t lStructSize = 76;
  int32_t hwndOwner = 0;
  std::string filter;
  int32_t filterIndex = 0;
  std::string file;       // in: the initial file name; out: the choice
  int32_t maxFile = 260;  // the size of the file buffer; a choice that does not fit fails
  std::string fileTitle;  // out: the chosen file's name
  std::string initialDir;
  std::string title;
  int32_t flags = 0;
  int16_t fileOffset = 0;     // out: where the name starts in file, from 0
  int16_t fileExtension = 0;  // out: where the extension starts (after the "."), 0 without one
  std::string defExt;
};

// Nonzero when the person chose; 0 on Cancel or failure, the record then unchanged.
int32_t GetOpenFileNameA(OpenFileName& ofn);
int32_t GetSaveFileNameA(OpenFileName& ofn);

enum BrowseInfoFlags : int32_t { BIF_RETURNONLYFSDIRS = 0x1 };
enum BrowseMessages : int32_t { BFFM_INITIALIZED = 1 };

// The fields of BROWSEINFO the folder browser uses; the callback gets the browser's window and
// BFFM_INITIALIZED, and may send it BFFM_SETSELECTIONA with a folder to start in.
struct BrowseInfo {
  int32_t hwndOwner = 0;
  std::string title;
  int32_t flags = 0;
  std::function<int32_t(int32_t hwnd, int32_t msg, int32_t lParam)> callback;
};

// An item list of the chosen folder, 0 on Cancel; SHGetPathFromIDListA gives its path.
int32_t SHBrowseForFolderA(const BrowseInfo& info);
bool SHGetPathFromIDListA(int32_t idList, std::string& path);

}  // namespace ui
