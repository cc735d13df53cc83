#include "platform/ide/project_paths.h"

#include <vector>

#include "platform/vb/text.h"
#include "platform/win/paths.h"

namespace ide {

namespace {

bool IsAbsolute(std::string_view path) {
  // "\x" and "/x" alike start at the root of the current drive, as Windows reads them.
  return (path.size() >= 2 && path[1] == ':') || (!path.empty() && (path[0] == '\\' || path[0] == '/'));
}

std::vector<std::string> Parts(std::string_view path) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : path) {
    if (c == '\\' || c == '/') {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

// "Z:" or "\\server\share": what two paths must share to be relative to each other.
std::string Root(std::string_view full) {
  if (full.size() >= 2 && full[1] == ':') return vb::UCase(full.substr(0, 2));
  if (full.size() >= 2 && full[0] == '\\' && full[1] == '\\') {
    size_t server = full.find('\\', 2);
    size_t share = server == std::string_view::npos ? server : full.find('\\', server + 1);
    return vb::UCase(full.substr(0, share));
  }
  return {};
}

}  // namespace

std::string ResolvePath(std::string_view folder, std::string_view relative) {
  if (IsAbsolute(relative) || folder.empty()) return win::FullPath(relative);
  std::string base(folder);
  if (base.back() != '\\') base += '\\';
  return win::FullPath(base + std::string(relative));
}

std::string RelativePath(std::string_view folder, std::string_view path) {
  if (folder.empty()) return std::string(path);
  std::string from = win::FullPath(folder);
  std::string to = win::FullPath(path);
  std::string root = Root(from);
  if (root.empty() || root != Root(to)) return to;
  auto a = Parts(std::string_view(from).substr(root.size()));
  auto b = Parts(std::string_view(to).substr(root.size()));
  size_t common = 0;
  while (common < a.size() && common + 1 < b.size() && vb::TextEquals(a[common], b[common])) ++common;
  std::string out;
  for (size_t i = common; i < a.size(); ++i) out += "..\\";
  for (size_t i = common; i < b.size(); ++i) out += b[i] + (i + 1 < b.size() ? "\\" : "");
  return out;
}

std::string FolderOf(std::string_view path) {
  return win::SplitLast(path).first;
}

std::string FileNameOf(std::string_view path) {
  return win::SplitLast(path).second;
}

std::string BaseNameOf(std::string_view path) {
  std::string name = FileNameOf(path);
  size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace ide
