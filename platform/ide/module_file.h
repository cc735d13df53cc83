#pragma once
// Reading and writing the files of components: .bas, .cls, .frm, .ctl, .pag, .dob, .dsr. A file is
// its header (VERSION line, Object lines, the class's BEGIN block or the designer's Begin block), its
// module attributes, then its code, in which member attributes are hidden.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ide/enums.h"
#include "platform/ide/file_lines.h"
#include "platform/ide/line_store.h"
#include "platform/ide/member_attributes.h"

namespace ide {

// A file as read: its lines are views of the bytes read, which must outlive them.
struct ModuleFile {
  std::string eol = "\r\n";
  bool finalEol = true;
  std::vector<FileLine> header;
  std::vector<FileLine> attributes;
  LineStore code;  // its lines are views of the bytes too, which it does not keep
  std::vector<MemberAttributes> memberAttributes;
  std::string name;  // from Attribute VB_Name
  // The designer's Begin ... End lines within header, [blockBegin, blockEnd]; -1 without one.
  int32_t blockBegin = -1;
  int32_t blockEnd = -1;
};

// Raises 321 naming the path and line for a file that is not one of `type`.
ModuleFile ReadModuleFile(std::string_view bytes, std::string_view path, vbext_ComponentType type);

// The code of a file added to a module: a module file's code without its header and attributes, any
// other text as it stands.
std::vector<std::string> CodeOfFile(std::string_view bytes, std::string_view path);

// The type a file's extension stands for (.bas, .cls, .frm ...); 0 for none. A .frm holding an MDI
// form is an MDI form.
vbext_ComponentType TypeOfFile(std::string_view path, std::string_view bytes = {});
// "bas", "cls" ...; the side file's extension ("frx" ...), "" for none.
std::string_view ExtensionOf(vbext_ComponentType type);
std::string_view SideExtensionOf(vbext_ComponentType type);
bool IsDesignerType(vbext_ComponentType type);  // has a Begin ... End designer block

// The attribute line that names a module.
std::string NameAttribute(std::string_view name);

}  // namespace ide
