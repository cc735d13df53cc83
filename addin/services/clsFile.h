#pragma once
// One file named by its full path: the parts of the path, and the whole file read or written as one
// text. Read and write failures are recorded in Error and reported unless the file is silent.
#include <cstdint>
#include <string>
#include <string_view>

class clsFile {
 public:
  void SetSilent(bool bSilent) noexcept { silent_ = bSilent; }
  // The error number of the last read or write of Contents; 0 after success.
  int32_t Error() const noexcept { return error_; }
  const std::string& FullName() const noexcept { return full_name_; }
  void SetFullName(std::string NewValue) { full_name_ = std::move(NewValue); }

  // Up to the last "\"; raises 5 when there is none.
  std::string Path() const;
  std::string NameWithExtension() const;
  // Without the part from the last ".".
  std::string Name() const;
  // Where the file name starts in a full name: after the last separator, 0 when there is none.
  static size_t NameStart(std::string_view fullName);
  // The Name of a full name, without a copy.
  static std::string_view NameOf(std::string_view fullName);
  std::string Extension() const;
  // The Extension of a full name, without a copy.
  static std::string_view ExtensionOf(std::string_view fullName);

  // The whole file, each line ended by CR LF; "" for a missing file.
  std::string Contents();
  // The whole file byte for byte, each line keeping the end it has; "" for a missing file.
  std::string Bytes();
  // Replaces the file by the text exactly as given. The text goes to a temporary file first, so a
  // failed write leaves the old file as it was.
  void SetContents(std::string_view sContents);
  // True when the file was deleted; never reports.
  bool Delete();

 private:
  bool ReadFile(const std::string& path, std::string& text, bool byLines);
  bool WriteFile(const std::string& path, std::string_view text);

  std::string full_name_;
  int32_t error_ = 0;
  bool silent_ = false;
};
