#include "platform/ide/project_io.h"

#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/ide/file_error.h"
#include "platform/ide/project_save.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"
#include "platform/win/paths.h"
#include "platform/win/wholefile.h"

namespace ide {

namespace {

// The version of each file this process read or wrote, by its path without case, and its bytes: those
// kept elsewhere (as read, which a project's module holds on to while the project is open) are compared
// when asked, only should the file's version change, and only while they are still kept there; of others
// only a digest is kept.
struct KnownFile {
  win::FileVersion version;
  std::string_view bytes;
  std::weak_ptr<const void> keeper;
  win::Digest digest;
  bool kept = false;
  // Bytes let go with their project are no longer known: another version then counts as a change.
  bool Holds(std::string_view now) const {
    if (!kept) return win::DigestOf(now) == digest;
    const auto alive = keeper.lock();
    return alive && now == bytes;
  }
};
std::unordered_map<std::string, KnownFile>& Known() {
  static std::unordered_map<std::string, KnownFile> known;
  return known;
}

}  // namespace

std::string ReadProjectFile(std::string_view path) {
  win::FileVersion version;
  std::string bytes = Naming(path, [&] { return win::ReadWholeFile(path, kMaxProjectFileBytes, &version); });
  RememberRead(path, version, bytes);
  return bytes;
}

void CheckUnchangedOnDisk(std::string_view path) {
  auto known = Known().find(vb::LCase(path));
  if (known == Known().end()) return;
  // A file gone meanwhile loses nothing when it is written again.
  auto now = win::VersionOf(path);
  if (!now || *now == known->second.version) return;
  // Another version of the same size may hold the same bytes: those of another size cannot.
  if (now->size == known->second.version.size) {
    win::FileVersion read;
    std::string bytes;
    if (vb::TryCall([&] { bytes = win::ReadWholeFile(path, kMaxProjectFileBytes, &read); }).first &&
        known->second.Holds(bytes)) {
      known->second.version = read;
      return;
    }
  }
  vb::Raise(vb::errPathFileAccess, "ide",
            std::string(path) + ": the file changed on disk since it was read here; it is not replaced");
}

win::KeptText ReadKeptProjectFile(std::string_view path) {
  win::FileVersion version;
  win::KeptText text = Naming(path, [&] { return win::ReadKeptFile(path, kMaxProjectFileBytes, &version); });
  RememberRead(path, version, text);
  return text;
}

win::KeptText ReadKeptProjectFileAt(std::string_view path, const std::string& linuxPath,
                                    win::FileVersion& version, const win::KeptRoom& room) {
  return Naming(path,
                [&] { return win::ReadKeptLinuxFile(linuxPath, kMaxProjectFileBytes, &version, room); });
}

void RememberRead(std::string_view path, const win::FileVersion& version, std::string_view bytes) {
  Known()[vb::LCase(path)] = {version, {}, {}, win::DigestOf(bytes), false};
}

void RememberRead(std::string_view path, const win::FileVersion& version, win::KeptText bytes) {
  if (!bytes.keeper) return RememberRead(path, version, bytes.bytes);
  Known()[vb::LCase(path)] = {version, bytes.bytes, bytes.keeper, {}, true};
}

bool ReadHere(std::string_view path) {
  return Known().count(vb::LCase(path)) != 0;
}

namespace {

// The files kept by the SaveScopes under way, each once, by its path without case; and what the save
// was told of the disk before it began.
struct Staging {
  int scopes = 0;
  std::vector<StagedFile> files;
  std::unordered_map<std::string, size_t> at;
  SaveTold told;  // of the outermost scope
};

Staging& Kept() {
  static Staging staging;
  return staging;
}

void Stage(StagedFile file) {
  Staging& staging = Kept();
  if (staging.scopes == 0) {
    SaveFiles({std::move(file)}, staging.told);
    return;
  }
  // Written again within the scope: the last bytes count.
  auto [at, added] = staging.at.try_emplace(vb::LCase(file.path), staging.files.size());
  if (added)
    staging.files.push_back(std::move(file));
  else
    staging.files[at->second] = std::move(file);
}

}  // namespace

void WriteProjectFile(std::string_view path, std::string bytes) {
  Stage({std::string(path), std::move(bytes), {}});
}

void WriteProjectFile(std::string_view path, win::KeptText bytes) {
  Stage({std::string(path), {}, std::move(bytes)});
}

void ExpectNoFile(std::string_view path) {
  Kept().told.absent.insert(vb::LCase(path));
}

SaveScope::SaveScope(std::string_view copyFolder, bool freshCopy) {
  if (Kept().scopes++ == 0) {
    Kept().told.copyFolder = copyFolder;
    Kept().told.freshCopy = freshCopy;
  }
}

SaveScope::~SaveScope() {
  if (--Kept().scopes == 0) Kept() = Staging{};
}

std::vector<std::string> SaveScope::Commit() {
  Staging& staging = Kept();
  if (staging.scopes > 1) return {};
  std::vector<StagedFile> files = std::move(staging.files);
  staging.files.clear();
  staging.at.clear();
  return SaveFiles(files, staging.told);
}

void CopyProjectFile(std::string_view from, std::string_view to) {
  // Any size: a related document or a side file is copied, never read as text.
  std::string bytes = Naming(from, [&] { return win::ReadWholeFile(from); });
  WriteProjectFile(to, std::move(bytes));
}

void CheckAnsiText(std::string_view bytes, std::string_view path) {
  const char* kind = nullptr;
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
    kind = "UTF-8 text (it starts with a byte-order mark)";
  else if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF")
    kind = "UTF-16 text (it starts with a byte-order mark)";
  else if (bytes.size() >= 2 && (bytes[0] == '\0' || bytes[1] == '\0'))
    kind = "UTF-16 text (every other byte is zero)";
  if (kind) FileError(path, 1, std::string("the file is ") + kind + "; VB6 files are ANSI text");
}

}  // namespace ide
