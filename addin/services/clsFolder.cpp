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

// The names a Dir listing gives, taken whole before anything else starts a listing of its own.
std::vector<std::string> Listing(const std::string& pathname, int32_t attributes) {
  std::vector<std::string> names;
  for (std::string name = win::Dir(pathname, attributes); !name.empty(); name = win::Dir())
    names.push_back(std::move(name));
  return names;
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
  full_path_ = std::string(sFolder);
  if (!full_path_.empty() && full_path_.back() == '\\') full_path_.pop_back();
  patterns_ = std::string(ExtensionFiles);
  GetFiles(patterns_);
  GetFolders();
  return true;
}

bool clsFolder::GetFiles(std::string_view patterns) {
  files_ = std::make_shared<FileList>();
  vb::Handler h("clsFolder.GetFiles");
  return h.Trap([&] {
    std::string list = patterns.empty() ? std::string("*.*") : std::string(patterns);
    for (const std::string& piece : vb::Split(list, ";")) {
      std::string pattern = vb::Trim(piece);
      if (pattern.empty()) continue;  // an empty pattern matches nothing
      for (const std::string& name : Listing(full_path_ + "\\" + pattern, win::vbNormal)) {
        std::string fullName = full_path_ + "\\" + name;
        if (files_->Contains(fullName)) continue;  // found by an earlier pattern
        auto file = std::make_shared<clsFile>();
        file->SetFullName(fullName);
        std::string sortName = file->Name();
        InsertSorted(*files_, std::move(file), sortName, fullName);
      }
    }
  });
}

bool clsFolder::GetFolders() {
  folders_ = std::make_shared<FolderList>();
  vb::Handler h("clsFolder.GetFolders");
  return h.Trap([&] {
    for (const std::string& name : Listing(full_path_ + "\\", win::vbDirectory)) {
      if (name == "." || name == "..") continue;
      std::string path = full_path_ + "\\" + name;
      // A name the file listing just gave is a file: no need to ask the disk again.
      if ((files_ && files_->Contains(path)) || !(win::GetAttr(path) & win::vbDirectory)) continue;
      auto folder = std::make_shared<clsFolder>();
      folder->InitFolder(path, patterns_);
      InsertSorted(*folders_, std::move(folder), name, name);
    }
  });
}
