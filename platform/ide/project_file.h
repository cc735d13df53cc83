#pragma once
// The .vbp file: Key=Value lines, then [Section] blocks. Lines are kept as read, so that a project
// saved unchanged is written back byte for byte; only what changes is rewritten.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ide/file_lines.h"

namespace ide {

struct ProjectLine {
  std::string key;    // "" for a blank line, a comment or a [section] line
  std::string value;  // as written, quotes included
  std::string raw;
  int32_t id = 0;  // ties a Reference or component line to its object
  LineEnd end = LineEnd::kFile;
};

class ProjectFile {
 public:
  // Raises 321 naming the path and line when the text is not a project file.
  static ProjectFile Parse(std::string_view bytes, std::string_view path);
  std::string Write() const;

  // The main part (before the first [section]).
  std::string Get(std::string_view key) const;  // unquoted; "" when missing
  bool Has(std::string_view key) const;
  void Set(std::string_view key, std::string_view value, bool quoted);
  // [section] key=value.
  std::optional<std::string> GetIn(std::string_view section, std::string_view key) const;
  void SetIn(std::string_view section, std::string_view key, std::string_view value);

  std::vector<ProjectLine>& Lines() noexcept { return lines_; }
  const std::vector<ProjectLine>& Lines() const noexcept { return lines_; }
  int32_t NewId() { return ++lastId_; }
  // Where the main part ends (index of the first [section] line, or of blank lines before it).
  size_t MainEnd() const;

  std::string eol = "\r\n";
  bool finalEol = true;

 private:
  std::vector<ProjectLine> lines_;
  int32_t lastId_ = 0;
};

std::string Unquote(std::string_view value);
std::string Quote(std::string_view text);

}  // namespace ide
