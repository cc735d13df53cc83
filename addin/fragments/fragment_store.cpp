#include "addin/fragments/fragment_store.h"

#include <optional>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "addin/codegen/fragment_folders.h"
#include "addin/codegen/globals.h"
#include "addin/services/clsFolder.h"
#include "addin/services/file_utilities.h"
#include "addin/services/modCodeFolders.h"
#include "addin/services/text_utilities.h"
#include "platform/com/wsh_shell.h"
#include "platform/ui/listview.h"
#include "platform/ui/treeview.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"
#include "platform/win/files.h"
#include "platform/win/paths.h"

namespace {

constexpr const char* kFilter = "*.bas;*.lnk";

// A folder lists its own files and those of the folders below it: whole folder names, without case.
bool InFolder(std::string_view path, std::string_view folderKey) {
  if (path.size() < folderKey.size() || !vb::TextEquals(path.substr(0, folderKey.size()), folderKey))
    return false;
  return path.size() == folderKey.size() || path[folderKey.size()] == '\\' || folderKey.back() == '\\';
}

// Without ".lnk" and, for Loop.bas.lnk, without ".bas" too.
std::string ShortcutText(const clsFile& link) {
  std::string text = link.Name();
  if (vb::TextEquals(vb::Right(text, 3), "bas")) text = vb::Left(text, vb::Len(text) - 4);
  return text;
}

bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

// A full path: a drive and its root, or a UNC path. A link holds full paths; anything else lists nothing.
bool IsFullPath(const std::string& path) {
  const char letter = static_cast<char>(path.empty() ? 0 : path[0] | 0x20);
  return (path.size() >= 3 && letter >= 'a' && letter <= 'z' && path[1] == ':' && IsSeparator(path[2])) ||
         (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1]));
}

// A full path as the file system takes it: "." and ".." resolved, either separator read as a backslash;
// "" for one it cannot read. Any other text stays as it is.
std::string Normalised(const std::string& path) {
  if (!IsFullPath(path)) return path;
  std::string full;
  vb::TryCall([&] { full = win::FullPath(path); });
  return full;
}

std::shared_ptr<com::WshShortcut> Shortcut(const std::string& linkPath) {
  return com::CreateObject<com::WshShell>("WScript.Shell")->CreateShortcut(linkPath);
}

}  // namespace

bool FragmentStore::IsShortcutRow(const ui::ListItem& row) {
  return row.ForeColor() == kShortcutColor;
}

std::string FragmentStore::Root() {
  return modCodeFolders::FragmentsFolder();
}

bool FragmentStore::Load(ui::TreeView& tree, const std::function<void()>& prepare) {
  clsFolder root;
  if (!root.InitFolder(Root(), kFilter)) return false;
  tree.Nodes().Clear();
  if (prepare) prepare();
  auto node = tree.Nodes().Add({}, ui::tvwLast, root.FullPath(), root.Name(), "FolderClosed");
  node->SetExpandedImage("FolderOpen");
  node->SetTag("Folder");
  mcolFiles = std::make_shared<FileCollection>();
  unspelled_.clear();
  // The filter file is read once a load: a change to it in the middle of one is not for a person to see.
  FolderToTreeView(root, node, tree, basGlobal::FragmentFolderItemsGet());
  node->SetExpanded(true);
  TellUnspelled();
  return true;
}

void FragmentStore::TellUnspelled() {
  constexpr size_t kNamed = 10;
  // By reason: names Windows-1252 cannot spell, and names with a character no Windows name holds.
  std::vector<std::string> news[2];
  for (auto& entry : unspelled_)
    if (told_.insert(entry.name).second) news[entry.forbidden ? 1 : 0].push_back(std::move(entry.name));
  unspelled_.clear();
  static constexpr const char* kWhy[] = {
      "The fragment library leaves out what Windows-1252 cannot spell the name of (\"?\" stands for each "
      "such character): ",
      "The fragment library leaves out what is named with a character Windows does not allow in a file "
      "name (a control character or one of < > : \" / \\ | ? *): "};
  std::string said;
  for (int reason = 0; reason < 2; ++reason) {
    const auto& names = news[reason];
    if (names.empty()) continue;
    said += (said.empty() ? "" : vb::vbCrLf) + kWhy[reason];
    for (size_t i = 0; i < names.size() && i < kNamed; ++i) said += (i ? "; " : "") + names[i];
    if (names.size() > kNamed) said += "; and " + std::to_string(names.size() - kNamed) + " more";
  }
  if (said.empty()) return;
  vb::ReportError(vb::Error(vb::errBadFileNameOrNumber, "frmFragments.FolderToTreeView", said), 0,
                  "frmFragments.FolderToTreeView");
}

void FragmentStore::FolderToTreeView(const clsFolder& folder, const std::shared_ptr<ui::Node>& node,
                                     ui::TreeView& tree, const std::shared_ptr<ItemCollection>& references) {
  vb::Handler h("frmFragments.FolderToTreeView");
  unspelled_.insert(unspelled_.end(), folder.Unspelled().begin(), folder.Unspelled().end());
  for (const auto& sub : *folder.Folders()) {
    if (!basGlobal::FragmentFolderCheck(sub->FullPath(), references)) continue;
    std::shared_ptr<ui::Node> child;
    if (!h.Trap([&] {
          child = tree.Nodes().Add(node->Key(), ui::tvwChild, sub->FullPath(), sub->Name(), "FolderClosed");
          child->SetExpandedImage("FolderOpen");
          child->SetTag("Folder");
        }))
      continue;
    FolderToTreeView(*sub, child, tree, references);
  }
  for (const auto& file : *folder.Files()) h.Trap([&] { mcolFiles->Add(file, file->FullName()); });
}

void FragmentStore::ItemsAdd(const std::string& folderKey, ui::ListView& list) {
  list.ListItems().Clear();
  vb::Handler h("frmFragments.ItemsAdd");
  std::vector<std::shared_ptr<clsFile>> shortcuts;
  std::unordered_set<std::string> linked;  // the targets of listed shortcuts, without case
  h.Trap([&] {
    const auto references = basGlobal::FragmentFolderItemsGet();
    // A folder's files come one after another: the filter is asked once per run of them.
    std::optional<std::string_view> lastFolder;
    bool suits = false;
    for (const auto& file : *mcolFiles) {
      const std::string_view fullName = file->FullName();
      const size_t start = clsFile::NameStart(fullName);
      if (start == 0) continue;
      const std::string_view folder = fullName.substr(0, start - 1);
      if (!folderKey.empty() && !InFolder(folder, folderKey)) continue;
      if (folder != lastFolder) {
        lastFolder = folder;
        suits = basGlobal::FragmentFolderCheck(std::string(folder), references);
      }
      if (!suits) continue;
      if (vb::TextEquals(clsFile::ExtensionOf(fullName), "lnk"))
        shortcuts.push_back(file);
      else
        list.ListItems().Add(0, file->FullName(), file->Name());
    }
    for (const auto& link : shortcuts) {
      const std::string target = ShortCutTargetPath(link->FullName());
      if (target.empty()) continue;
      std::string key = vb::LCase(target);
      if (linked.count(key)) continue;
      // A target listed already needs no look at the disk: its file has a row under its own name.
      const auto* entry = mcolFiles->Find(target);
      if ((entry && list.ListItems().Exists((*entry)->FullName())) || !basGlobal::FileExists(target))
        continue;
      linked.insert(std::move(key));
      auto row = list.ListItems().Add(0, target, ShortcutText(*link));
      row->SetForeColor(kShortcutColor);
      row->SetTag(link->FullName());
    }
  });
}

std::string FragmentStore::ShortCutTargetPath(const std::string& linkPath) {
  std::string target;
  std::shared_ptr<com::WshShortcut> shortcut;
  vb::Handler h("frmFragments.ShortCutTargetPath");
  // A link's trouble is told once a session, not at every listing.
  const auto step = [&](const std::function<void()>& f) {
    if (told_.count(linkPath)) return vb::TryCall(f).first;
    if (h.Trap(f)) return true;
    told_.insert(linkPath);
    return false;
  };
  if (!step([&] {
        shortcut = Shortcut(linkPath);
        // Compared in full, "." and ".." resolved and either separator taken, as the file system will.
        target = Normalised(shortcut->TargetPath());
      }))
    return {};
  const std::string root = Root();
  if (!vb::TextEquals(vb::Left(target, vb::Len(root)), root) && ShortcutTargetRebase(target) &&
      InsideRoot(target)) {
    shortcut->SetTargetPath(target);
    // Listed with its new target all the same.
    step([&] {
      RefuseOutside(linkPath, false, "saved");
      shortcut->Save();
    });
  }
  // Only a fragment file: not the link itself, nor another link, nor anything else.
  if (!IsFullPath(target) || !vb::TextEquals(clsFile::ExtensionOf(target), "bas")) return {};
  return InsideRoot(target) ? target : std::string();
}

bool FragmentStore::ShortcutTargetRebase(std::string& target) const {
  const std::string marker = "\\Fragments\\";
  const int32_t at = vb::InStrRev(target, marker, -1, vb::vbTextCompare);
  if (at == 0) return false;
  target = Normalised(basGlobal::PathWithSlash(Root()) + vb::Mid(target, at + vb::Len(marker)));
  return true;
}

bool FragmentStore::InsideRoot(const std::string& target) {
  return win::LiesWithin(target, Root(), win::Links::AsNamed);
}

void FragmentStore::RefuseOutside(const std::string& path, bool entryItself, const std::string& what) {
  if (win::LiesWithin(path, Root(), entryItself ? win::Links::ToEntry : win::Links::ToTarget)) return;
  vb::Raise(vb::errPathFileAccess, {},
            "The file " + path + " lies outside the fragment library " + Root() +
                " (by its path or through a symbolic link): it was not " + what + ".");
}

bool FragmentStore::CreateShortCut(const std::string& targetPath, const std::string& folderPath) {
  if (!basGlobal::FileExists(targetPath) || !win::PathFileExistsA(folderPath)) return false;
  vb::Handler h("frmFragments.CreateShortCut");
  return h.Trap([&] {
    const std::string link =
        basGlobal::PathWithSlash(folderPath) + modCodeFolders::FileNameOfPath(targetPath) + ".lnk";
    RefuseOutside(link, false, "written");
    auto shortcut = Shortcut(link);
    shortcut->SetTargetPath(targetPath);
    shortcut->Save();
  });
}

std::shared_ptr<clsFile> FragmentStore::RowFile(const ui::ListItem& row) const {
  auto* entry = mcolFiles->Find(IsShortcutRow(row) ? row.Tag() : row.Key());
  return entry ? *entry : nullptr;
}

bool FragmentStore::FragmentFileRename(const ui::ListItem& row, std::string& newName) {
  const std::string oldKey = IsShortcutRow(row) ? row.Tag() : row.Key();
  auto entry = RowFile(row);
  if (!entry || newName.empty()) return false;
  std::string newPath;
  bool moved = vb::TryCall([&] {
                 newPath = basGlobal::PathWithSlash(entry->Path()) + newName + "." + entry->Extension();
                 win::Name(entry->FullName(), newPath);
               }).first;
  newName = newPath;
  // A taken name fails the move; the file already there is no success.
  if (!moved || !basGlobal::FileExists(newPath)) return false;
  FileCollectionRekey(oldKey, newPath);
  return true;
}

void FragmentStore::FileCollectionRekey(const std::string& oldKey, const std::string& newKey) {
  auto file = std::make_shared<clsFile>();
  file->SetFullName(newKey);
  // Taken out first: a new name differing only in letter case has the same key.
  mcolFiles->Remove(oldKey);
  mcolFiles->Add(file, newKey);
}

void basGlobal::FragmentsStateReset() {
  mstrLastFolder.clear();
  mstrLastFragment.clear();
  CodegenStateReset();
}
