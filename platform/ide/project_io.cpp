#include "platform/ide/project_io.h"

#include <unordered_map>

#include "platform/ide/file_error.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"
#include "platform/win/wholefile.h"

namespace ide {

namespace {

// Runs f; an error it raises names the path in front of its description.
template <class F>
auto Naming(std::string_view path, F&& f) {
  try {
    return f();
  } catch (const vb::Error& e) {
    vb::Raise(e.Number(), "ide", std::string(path) + ": " + e.Description());
  }
}

// The version of each file this process read or wrote, by its path without case.
std::unordered_map<std::string, win::FileVersion>& Known() {
  static std::unordered_map<std::string, win::FileVersion> known;
  return known;
}

}  // namespace

std::string ReadProjectFile(std::string_view path) {
  win::FileVersion version;
  std::string bytes = Naming(path, [&] { return win::ReadWholeFile(path, kMaxProjectFileBytes, &version); });
  Known()[vb::LCase(path)] = version;
  return bytes;
}

void CheckUnchangedOnDisk(std::string_view path) {
  auto known = Known().find(vb::LCase(path));
  if (known == Known().end()) return;
  // A file gone meanwhile loses nothing when it is written again.
  auto now = win::VersionOf(path);
  if (now && *now != known->second)
    vb::Raise(vb::errPathFileAccess, "ide",
              std::string(path) + ": the file changed on disk since it was read here; it is not replaced");
}

win::KeptText ReadKeptProjectFile(std::string_view path) {
  win::FileVersion version;
  win::KeptText text = Naming(path, [&] { return win::ReadKeptFile(path, kMaxProjectFileBytes, &version); });
  RememberRead(path, version);
  return text;
}

win::KeptText ReadKeptProjectFileAt(std::string_view path, const std::string& linuxPath,
                                    win::FileVersion& version) {
  return Naming(path, [&] { return win::ReadKeptLinuxFile(linuxPath, kMaxProjectFileBytes, &version); });
}

void RememberRead(std::string_view path, const win::FileVersion& version) {
  Known()[vb::LCase(path)] = version;
}

void WriteProjectFile(std::string_view path, std::string_view bytes) {
  CheckUnchangedOnDisk(path);
  Naming(path, [&] { win::WriteWholeFile(path, bytes); });
  if (auto written = win::VersionOf(path)) Known()[vb::LCase(path)] = *written;
}

void CopyProjectFile(std::string_view from, std::string_view to) {
  // Any size: a related document or a side file is copied, never read as text.
  std::string bytes = Naming(from, [&] { return win::ReadWholeFile(from); });
  WriteProjectFile(to, bytes);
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
