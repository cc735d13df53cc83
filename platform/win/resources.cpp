#include "platform/win/resources.h"

#include <algorithm>
#include <map>
#include <optional>

#include "platform/vb/error.h"
#include "platform/vb/faults.h"
#include "platform/vb/text.h"
#include "platform/win/files.h"
#include "platform/win/paths.h"
#include "platform/win/wholefile.h"

namespace win {

namespace {

struct ResourceState {
  std::string folder;
  std::optional<std::map<int32_t, std::string>> strings;  // read at first use
  // The folder's files by their names without case, listed at first use: a resource is named without
  // regard to case, and the add-in loads some eighty of them as it connects.
  std::optional<std::map<std::string, std::string>> files;
};

ResourceState& State() {
  static ResourceState state;
  return state;
}

[[noreturn]] void NotFound(std::string_view id) {
  vb::Raise(errResourceNotFound, {}, "Resource with identifier '" + std::string(id) + "' not found");
}

[[noreturn]] void BadFormat(const std::string& what) {
  vb::Raise(errResourceFormat, {}, "Invalid format in resource file: " + what);
}

// `where` names the line for an error; made only then, as most lines have none.
template <class Where>
std::string Unescape(std::string_view text, const Where& where) {
  if (text.find('\\') == std::string_view::npos) return std::string(text);
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    char next = i + 1 < text.size() ? text[++i] : '\0';
    switch (next) {
      case 't': out += '\t'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case '\\': out += '\\'; break;
      default: BadFormat(where() + ": unknown escape \\" + std::string(1, next));
    }
  }
  return out;
}

std::map<int32_t, std::string> ReadStrings(const std::string& file) {
  std::map<int32_t, std::string> table;
  std::string text;
  try {
    text = ReadLinuxFile(file);
  } catch (const vb::Error& e) {
    if (e.Number() == vb::errFileNotFound || e.Number() == vb::errPathNotFound) return table;
    throw;
  }
  int lineNo = 0;
  for (size_t at = 0; at <= text.size();) {
    const size_t end = std::min(text.find('\n', at), text.size());
    std::string_view line = std::string_view(text).substr(at, end - at);
    at = end + 1;
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] == '#') continue;
    auto where = [&] { return file + " line " + std::to_string(lineNo); };
    const size_t tab = line.find('\t');
    const std::string_view id = line.substr(0, tab);
    if (tab == std::string_view::npos || id.empty() || id.size() > 9 ||
        id.find_first_not_of("0123456789") != std::string_view::npos)
      BadFormat(where() + ": a line is an id, a tab and the text");
    int32_t number = 0;
    for (char c : id) number = number * 10 + (c - '0');
    if (!table.emplace(number, vb::FromUtf8(Unescape(line.substr(tab + 1), where))).second)
      BadFormat(where() + ": id " + std::string(id) + " is given twice");
  }
  return table;
}

// A little-endian integer of n bytes; 4-byte ones are signed.
int32_t Le(const std::string& b, size_t at, size_t n) {
  uint32_t v = 0;
  for (size_t i = n; i-- > 0;) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return static_cast<int32_t>(v);
}

Picture Read(std::string_view name, int16_t type) {
  vb::FaultPoint("win.LoadResPicture", name);
  const char* ext = type == vbResBitmap   ? ".bmp"
                    : type == vbResIcon   ? ".ico"
                    : type == vbResCursor ? ".cur"
                                          : nullptr;
  if (!ext) vb::Raise(vb::errInvalidCall);
  ResourceState& state = State();
  if (state.folder.empty()) NotFound(name);
  if (!state.files) {
    state.files.emplace();
    for (const FolderEntry& entry : DirEntries(WindowsPath(state.folder)))
      if (!entry.folder) state.files->emplace(vb::LCase(entry.name), entry.name);
  }
  auto found = state.files->find(vb::LCase(std::string(name) + ext));
  if (found == state.files->end()) NotFound(name);
  auto file = [&] { return WindowsPath(state.folder) + "\\" + found->second; };  // as errors name it
  std::string bytes;
  try {
    bytes = ReadLinuxFile(state.folder + "/" + vb::ToUtf8(found->second));
  } catch (const vb::Error& e) {
    if (e.Number() == vb::errFileNotFound || e.Number() == vb::errPathNotFound) NotFound(name);
    throw;
  }
  Picture p;
  if (type == vbResBitmap) {
    if (bytes.size() < 26 || bytes.compare(0, 2, "BM") != 0) BadFormat(file() + " is not a bitmap");
    bool core = Le(bytes, 14, 4) == 12;  // the old header with 16-bit sizes
    p.type = vbPicTypeBitmap;
    p.width = Le(bytes, 18, core ? 2 : 4);
    int32_t h = Le(bytes, core ? 20 : 22, core ? 2 : 4);
    p.height = h < 0 ? -h : h;  // a negative height is a top-down bitmap
  } else {
    if (bytes.size() < 22 || Le(bytes, 0, 2) != 0 || Le(bytes, 2, 2) != (type == vbResIcon ? 1 : 2))
      BadFormat(file() + " is not an " + std::string(type == vbResIcon ? "icon" : "cursor"));
    p.type = vbPicTypeIcon;
    p.width = static_cast<unsigned char>(bytes[6]) ? static_cast<unsigned char>(bytes[6]) : 256;
    p.height = static_cast<unsigned char>(bytes[7]) ? static_cast<unsigned char>(bytes[7]) : 256;
  }
  p.bytes = std::move(bytes);
  return p;
}

}  // namespace

void SetResourceFolder(std::string_view linuxFolder) {
  State() = ResourceState{};
  State().folder = std::string(linuxFolder);
}

std::string LoadResString(int32_t id) {
  vb::FaultPoint("win.LoadResString", std::to_string(id));
  auto& st = State();
  if (!st.strings)
    st.strings =
        st.folder.empty() ? std::map<int32_t, std::string>{} : ReadStrings(st.folder + "/strings.txt");
  auto it = st.strings->find(id);
  if (it == st.strings->end()) NotFound(std::to_string(id));
  return it->second;
}

Picture LoadResPicture(int32_t id, int16_t type) {
  return Read(std::to_string(id), type);
}
Picture LoadResPicture(std::string_view name, int16_t type) {
  return Read(name, type);
}

void ResetResources() {
  State() = ResourceState{};
}

}  // namespace win
