#include "platform/ide/project_io.h"

#include "platform/ide/file_error.h"
#include "platform/vb/error.h"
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

}  // namespace

std::string ReadProjectFile(std::string_view path) {
  return Naming(path, [&] { return win::ReadWholeFile(path, kMaxProjectFileBytes); });
}

win::KeptText ReadKeptProjectFile(std::string_view path) {
  return Naming(path, [&] { return win::ReadKeptFile(path, kMaxProjectFileBytes); });
}

void WriteProjectFile(std::string_view path, std::string_view bytes) {
  Naming(path, [&] { win::WriteWholeFile(path, bytes); });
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
