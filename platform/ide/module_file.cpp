#include "platform/ide/module_file.h"

#include "platform/ide/component.h"
#include "platform/ide/file_error.h"
#include "platform/ide/line_words.h"
#include "platform/ide/project_file.h"
#include "platform/ide/project_io.h"
#include "platform/vb/text.h"

namespace ide {

namespace {

bool IsAttribute(std::string_view line) {
  return StartsWithWord(line, "Attribute");
}

// Attribute X.VB_... = v  ->  "X";  Attribute VB_Name = v  ->  "".
std::string AttributeMember(std::string_view line) {
  std::string_view s = TrimLeft(TrimLeft(line).substr(9));
  size_t eq = s.find('=');
  std::string_view target = s.substr(0, eq);
  size_t dot = target.find('.');
  if (dot == std::string_view::npos) return {};
  return vb::Trim(target.substr(0, dot));
}

// Finds the End that closes the Begin on line `begin`, counting nested blocks.
int32_t BlockEnd(const std::vector<FileLine>& lines, int32_t begin, std::string_view path) {
  int32_t depth = 0;
  for (int32_t i = begin; i < static_cast<int32_t>(lines.size()); ++i) {
    std::string_view line = lines[static_cast<size_t>(i)].text;
    const std::string_view code = TrimLeft(line);  // once: designer blocks are deeply indented
    if (StartsWithWord(code, "Begin") || StartsWithWord(code, "BeginProperty"))
      ++depth;
    else if (StartsWithWord(code, "End") || StartsWithWord(code, "EndProperty"))
      --depth;
    else if (IsBlankLine(line))
      continue;
    if (depth == 0) return i;
  }
  std::string what = "\"";
  what.append(lines[static_cast<size_t>(begin)].text).append("\" has no matching End");
  FileError(path, begin + 1, what);
}

}  // namespace

bool IsDesignerType(vbext_ComponentType type) {
  switch (type) {
    case vbext_ct_VBForm:
    case vbext_ct_VBMDIForm:
    case vbext_ct_PropPage:
    case vbext_ct_UserControl:
    case vbext_ct_DocObject:
    case vbext_ct_ActiveXDesigner: return true;
    default: return false;
  }
}

std::string_view ExtensionOf(vbext_ComponentType type) {
  switch (type) {
    case vbext_ct_StdModule: return "bas";
    case vbext_ct_ClassModule: return "cls";
    case vbext_ct_VBForm:
    case vbext_ct_VBMDIForm: return "frm";
    case vbext_ct_PropPage: return "pag";
    case vbext_ct_UserControl: return "ctl";
    case vbext_ct_DocObject: return "dob";
    case vbext_ct_ActiveXDesigner: return "dsr";
    case vbext_ct_ResFile: return "res";
    default: return "";
  }
}

std::string_view SideExtensionOf(vbext_ComponentType type) {
  switch (type) {
    case vbext_ct_VBForm:
    case vbext_ct_VBMDIForm: return "frx";
    case vbext_ct_PropPage: return "pgx";
    case vbext_ct_UserControl: return "ctx";
    case vbext_ct_DocObject: return "dox";
    case vbext_ct_ActiveXDesigner: return "dsx";
    default: return "";
  }
}

vbext_ComponentType TypeOfFile(std::string_view path, std::string_view bytes) {
  size_t dot = path.rfind('.');
  if (dot == std::string_view::npos) return static_cast<vbext_ComponentType>(0);
  std::string ext = vb::LCase(path.substr(dot + 1));
  if (ext == "bas") return vbext_ct_StdModule;
  if (ext == "cls") return vbext_ct_ClassModule;
  if (ext == "frm") {
    // The top-level Begin line says which kind of form it is.
    size_t at = 0;
    while (at < bytes.size()) {
      size_t end = bytes.find_first_of("\r\n", at);
      std::string_view line = bytes.substr(at, end == std::string_view::npos ? bytes.size() - at : end - at);
      if (StartsWithWord(line, "Begin"))
        return vb::InStr(line, "VB.MDIForm", vb::vbTextCompare) ? vbext_ct_VBMDIForm : vbext_ct_VBForm;
      if (end == std::string_view::npos) break;
      at = end + 1;
    }
    return vbext_ct_VBForm;
  }
  if (ext == "pag") return vbext_ct_PropPage;
  if (ext == "ctl") return vbext_ct_UserControl;
  if (ext == "dob") return vbext_ct_DocObject;
  if (ext == "dsr") return vbext_ct_ActiveXDesigner;
  if (ext == "res") return vbext_ct_ResFile;
  return static_cast<vbext_ComponentType>(0);
}

std::string NameAttribute(std::string_view name) {
  return "Attribute VB_Name = " + Quote(name);
}

ModuleFile ReadModuleFile(std::string_view bytes, std::string_view path, vbext_ComponentType type) {
  CheckAnsiText(bytes, path);
  ModuleFile file;
  auto lines = SplitFileLines(bytes, file.eol, file.finalEol);
  const int32_t n = static_cast<int32_t>(lines.size());
  int32_t i = 0;
  auto line = [&](int32_t k) { return lines[static_cast<size_t>(k)].text; };

  if (IsDesignerType(type)) {
    if (i >= n || !StartsWithWord(line(i), "VERSION"))
      FileError(path, 1, "expected \"VERSION 5.00\" on the first line");
    ++i;
    // Object lines, then the designer's Begin block.
    while (i < n && !StartsWithWord(line(i), "Begin")) {
      if (!StartsWithWord(line(i), "Object") && !IsBlankLine(line(i)))
        FileError(path, i + 1, "expected Object = ... or Begin, found \"" + std::string(line(i)) + "\"");
      ++i;
    }
    if (i >= n) FileError(path, n, "no designer block (Begin ... End)");
    file.blockBegin = i;
    file.blockEnd = BlockEnd(lines, i, path);
    i = file.blockEnd + 1;
  } else if (type == vbext_ct_ClassModule && i < n && StartsWithWord(line(i), "VERSION")) {
    ++i;
    if (i < n && StartsWithWord(line(i), "BEGIN")) {
      int32_t end = i + 1;
      while (end < n && !StartsWithWord(line(end), "END")) ++end;
      if (end >= n) FileError(path, i + 1, "BEGIN has no matching END");
      i = end + 1;
    }
  }
  file.header.assign(lines.begin(), lines.begin() + i);

  int32_t attributesStart = i;
  while (i < n && IsAttribute(line(i))) {
    std::string_view s = TrimLeft(TrimLeft(line(i)).substr(9));
    if (StartsWithWord(s, "VB_Name") ||
        (s.size() > 7 && vb::TextEquals(s.substr(0, 7), "VB_Name") && (s[7] == '=' || s[7] == ' '))) {
      size_t eq = s.find('=');
      if (eq == std::string_view::npos) FileError(path, i + 1, "Attribute VB_Name has no value");
      std::string value = vb::Trim(s.substr(eq + 1));
      if (!value.empty() && value[0] == '"' && (value.size() < 2 || value.back() != '"'))
        FileError(path, i + 1, "Attribute VB_Name has an unterminated quote");
      std::string name = Unquote(value);
      if (name.empty()) FileError(path, i + 1, "Attribute VB_Name is empty");
      // The name goes into the .vbp and into code: it must be one VB accepts.
      if (auto why = WhyNotALegalName(name, kMaxIdentifierLength); !why.empty())
        FileError(path, i + 1, "\"" + name + "\" is not a legal module name: " + why);
      file.name = name;
    }
    ++i;
  }
  if (file.name.empty())
    FileError(path, attributesStart + 1 > n ? n : attributesStart + 1, "missing Attribute VB_Name");
  file.attributes.assign(lines.begin() + attributesStart, lines.begin() + i);

  // The code lines move to the front of `lines`, leaving the member attributes out.
  size_t code = 0;
  for (; i < n; ++i) {
    if (IsAttribute(line(i)) && code > 0) {
      // A group of member attributes follows the code line before it.
      int32_t anchor = static_cast<int32_t>(code) - 1;
      std::string member = AttributeMember(line(i));
      if (file.memberAttributes.empty() || file.memberAttributes.back().anchor != anchor ||
          !vb::TextEquals(file.memberAttributes.back().member, member))
        file.memberAttributes.push_back(MemberAttributes{member, anchor, {}});
      file.memberAttributes.back().lines.emplace_back(line(i));
      continue;
    }
    lines[code++] = lines[static_cast<size_t>(i)];
  }
  lines.resize(code);
  file.code = std::move(lines);
  return file;
}

std::vector<std::string> CodeOfFile(std::string_view bytes, std::string_view path) {
  std::string eol;
  bool finalEol;
  auto lines = SplitFileLines(bytes, eol, finalEol);
  if (lines.empty()) return {""};
  vbext_ComponentType type = TypeOfFile(path, bytes);
  bool moduleFile = StartsWithWord(lines[0].text, "VERSION") || IsAttribute(lines[0].text);
  if (moduleFile && type != 0) {
    lines = ReadModuleFile(bytes, path, type).code;
    finalEol = false;
  }
  std::vector<std::string> code;
  code.reserve(lines.size() + 1);
  for (const auto& line : lines) code.emplace_back(line.text);
  if (finalEol || code.empty()) code.emplace_back();
  return code;
}

}  // namespace ide
