/*
 * Holds a .vbp as a list of lines, finds and changes settings in that list, and writes it back.
 * Each line carries its raw text beside the split key and value; lookups use the split parts while
 * Write emits only the raw text, so an edit has to change both. MainEnd divides the list: Get, Has
 * and Set stay before that point, while GetIn and SetIn walk the [section] blocks. The free
 * functions turn member lines into full paths, and FilesNamedBy runs them over a whole project or
 * group.
 */
#include "platform/ide/project_file.h"

#include "platform/ide/file_error.h"
#include "platform/ide/module_file.h"
#include "platform/ide/project_io.h"
#include "platform/ide/project_paths.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"

namespace ide {

// Text lacking a quote at either end comes back unchanged, as does a lone quote. Otherwise the
// outer pair goes and each doubled quote inside becomes one: "a""b" gives a"b.
std::string Unquote(std::string_view value) {
  std::string_view v = value;
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') {
    std::string out;
    for (size_t i = 1; i + 1 < v.size(); ++i) {
      out += v[i];
      if (v[i] == '"' && i + 2 < v.size() && v[i + 1] == '"') ++i;
    }
    return out;
  }
  return std::string(v);
}

std::string Quote(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    out += c;
    if (c == '"') out += '"';
  }
  return out + "\"";
}

ProjectFile ProjectFile::Parse(std::string_view bytes, std::string_view path) {
  CheckAnsiText(bytes, path);
  ProjectFile file;
  auto lines = SplitFileLines(bytes, file.eol, file.finalEol);
  bool typeSeen = false;
  int32_t number = 0;
  for (const auto& [raw, end] : lines) {
    ++number;
    ProjectLine line;
    line.end = end;
    std::string_view t = raw;
    size_t eq = t.find('=');
    // A line starting with '[' never gets a key, even if it contains '='; the section searches
    // recognise it by that empty key.
    bool section = !t.empty() && t[0] == '[';
    // The split is at the first '=', so a value may contain more of them, and neither side is
    // trimmed. A line such as "=x" has no key and ends in the error below.
    if (!section && eq != std::string_view::npos && eq > 0) {
      line.key = std::string(t.substr(0, eq));
      line.value = std::string(t.substr(eq + 1));
    } else if (!section && !vb::Trim(raw).empty() && raw[0] != ';' && raw[0] != '\'') {
      FileError(path, number, "expected Key=Value, found \"" + std::string(raw) + "\"");
    }
    // Only the first line with a key is tested, so blank lines and section lines may come before
    // Type.
    if (!typeSeen && !line.key.empty()) {
      if (!vb::TextEquals(line.key, "Type")) FileError(path, number, "the first setting must be Type");
      typeSeen = true;
    }
    line.raw = std::string(raw);
    line.id = file.NewId();
    file.lines_.push_back(std::move(line));
  }
  if (!typeSeen) FileError(path, number == 0 ? 1 : number, "no Type line: not a project file");
  return file;
}

std::string ProjectFile::Write() const {
  LineWriter out(eol, finalEol);
  for (const auto& line : lines_) out.Add(line.raw, line.end);
  return out.Take();
}

// Stops at the first section line, then steps back over blank lines, so that a setting inserted
// here lands above the gap. For Type, Name, a blank line and [X] the result is 2.
size_t ProjectFile::MainEnd() const {
  size_t end = 0;
  while (end < lines_.size() &&
         !(lines_[end].key.empty() && !lines_[end].raw.empty() && lines_[end].raw[0] == '['))
    ++end;
  while (end > 0 && lines_[end - 1].key.empty() && vb::Trim(lines_[end - 1].raw).empty()) --end;
  return end;
}

// The first match wins. A missing key and an empty value both give ""; Has tells them apart.
std::string ProjectFile::Get(std::string_view key) const {
  size_t end = MainEnd();
  for (size_t i = 0; i < end; ++i)
    if (vb::TextEquals(lines_[i].key, key)) return Unquote(lines_[i].value);
  return {};
}

bool ProjectFile::Has(std::string_view key) const {
  size_t end = MainEnd();
  for (size_t i = 0; i < end; ++i)
    if (vb::TextEquals(lines_[i].key, key)) return true;
  return false;
}

// Changes the first match, keeping the key as the file spells it, or inserts at the end of the
// main part. An insertion shifts the indexes of later lines, but their ids stay the same.
void ProjectFile::Set(std::string_view key, std::string_view value, bool quoted) {
  std::string v = quoted ? Quote(value) : std::string(value);
  size_t end = MainEnd();
  for (size_t i = 0; i < end; ++i)
    if (vb::TextEquals(lines_[i].key, key)) {
      // An equal value leaves the raw text exactly as it was read.
      if (lines_[i].value == v) return;
      lines_[i].value = v;
      lines_[i].raw = lines_[i].key + "=" + v;
      return;
    }
  ProjectLine line{std::string(key), v, std::string(key) + "=" + v, NewId()};
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(end), std::move(line));
}

namespace {
// Compares what lies between the brackets: in "[ab]" the ']' is at 3, so two characters are taken.
// Text after the ']' is ignored.
bool IsSection(const ProjectLine& line, std::string_view section) {
  if (!line.key.empty() || line.raw.size() < 2 || line.raw[0] != '[') return false;
  size_t close = line.raw.find(']');
  return close != std::string::npos &&
         vb::TextEquals(std::string_view(line.raw).substr(1, close - 1), section);
}
bool IsAnySection(const ProjectLine& line) {
  return line.key.empty() && !line.raw.empty() && line.raw[0] == '[';
}
}  // namespace

// Goes on to later blocks of the same name when one lacks the key. The value is returned as
// written, quotes included.
std::optional<std::string> ProjectFile::GetIn(std::string_view section, std::string_view key) const {
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (!IsSection(lines_[i], section)) continue;
    for (size_t j = i + 1; j < lines_.size() && !IsAnySection(lines_[j]); ++j)
      if (vb::TextEquals(lines_[j].key, key)) return lines_[j].value;
  }
  return std::nullopt;
}

void ProjectFile::SetIn(std::string_view section, std::string_view key, std::string_view value) {
  std::string raw = std::string(key) + "=" + std::string(value);
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (!IsSection(lines_[i], section)) continue;
    // Unless the key turns up, j runs to the end of the block and then back over its trailing
    // blank lines, stopping just below the header. The new line thus stays with its block, above
    // the gap before the next one.
    size_t j = i + 1;
    for (; j < lines_.size() && !IsAnySection(lines_[j]); ++j)
      if (vb::TextEquals(lines_[j].key, key)) {
        lines_[j].value = std::string(value);
        lines_[j].raw = raw;
        return;
      }
    while (j > i + 1 && lines_[j - 1].key.empty() && vb::Trim(lines_[j - 1].raw).empty()) --j;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(j),
                  ProjectLine{std::string(key), std::string(value), raw, NewId()});
    return;
  }
  // A new section goes at the end, after a blank line as the IDE writes them.
  lines_.push_back(ProjectLine{{}, {}, {}, NewId()});
  std::string header = "[";
  header.append(section).append("]");
  lines_.push_back(ProjectLine{{}, {}, header, NewId()});
  lines_.push_back(ProjectLine{std::string(key), std::string(value), raw, NewId()});
}

vbext_ComponentType ComponentKey(std::string_view key) {
  static const std::pair<std::string_view, vbext_ComponentType> keys[] = {
      {"Form", vbext_ct_VBForm},
      {"Module", vbext_ct_StdModule},
      {"Class", vbext_ct_ClassModule},
      {"UserControl", vbext_ct_UserControl},
      {"PropertyPage", vbext_ct_PropPage},
      {"UserDocument", vbext_ct_DocObject},
      {"Designer", vbext_ct_ActiveXDesigner},
      {"RelatedDoc", vbext_ct_RelatedDocument},
      {"ResFile32", vbext_ct_ResFile}};
  for (const auto& [k, t] : keys)
    if (vb::TextEquals(k, key)) return t;
  return static_cast<vbext_ComponentType>(0);
}

std::pair<vbext_ComponentType, std::string> MemberOfLine(const ProjectLine& line, std::string_view folder) {
  vbext_ComponentType type = ComponentKey(line.key);
  if (type == 0) return {type, {}};
  std::string rel = line.value;
  // These two kinds are written "Name; file", so "Main; src\Main.bas" yields "src\Main.bas". The
  // other kinds hold just the file.
  if (type == vbext_ct_StdModule || type == vbext_ct_ClassModule) {
    size_t semi = rel.find(';');
    if (semi == std::string::npos)
      vb::Raise(vb::errInvalidCall, "ide", "expected \"Name; file\", found \"" + rel + "\"");
    rel = vb::Trim(std::string_view(rel).substr(semi + 1));
  }
  if (type == vbext_ct_ResFile) rel = Unquote(rel);
  if (rel.empty()) vb::Raise(vb::errInvalidCall, "ide", "no file named");
  // Whatever ResolvePath raises is replaced by one error number, with the offending text in the
  // message.
  try {
    return {type, ResolvePath(folder, rel)};
  } catch (const vb::Error&) {
    vb::Raise(vb::errInvalidCall, "ide", "bad file name \"" + rel + "\"");
  }
}

// `startup` is written only for a project's line and left untouched otherwise. Errors from
// ResolvePath pass through to the caller.
std::string GroupMemberOfLine(std::string_view line, std::string_view folder, bool* startup) {
  const size_t eq = line.find('=');
  if (eq == std::string_view::npos) return {};
  const std::string key = vb::Trim(line.substr(0, eq));
  const bool isStartup = vb::TextEquals(key, "StartupProject");
  if (!isStartup && !vb::TextEquals(key, "Project")) return {};
  if (startup) *startup = isStartup;
  return ResolvePath(folder, vb::Trim(line.substr(eq + 1)));
}

namespace {

// A dot in a folder name does no harm: for "C:\old.vbg\App" the text compared is "vbg\App", which
// does not match.
bool HasExtension(std::string_view path, std::string_view extension) {
  const size_t dot = path.rfind('.');
  return dot != std::string_view::npos && vb::TextEquals(path.substr(dot + 1), extension);
}

}  // namespace

bool IsGroupFile(std::string_view path) {
  return HasExtension(path, "vbg");
}

bool IsProjectOrGroupFile(std::string_view path) {
  return HasExtension(path, "vbp") || IsGroupFile(path);
}

// Each line is tried on its own, so a bad one loses only itself. If Parse refuses the whole
// project, the result is just `path`.
std::vector<std::string> FilesNamedBy(std::string_view path, std::string_view bytes) {
  std::vector<std::string> files = {std::string(path)};
  const std::string folder = FolderOf(path);
  if (IsGroupFile(path)) {
    std::string eol;
    bool finalEol;
    for (const auto& line : SplitFileLines(bytes, eol, finalEol))
      vb::TryCall([&] {
        if (std::string project = GroupMemberOfLine(line.text, folder); !project.empty())
          files.push_back(std::move(project));
      });
    return files;
  }
  vb::TryCall([&] {
    const ProjectFile project = ProjectFile::Parse(bytes, path);
    for (size_t i = 0, end = project.MainEnd(); i < end; ++i)
      vb::TryCall([&] {
        auto [type, file] = MemberOfLine(project.Lines()[i], folder);
        if (type == 0) return;
        // The side file's name is built from `file`, so this must come before the move below
        // empties it.
        if (const std::string_view side = SideExtensionOf(type); !side.empty())
          files.push_back(FolderOf(file) + BaseNameOf(file) + "." + std::string(side));
        files.push_back(std::move(file));
      });
  });
  return files;
}

}  // namespace ide
