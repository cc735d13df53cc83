#include "addin/services/clsFile.h"

#include "platform/vb/error.h"
#include "platform/vb/text.h"
#include "platform/win/fileio.h"
#include "platform/win/files.h"
#include "platform/win/wholefile.h"

size_t clsFile::NameStart(std::string_view fullName) {
  size_t slash = fullName.find_last_of("\\/");
  return slash == std::string_view::npos ? 0 : slash + 1;
}

std::string clsFile::Path() const {
  size_t start = NameStart(full_name_);
  if (start == 0) vb::Raise(vb::errInvalidCall);
  return full_name_.substr(0, start - 1);
}

std::string clsFile::NameWithExtension() const {
  return full_name_.substr(NameStart(full_name_));
}

std::string_view clsFile::NameOf(std::string_view fullName) {
  std::string_view name = fullName.substr(NameStart(fullName));
  size_t dot = name.rfind('.');
  return dot == std::string_view::npos ? name : name.substr(0, dot);
}

std::string clsFile::Name() const {
  return std::string(NameOf(full_name_));
}

std::string_view clsFile::ExtensionOf(std::string_view fullName) {
  std::string_view name = fullName.substr(NameStart(fullName));
  size_t dot = name.rfind('.');
  return dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
}

std::string clsFile::Extension() const {
  return std::string(ExtensionOf(full_name_));
}

std::string clsFile::Contents() {
  error_ = 0;
  std::string text;
  ReadFile(full_name_, text, true);
  return text;
}

std::string clsFile::Bytes() {
  error_ = 0;
  std::string bytes;
  ReadFile(full_name_, bytes, false);
  return bytes;
}

void clsFile::SetContents(std::string_view sContents) {
  error_ = 0;
  WriteFile(full_name_, sContents);
}

bool clsFile::Delete() {
  return vb::TryCall([&] { win::Kill(full_name_); }).first;
}

bool clsFile::ReadFile(const std::string& path, std::string& text, bool byLines) {
  // Only a normal file is read: a folder, a hidden or a system entry counts as missing.
  auto [found, ignored] = vb::TryCall([&] {
    if (win::GetAttr(path) & (win::vbDirectory | win::vbHidden | win::vbSystem))
      vb::Raise(vb::errFileNotFound);
  });
  if (!found) return true;

  int16_t number = 0;
  auto [read, error] = vb::TryCall([&] {
    if (!byLines) {
      text = win::ReadWholeFile(path);
      return;
    }
    number = win::FreeFile();
    win::Open(path, win::OpenMode::Input, number);
    while (!win::Eof(number)) text.append(win::LineInput(number)).append(vb::vbCrLf);
  });
  if (number != 0) vb::TryCall([&] { win::Close(number); });
  if (read) return true;
  error_ = error.Number();
  if (!silent_) vb::ReportError(error, 0, "clsFile.ReadFile " + path);
  return false;
}

bool clsFile::WriteFile(const std::string& path, std::string_view text) {
  auto [written, error] = vb::TryCall([&] { win::WriteWholeFile(path, text); });
  if (written) return true;
  error_ = error.Number();
  if (!silent_) vb::ReportError(error, 0, "clsFile.WriteFile");
  return false;
}
