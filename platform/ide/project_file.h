#pragma once
// The .vbp file: Key=Value lines, then [Section] blocks. Lines are kept as read, so that a project
// saved unchanged is written back byte for byte; only what changes is rewritten.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ide/enums.h"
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

// The component type a .vbp key lists; 0 for other keys.
vbext_ComponentType ComponentKey(std::string_view key);
// A member's line of a .vbp: the type it lists and its file's full path from the project's folder (a
// Windows path ending with its separator); type 0 and "" for a line of another key. Raises 5 saying what
// is wrong with a member's line that does not say which file.
std::pair<vbext_ComponentType, std::string> MemberOfLine(const ProjectLine& line, std::string_view folder);
// Whether a path (Windows or Linux) names a group file (.vbg), or a project or group file (.vbp, .vbg),
// by its extension without case.
bool IsGroupFile(std::string_view path);
bool IsProjectOrGroupFile(std::string_view path);
// A project's line of a .vbg ("Project=" or "StartupProject=", `startup` then telling which): the project
// file's full path from the group's folder; "" for a line of another key.
std::string GroupMemberOfLine(std::string_view line, std::string_view folder, bool* startup = nullptr);
// The files a project or group file (a Windows path) holding these bytes names, its own path first: a
// project's members with their side files, a group's projects. What it cannot read is passed over: the
// files are asked for as those a save of it may write.
std::vector<std::string> FilesNamedBy(std::string_view path, std::string_view bytes);

}  // namespace ide
