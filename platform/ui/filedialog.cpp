#include "platform/ui/filedialog.h"

#include <map>
#include <vector>

#include "platform/ui/user.h"
#include "platform/ui/window.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"
#include "platform/win/files.h"
#include "platform/win/paths.h"

namespace ui {

namespace {

std::vector<std::pair<std::string, std::string>> Filters(const std::string& filter) {
  std::vector<std::pair<std::string, std::string>> pairs;
  auto parts = vb::Split(filter, std::string(1, '\0'));
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].empty() && parts[i + 1].empty()) break;
    pairs.emplace_back(parts[i], parts[i + 1]);
  }
  return pairs;
}

std::string UpToNul(const std::string& s) {
  return s.substr(0, s.find('\0'));
}

bool Absolute(const std::string& path) {
  return (path.size() >= 2 && path[1] == ':') || path.starts_with("\\\\");
}

// The choice as the dialog returns it: absolute, with the default extension when it has none.
std::string Complete(const std::string& chosen, const OpenFileName& ofn) {
  std::string path = chosen;
  if (!Absolute(path)) {
    std::string dir = ofn.initialDir.empty() ? win::CurDir() : UpToNul(ofn.initialDir);
    if (!dir.empty() && dir.back() != '\\') dir += '\\';
    path = dir + path;
  }
  path = win::FullPath(path);
  auto name = win::SplitLast(path).second;
  if (name.find('.') == std::string::npos && !ofn.defExt.empty())
    path.append(".").append(UpToNul(ofn.defExt));
  return path;
}

// The checks a real dialog makes before it closes; a failed one is a warning, then the dialog again.
bool Acceptable(const std::string& path, const OpenFileName& ofn, bool save, const std::string& title) {
  auto [folder, name] = win::SplitLast(path);
  if ((ofn.flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && !win::PathFileExistsA(folder)) {
    MsgBox(path + "\r\nPath does not exist.\r\nPlease verify the correct path was given.",
           vbOKOnly + vbExclamation, title);
    return false;
  }
  if (!save && (ofn.flags & OFN_FILEMUSTEXIST) && !win::PathFileExistsA(path)) {
    MsgBox(path + "\r\nFile not found.\r\nPlease verify the correct file name was given.",
           vbOKOnly + vbExclamation, title);
    return false;
  }
  if (save && (ofn.flags & OFN_OVERWRITEPROMPT) && win::PathFileExistsA(path))
    return MsgBox(path + " already exists.\r\nDo you want to replace it?", vbYesNo + vbExclamation, title) ==
           vbYes;
  return true;
}

int32_t Show(OpenFileName& ofn, bool save) {
  FileDialogQuestion q;
  q.save = save;
  q.title = ofn.title.empty() ? (save ? "Save As" : "Open") : UpToNul(ofn.title);
  q.filters = Filters(ofn.filter);
  q.filterIndex = ofn.filterIndex;
  q.initialDir = UpToNul(ofn.initialDir);
  q.fileName = UpToNul(ofn.file);
  q.defaultExt = UpToNul(ofn.defExt);
  q.multiSelect = !save && (ofn.flags & OFN_ALLOWMULTISELECT) != 0;
  for (;;) {
    auto answer = CurrentUser().FileDialog(q);
    if (!answer || answer->files.empty()) return 0;
    std::vector<std::string> paths;
    for (const auto& f : answer->files) paths.push_back(Complete(f, ofn));
    bool ok = true;
    for (const auto& p : paths) ok = ok && Acceptable(p, ofn, save, q.title);
    if (!ok) continue;
    std::string file, title;
    int16_t offset = 0, extension = 0;
    if (paths.size() == 1) {
      auto [folder, name] = win::SplitLast(paths[0]);
      file = paths[0];
      title = name;
      offset = static_cast<int16_t>(folder.size());
      auto dot = name.rfind('.');
      extension = dot == std::string::npos ? 0 : static_cast<int16_t>(folder.size() + dot + 1);
    } else {
      // Several files of one folder: the folder, then each name.
      std::string folder = win::SplitLast(paths[0]).first;
      if (folder.size() > 3) folder.pop_back();  // "C:\d", but "C:\" for a root
      file = folder;
      for (const auto& p : paths) {
        auto [f, name] = win::SplitLast(p);
        std::string bare = f.size() > 3 ? f.substr(0, f.size() - 1) : f;
        if (!vb::TextEquals(bare, folder))
          vb::Raise(vb::errInvalidCall, "ui.FileDialog",
                    "The files chosen in one dialog lie in one folder: " + p);
        file.append(1, '\0').append(name);
      }
      file += '\0';
      offset = static_cast<int16_t>(folder.size() + 1);
    }
    if (static_cast<int32_t>(file.size()) + 1 > ofn.maxFile) return 0;  // the buffer is too small
    ofn.file = file + '\0';
    ofn.fileTitle = title;
    ofn.fileOffset = offset;
    ofn.fileExtension = extension;
    if (answer->filterIndex > 0) ofn.filterIndex = answer->filterIndex;
    if (answer->readOnly)
      ofn.flags |= OFN_READONLY;
    else
      ofn.flags &= ~OFN_READONLY;
    return 1;
  }
}

// The folder browser's window while it is open: it hears the selection the callback sends.
class BrowserWindow : public Window {
 public:
  BrowserWindow() : Window("#32770") {}
  int32_t WindowProc(const Message& m) override {
    if (m.msg == BFFM_SETSELECTIONA) {
      selection = m.text;
      return 1;
    }
    return Window::WindowProc(m);
  }
  std::string selection;
};

std::map<int32_t, std::string>& IdLists() {
  static std::map<int32_t, std::string> lists;
  return lists;
}

}  // namespace

int32_t GetOpenFileNameA(OpenFileName& ofn) {
  return Show(ofn, false);
}
int32_t GetSaveFileNameA(OpenFileName& ofn) {
  return Show(ofn, true);
}

int32_t SHBrowseForFolderA(const BrowseInfo& info) {
  BrowserWindow browser;
  browser.CreateWindow();
  if (info.callback) info.callback(browser.hWnd(), BFFM_INITIALIZED, 0);
  std::string start = UpToNul(browser.selection);
  // A start folder that does not exist leaves the browser at its default.
  if (!start.empty() && !win::PathFileExistsA(start)) start.clear();
  auto chosen = CurrentUser().BrowseForFolder(FolderQuestion{info.title, start});
  if (!chosen) return 0;
  std::string path = win::FullPath(*chosen);
  if ((info.flags & BIF_RETURNONLYFSDIRS) && !win::PathFileExistsA(path))
    vb::Raise(vb::errPathNotFound, "ui.BrowseForFolder", "The folder browser offers no folder " + path);
  auto& lists = IdLists();
  int32_t id = static_cast<int32_t>(lists.size()) + 1;
  lists[id] = path;
  return id;
}

bool SHGetPathFromIDListA(int32_t idList, std::string& path) {
  auto it = IdLists().find(idList);
  if (it == IdLists().end()) return false;
  path = it->second;
  return true;
}

}  // namespace ui
