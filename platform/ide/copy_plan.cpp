#include "platform/ide/copy_plan.h"

#include <unistd.h>

#include <filesystem>

#include "platform/ide/component.h"
#include "platform/ide/components.h"
#include "platform/ide/enums.h"
#include "platform/ide/project.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"
#include "platform/win/files.h"
#include "platform/win/paths.h"

namespace ide {

namespace fs = std::filesystem;

CopyPlan::CopyPlan(std::vector<std::shared_ptr<VBProject>> projects, const std::string& linuxFolder)
    : projects_(std::move(projects)) {
  // Each file's Linux path, worked out once: each takes a look at the disk.
  auto linuxPath = [&](const std::string& path) -> const std::string& {
    auto known = linuxPaths_.find(path);
    return known != linuxPaths_.end() ? known->second
                                      : linuxPaths_.emplace(path, win::LinuxPath(path)).first->second;
  };
  std::vector<std::string> sources;
  for (const auto& project : projects_) {
    if (project->FileName().empty())
      vb::Raise(vb::errPathFileAccess, "ide", "project " + project->Name() + " was never saved");
    sources.push_back(linuxPath(project->FileName()));
    for (const auto& component : *project->VBComponents())
      if (!component->FileNames(1).empty()) sources.push_back(linuxPath(component->FileNames(1)));
  }
  // Linux paths as worked out are absolute and plain: a folder holds a file when it begins its path.
  fs::path root = sources.empty() ? fs::path("/") : fs::path(sources.front()).parent_path();
  for (const auto& file : sources)
    while (root.has_relative_path() && !file.starts_with(root.string() + "/")) root = root.parent_path();
  root_ = root.string();
  target_ = win::LinuxPath(win::WindowsPath(fs::absolute(linuxFolder).lexically_normal().string()));
  if (target_.size() > 1 && target_.back() == '/') target_.pop_back();
  folder_ = win::WindowsPath(target_);
  if (folder_.back() == '\\') folder_.pop_back();  // the root of a drive
  for (const auto& project : projects_) {
    const std::string& vbp = linuxPath(project->FileName());
    destinationAt_.emplace(vbp, files_.size());
    const fs::path projectFolder = fs::path(LinuxDestinationOf(vbp)).parent_path();
    files_.push_back(win::WindowsPath(LinuxDestinationOf(vbp)));
    for (const auto& component : *project->VBComponents()) {
      if (component->Type() == vbext_ct_Document) continue;  // its host keeps it
      if (component->FileNames(1).empty()) {
        files_.push_back(
            win::WindowsPath((projectFolder / vb::ToUtf8(NewComponentFile({}, *component))).string()));
        continue;
      }
      const std::string& source = linuxPath(component->FileNames(1));
      const fs::path member = LinuxDestinationOf(source);
      destinationAt_.emplace(source, files_.size());
      files_.push_back(win::WindowsPath(member.string()));
      // A side file goes beside its member.
      if (component->FileCount() == 2)
        files_.push_back(win::WindowsPath(
            (member.parent_path() / fs::path(win::LinuxPath(component->FileNames(2))).filename()).string()));
    }
  }
}

std::string CopyPlan::LinuxDestinationOf(const std::string& linuxPath) const {
  return (fs::path(target_) / fs::path(linuxPath).lexically_relative(root_)).string();
}

std::string CopyPlan::DestinationOf(const std::string& linuxPath) const {
  if (auto known = destinationAt_.find(linuxPath); known != destinationAt_.end())
    return files_[known->second];
  return win::WindowsPath(LinuxDestinationOf(linuxPath));
}

std::vector<std::string> CopyPlan::Write() {
  // A folder not there yet (in any letter case) is written whole, folders below it and all.
  const bool fresh = !win::EntryExists(folder_);
  // The folders the copy makes, removed again should it fail (those still empty).
  std::vector<std::string> made;
  auto make = [&](const std::string& folder) {
    auto [madeHere, error] = vb::TryCall([&] { win::MkDir(folder); });
    if (!madeHere) vb::Raise(error.Number(), "ide", folder + ": " + error.Description());
    made.push_back(win::LinuxPath(folder));
  };
  // Where a file goes, the folders below the copy's on the way made when it goes into one already there.
  auto placed = [&](const std::string& linuxPath) {
    const std::string destination = DestinationOf(linuxPath);
    if (fresh) return destination;
    std::string at = folder_;
    const auto names = vb::Split(destination.substr(folder_.size() + 1), "\\");
    for (size_t i = 0; i + 1 < names.size(); ++i) {
      at += "\\" + names[i];
      if (!win::PathFileExistsA(at)) make(at);
    }
    return destination;
  };
  try {
    // The folders on the way to the copy's; the person's links on that way are followed.
    std::vector<fs::path> missing;
    std::error_code error;
    auto fail = [&](const fs::path& at) {
      vb::Raise(vb::errPathFileAccess, "ide", vb::FromUtf8(at.string()) + ": " + error.message());
    };
    const fs::path target = target_;
    for (fs::path at = fresh ? target.parent_path() : target; at.has_relative_path(); at = at.parent_path()) {
      if (fs::exists(at, error)) break;
      if (error) fail(at);
      missing.push_back(at);
    }
    for (auto at = missing.rbegin(); at != missing.rend(); ++at) {
      if (fs::create_directory(*at, error)) made.push_back(at->string());
      if (error) fail(*at);
    }
    return SaveTogether(
        projects_,
        [&](VBProject& project) {
          for (const auto& component : *project.VBComponents())
            if (!component->FileNames(1).empty())
              component->SaveAs(placed(linuxPaths_.at(component->FileNames(1))));
          project.SaveAs(placed(linuxPaths_.at(project.FileName())));
        },
        folder_, fresh);
  } catch (...) {
    for (auto at = made.rbegin(); at != made.rend(); ++at) rmdir(at->c_str());
    win::ForgetListings();
    throw;
  }
}

}  // namespace ide
