/*
 * Splits a component file into header, module attributes, code and member attributes, and maps
 * component types to file extensions and back. ReadModuleFile walks the lines once in that order,
 * and the parts cannot be reordered because the next one begins at the line where the last one
 * stopped. Header and attribute lines stay views of the caller's bytes, while member attributes
 * are copied and tied to the index of the code line above them. CodeOfFile uses the first line and
 * the extension to choose between this reading and taking the text whole.
 */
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
  // "Attribute" has nine letters, so the line must have passed IsAttribute before the cut.
  // "Attribute Item.VB_UserMemId = 0" leaves "Item.VB_UserMemId = 0", which yields "Item".
  std::string_view s = TrimLeft(TrimLeft(line).substr(9));
  size_t eq = s.find('=');
  // Looking for the dot before the '=' keeps one inside the value from counting: VB_Description =
  // "a.b" has no member.
  std::string_view target = s.substr(0, eq);
  size_t dot = target.find('.');
  if (dot == std::string_view::npos) return {};
  return vb::Trim(target.substr(0, dot));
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

// Forms and MDI forms share "frm", so the way back from extension to type needs the file's text;
// see TypeOfFile.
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
      // The first Begin line is the form's own, so the search ends here and the controls nested in
      // the form are not looked at.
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
  // The lines are walked once: the header and attributes are kept as lines, the code goes straight
  // to its store.
  LineSplitter split(bytes);
  FileLine at;
  // `more` must be tested before `at` is read: once it is false there is no current line.
  bool more = split.Next(at);
  int32_t i = 0;  // the number of lines taken, so `at` is line i + 1
  auto take = [&](std::vector<FileLine>& into) {
    into.push_back(at);
    ++i;
    more = split.Next(at);
  };

  if (IsDesignerType(type)) {
    if (!more || !StartsWithWord(at.text, "VERSION"))
      FileError(path, 1, "expected \"VERSION 5.00\" on the first line");
    take(file.header);
    // Object lines, then the designer's Begin block.
    while (more && !StartsWithWord(at.text, "Begin")) {
      if (!StartsWithWord(at.text, "Object") && !IsBlankLine(at.text))
        FileError(path, i + 1, "expected Object = ... or Begin, found \"" + std::string(at.text) + "\"");
      take(file.header);
    }
    if (!more) FileError(path, i, "no designer block (Begin ... End)");
    file.blockBegin = i;
    // The Begin line itself raises the depth to 1, and the line that brings it back to 0 closes
    // the block. A form with one button runs 1, 2, 1, 0.
    int32_t depth = 0;
    for (;;) {
      if (!more) {
        std::string what = "\"";
        what.append(file.header[static_cast<size_t>(file.blockBegin)].text).append("\" has no matching End");
        FileError(path, file.blockBegin + 1, what);
      }
      const std::string_view code = TrimLeft(at.text);  // once: designer blocks are deeply indented
      bool counted = true;
      switch (BlockWordOf(code)) {
        case BlockWord::kBegin:
        case BlockWord::kBeginProperty: ++depth; break;
        case BlockWord::kEnd:
        case BlockWord::kEndProperty: --depth; break;
        case BlockWord::kOther: counted = !code.empty() || !IsBlankLine(at.text); break;
      }
      take(file.header);
      if (counted && depth == 0) break;
    }
    // The End line is already counted in `i`, hence the step back to its index.
    file.blockEnd = i - 1;
  } else if (type == vbext_ct_ClassModule && more && StartsWithWord(at.text, "VERSION")) {
    // The header of a class is optional: without a VERSION line reading goes straight to the
    // attributes. Its BEGIN block ends at the first END, without nesting, and leaves blockBegin at
    // -1.
    take(file.header);
    if (more && StartsWithWord(at.text, "BEGIN")) {
      const int32_t begin = i;
      do {
        take(file.header);
      } while (more && !StartsWithWord(at.text, "END"));
      if (!more) FileError(path, begin + 1, "BEGIN has no matching END");
      take(file.header);
    }
  }

  // A missing name is reported at the first line after the header, or at the last header line when
  // the file stops there: after three header lines, 4 or 3.
  const int32_t attributesStart = i;
  const bool lineAtStart = more;
  while (more && IsAttribute(at.text)) {
    std::string_view s = TrimLeft(TrimLeft(at.text).substr(9));
    if (StartsWithWord(s, "VB_Name") ||
        (s.size() > 7 && vb::TextEquals(s.substr(0, 7), "VB_Name") && (s[7] == '=' || s[7] == ' '))) {
      size_t eq = s.find('=');
      if (eq == std::string_view::npos) FileError(path, i + 1, "Attribute VB_Name has no value");
      std::string value = vb::Trim(s.substr(eq + 1));
      // A lone quote is both first and last character of its value, so the length test is what
      // catches it.
      if (!value.empty() && value[0] == '"' && (value.size() < 2 || value.back() != '"'))
        FileError(path, i + 1, "Attribute VB_Name has an unterminated quote");
      std::string name = Unquote(value);
      if (name.empty()) FileError(path, i + 1, "Attribute VB_Name is empty");
      // The name goes into the .vbp and into code: it must be one VB accepts.
      if (auto why = WhyNotALegalName(name, kMaxIdentifierLength); !why.empty())
        FileError(path, i + 1, "\"" + name + "\" is not a legal module name: " + why);
      // When several VB_Name lines occur, the last one gives the name, and all of them stay in the
      // attributes.
      file.name = name;
    }
    take(file.attributes);
  }
  if (file.name.empty())
    FileError(path, lineAtStart ? attributesStart + 1 : attributesStart, "missing Attribute VB_Name");

  // The code lines, leaving the member attributes out.
  for (; more; more = split.Next(at)) {
    // Attribute lines are not appended to the code, so the count stands still and a run of them
    // shares one anchor. Two lines for Item after code index 4 form one group; a line for another
    // member starts a second group with the same anchor.
    if (file.code.Count() > 0 && IsAttribute(at.text)) {
      // A group of member attributes follows the code line before it.
      const int32_t anchor = file.code.Count() - 1;
      std::string member = AttributeMember(at.text);
      if (file.memberAttributes.empty() || file.memberAttributes.back().anchor != anchor ||
          !vb::TextEquals(file.memberAttributes.back().member, member))
        file.memberAttributes.push_back(MemberAttributes{member, anchor, {}});
      file.memberAttributes.back().lines.emplace_back(at.text);
      continue;
    }
    file.code.Append(at);
  }
  file.eol = split.Eol();
  file.finalEol = split.FinalEol();
  return file;
}

std::vector<std::string> CodeOfFile(std::string_view bytes, std::string_view path) {
  std::string eol;
  bool finalEol;
  auto lines = SplitFileLines(bytes, eol, finalEol);
  if (lines.empty()) return {""};
  vbext_ComponentType type = TypeOfFile(path, bytes);
  // Both the first line and the extension must fit: a .bas that begins with plain code, or a file
  // of unknown extension that begins with Attribute, is taken whole.
  bool moduleFile = StartsWithWord(lines[0].text, "VERSION") || IsAttribute(lines[0].text);
  std::vector<std::string> code;
  if (moduleFile && type != 0) {
    // The store holds views of the bytes, so the lines are copied into strings of their own for
    // the caller.
    const LineStore read = ReadModuleFile(bytes, path, type).code;
    code.reserve(static_cast<size_t>(read.Count()));
    read.ForEach([&](int32_t, std::string_view line) { code.emplace_back(line); });
    if (code.empty()) code.emplace_back();
    return code;
  }
  code.reserve(lines.size() + 1);
  for (const auto& line : lines) code.emplace_back(line.text);
  // A final line end counts as an empty last line: "a", "b" with a line end after b gives three
  // lines.
  if (finalEol) code.emplace_back();
  return code;
}

}  // namespace ide
