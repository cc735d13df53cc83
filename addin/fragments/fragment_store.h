#pragma once
// The fragment library in memory: the folder tree shown in a tree view, every fragment (".bas") and
// shortcut (".lnk") file below the library root in load order (mcolFiles), and the rows a folder lists.
// A shortcut row is grey (&H6E6E6E), keyed by its resolved target and tagged with its own path; the
// colour alone tells the two kinds of row apart. The Fragment Builder owns one store; the fragment
// editor and the library's maintenance work through the same operations.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "addin/codegen/fragment_folders.h"
#include "addin/services/clsFile.h"
#include "platform/vb/collection.h"
#include "platform/win/files.h"

class clsFolder;

namespace ui {
class ListItem;
class ListView;
class Node;
class TreeView;
}  // namespace ui

// The folder and row selected when the Fragment Builder last closed: process-wide, never on disk.
inline std::string mstrLastFolder;
inline std::string mstrLastFragment;

namespace basGlobal {
// The fragments' globals above as they are before the add-in first connects, then codegen and the
// layers below (CodegenStateReset); a new global of the layer is reset here. Tests call it.
void FragmentsStateReset();
}  // namespace basGlobal

class FragmentStore {
 public:
  using FileCollection = vb::Collection<std::shared_ptr<clsFile>>;

  static constexpr int32_t kShortcutColor = 0x6E6E6E;
  static bool IsShortcutRow(const ui::ListItem& row);

  // The library root, modCodeFolders.FragmentsFolder().
  static std::string Root();

  // Loads the library into the tree and mcolFiles. False, with tree and files as they were, when the
  // root folder is missing. prepare runs between clearing the tree and adding its root node.
  bool Load(ui::TreeView& tree, const std::function<void()>& prepare = {});
  // The sub-folders of the folder below the node, recursively, each folder's files into mcolFiles;
  // references is the folder filter as FragmentFolderItemsGet read it for this load.
  void FolderToTreeView(const clsFolder& folder, const std::shared_ptr<ui::Node>& node, ui::TreeView& tree,
                        const std::shared_ptr<ItemCollection>& references);

  // Rebuilds the rows of a folder: its fragments in collection order, then the shortcuts whose target
  // exists and is not listed yet. An empty key lists the whole library.
  void ItemsAdd(const std::string& folderKey, ui::ListView& list);

  // The target of a shortcut file, its full path normalised, re-based into this library (and saved
  // so) when it lies in another copy of it; "" for a missing or unreadable link (reported), and for a
  // target outside the library or one that is not a fragment file.
  std::string ShortCutTargetPath(const std::string& linkPath);
  // A target in some other copy of the library ("...\Fragments\rel") moved into this root.
  bool ShortcutTargetRebase(std::string& target) const;
  // A shortcut "<target file name>.lnk" to the target in the folder; False when either is missing.
  bool CreateShortCut(const std::string& targetPath, const std::string& folderPath);
  // The row's file (a shortcut row's .lnk) renamed within its folder, its extension kept; newName
  // receives the new full path. False, unreported, when nothing was moved.
  bool FragmentFileRename(const ui::ListItem& row, std::string& newName);
  void FileCollectionRekey(const std::string& oldKey, const std::string& newKey);
  // The collection entry behind a row: a fragment row's own file, a shortcut row's .lnk file.
  std::shared_ptr<clsFile> RowFile(const ui::ListItem& row) const;

  // Whether a path lies inside the library root as the file system finds it: "." and "..", either
  // separator and letter case taken as it takes them.
  static bool InsideRoot(const std::string& target);
  // Raises 75 naming the file when a write through the path (or, with entryItself, a delete or a
  // rename of the entry it names) would land outside the library once symbolic links are followed;
  // what the caller would have done ("saved", "deleted") completes the message.
  static void RefuseOutside(const std::string& path, bool entryItself, const std::string& what);

  std::shared_ptr<FileCollection> mcolFiles = std::make_shared<FileCollection>();

 private:
  // Tells once which files the load left out because Windows cannot name them, and why.
  void TellUnspelled();

  // What was told once a session and is not told again: links that could not be read or saved, and
  // files left out because Windows cannot name them.
  std::set<std::string> told_;
  // The names left out by the load under way.
  std::vector<win::FolderEntry> unspelled_;
};
