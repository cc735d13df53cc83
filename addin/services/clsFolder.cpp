#include "addin/services/clsFolder.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/vb/error.h"
#include "platform/vb/text.h"
#include "platform/win/files.h"
#include "platform/win/paths.h"

namespace {

// folder\name, built in one piece.
std::string Child(const std::string& folder, std::string_view name) {
  std::string path;
  path.reserve(folder.size() + 1 + name.size());
  return path.append(folder).append("\\").append(name);
}

}  // namespace

std::string clsFolder::Name() const {
  return win::SplitLast(full_path_).second;
}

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
  unspelled_.clear();
  std::vector<win::FolderEntry> entries, unspelled;
  vb::Handler h("clsFolder.InitFolder");
  if (!h.Trap([&] { entries = win::DirEntries(full_path_, win::vbDirectory, &unspelled); })) return;
  GetFiles(entries);
  GetFolders(entries);
  if (!unspelled.empty()) GetUnspelled(unspelled);
}

void clsFolder::GetUnspelled(const std::vector<win::FolderEntry>& entries) {
  const auto patterns = vb::Split(patterns_.empty() ? std::string("*.*") : patterns_, ";");
  for (const auto& entry : entries) {
    bool wanted = entry.folder;
    for (const std::string& piece : patterns) {
      const std::string pattern = vb::Trim(piece);
      if (!pattern.empty() && win::WildcardMatch(pattern, entry.name)) wanted = true;
    }
    if (wanted) unspelled_.push_back({Child(full_path_, entry.name), entry.folder, entry.forbidden});
  }
}

bool clsFolder::GetFiles(const std::vector<win::FolderEntry>& entries) {
  vb::Handler h("clsFolder.GetFiles");
  return h.Trap([&] {
    std::string list = patterns_.empty() ? std::string("*.*") : patterns_;
    std::vector<std::shared_ptr<clsFile>> found;
    std::vector<bool> taken(entries.size());
    for (const std::string& piece : vb::Split(list, ";")) {
      std::string pattern = vb::Trim(piece);
      if (pattern.empty()) continue;  // an empty pattern matches nothing
      for (size_t i = 0; i < entries.size(); ++i) {
        const auto& entry = entries[i];
        // An entry found by an earlier pattern is listed once.
        if (entry.folder || taken[i] || !win::WildcardMatch(pattern, entry.name)) continue;
        taken[i] = true;
        auto file = std::make_shared<clsFile>();
        file->SetFullName(Child(full_path_, entry.name));
        found.push_back(std::move(file));
      }
    }
    // Sorted by Name once, not by a search per file: equal names keep the order they were found in.
    const auto name = [](const std::shared_ptr<clsFile>& file) { return clsFile::NameOf(file->FullName()); };
    std::stable_sort(found.begin(), found.end(), [&](const auto& a, const auto& b) {
      return vb::StrComp(name(a), name(b), vb::vbTextCompare) < 0;
    });
    // Two names differing in case only are one file to Windows: the first found is listed.
    for (auto& file : found)
      if (!files_->Contains(file->FullName())) files_->Add(file, file->FullName());
  });
}

bool clsFolder::GetFolders(const std::vector<win::FolderEntry>& entries) {
  vb::Handler h("clsFolder.GetFolders");
  return h.Trap([&] {
    // The listing comes sorted by name without case, the order the list keeps.
    for (const auto& entry : entries) {
      if (!entry.folder || folders_->Contains(entry.name)) continue;
      // Listed as a folder, and not hidden: no need to ask the disk again.
      auto folder = std::make_shared<clsFolder>();
      folder->Read(Child(full_path_, entry.name), patterns_);
      folders_->Add(std::move(folder), entry.name);
    }
  });
}
