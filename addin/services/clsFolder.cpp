#include "addin/services/clsFolder.h"

#include <vector>

#include "platform/vb/error.h"
#include "platform/vb/text.h"
#include "platform/win/files.h"
#include "platform/win/paths.h"

namespace {

// Where an entry named `name` goes in a list sorted by name: before the first one that compares
// greater without case, so equal names keep the order they were found in. The list is kept sorted,
// so the place is found by halving.
template <class List, class NameOf>
int32_t InsertPosition(const List& list, const std::string& name, NameOf nameOf) {
  int32_t lo = 1, hi = list.Count() + 1;
  while (lo < hi) {
    int32_t mid = lo + (hi - lo) / 2;
    if (vb::StrComp(nameOf(list.Item(mid)), name, vb::vbTextCompare) > 0)
      hi = mid;
    else
      lo = mid + 1;
  }
  return lo;
}

template <class List, class T>
void InsertSorted(List& list, T item, const std::string& name, const std::string& key) {
  int32_t at = InsertPosition(list, name, [](const T& entry) { return entry->Name(); });
  if (at > list.Count())
    list.Add(std::move(item), key);
  else
    list.AddBefore(std::move(item), key, at);
}

}  // namespace

std::string clsFolder::Name() const { return win::SplitLast(full_path_).second; }

bool clsFolder::FolderExists(std::string_view path) {
  bool exists = false;
  vb::TryCall([&] {
    int32_t attributes = win::GetAttr(path);
    exists = (attributes & win::vbDirectory) && !(attributes & (win::vbHidden | win::vbSystem));
  });
  return exists;
}

bool clsFolder::InitFolder(std::string_view sFolder, std::string_view ExtensionFiles) {
  if (!FolderExists(sFolder)) return false;
  std::string path(sFolder);
  if (!path.empty() && path.back() == '\\') path.pop_back();
  Read(std::move(path), ExtensionFiles);
  return true;
}

// One listing of the folder serves every pattern and the sub-folders.
void clsFolder::Read(std::string path, std::string_view patterns) {
  full_path_ = std::move(path);
  patterns_ = std::string(patterns);
  files_ = std::make_shared<FileList>();
  folders_ = std::make_shared<FolderList>();
  std::vector<win::FolderEntry> entries;
  vb::Handler h("clsFolder.InitFolder");
  if (!h.Trap([&] { entries = win::DirEntries(full_path_, win::vbDirectory); })) return;
  GetFiles(entries);
  GetFolders(entries);
}

bool clsFolder::GetFiles(const std::vector<win::FolderEntry>& entries) {
  vb::Handler h("clsFolder.GetFiles");
  return h.Trap([&] {
    std::string list = patterns_.empty() ? std::string("*.*") : patterns_;
    for (const std::string& piece : vb::Split(list, ";")) {
      std::string pattern = vb::Trim(piece);
      if (pattern.empty()) continue;  // an empty pattern matches nothing
      for (const auto& entry : entries) {
        if (entry.folder || !win::WildcardMatch(pattern, entry.name)) continue;
        std::string fullName = full_path_ + "\\" + entry.name;
        if (files_->Contains(fullName)) continue;  // found by an earlier pattern
        auto file = std::make_shared<clsFile>();
        file->SetFullName(fullName);
        std::string sortName = file->Name();
        InsertSorted(*files_, std::move(file), sortName, fullName);
      }
    }
  });
}

bool clsFolder::GetFolders(const std::vector<win::FolderEntry>& entries) {
  vb::Handler h("clsFolder.GetFolders");
  return h.Trap([&] {
    for (const auto& entry : entries) {
      if (!entry.folder) continue;
      // Listed as a folder, and not hidden: no need to ask the disk again.
      auto folder = std::make_shared<clsFolder>();
      folder->Read(full_path_ + "\\" + entry.name, patterns_);
      InsertSorted(*folders_, std::move(folder), entry.name, entry.name);
    }
  });
}
