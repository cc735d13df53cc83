#include "addin/services/modCodeFolders.h"

#include "addin/services/modIniVarsQuillo.h"
#include "platform/vb/error.h"
#include "platform/vb/like.h"
#include "platform/vb/text.h"
#include "platform/win/app.h"
#include "platform/win/files.h"
#include "platform/win/paths.h"

namespace modCodeFolders {

namespace {

enum Tag : int32_t { tagRoot, tagCode, tagLibrary, tagFragments, tagClasses, tagTemplates, tagErrorHandlers };
constexpr int32_t noTag = -1;

// A drive path or a UNC path: such a setting is taken as it stands.
bool IsAbsoluteFolder(std::string_view path) {
  return vb::Like(path, "?:\\*") || vb::Like(path, "\\\\*\\*");
}

std::string StripLeadingBackslashes(std::string_view text) {
  size_t start = text.find_first_not_of('\\');
  return start == std::string_view::npos ? std::string() : std::string(text.substr(start));
}

// The library folder's own setting may name "<library>": that tag stays as it is there, so that
// resolving it ends.
std::string ExpandTags(std::string_view text, int32_t skip) {
  std::string result(text);
  const auto& tags = FolderTags();
  for (int32_t n = 0; n < static_cast<int32_t>(tags.size()); ++n) {
    if (n == skip) continue;
    size_t pos = result.find(tags[static_cast<size_t>(n)]);
    if (pos == std::string::npos) continue;
    std::string before = result.substr(0, pos);
    std::string after = result.substr(pos + tags[static_cast<size_t>(n)].size());
    std::string folder = FolderOfTag(n);
    // A tag at the start keeps its folder whole, so a UNC folder keeps its leading "\\".
    result = before.empty() ? BuildPath({folder, after}) : BuildPath({before, folder, after});
  }
  return result;
}

std::string AbsolutePath(std::string_view path, std::string_view base, int32_t skip) {
  std::string expanded = ExpandTags(path, skip);
  std::string folder = base.empty() ? AppFolder() : std::string(base);
  if (vb::InStr(expanded, folder, vb::vbTextCompare) > 0) return expanded;
  if (vb::Like(expanded, "\\\\*") || vb::Like(expanded, "?:\\*")) return expanded;
  return BuildPath({folder, expanded});
}

// A path setting of the "File Locations" section as a full path.
std::string FilePath(int32_t item) {
  std::string setting = SettingText(item);
  return IsAbsoluteFolder(setting) ? setting : AbsolutePath(setting, {}, noTag);
}

}  // namespace

std::string AppFolder() {
  return win::App::Path();
}

std::string BaseFolder() {
  std::string setting = SettingText(Setting::BaseFolder);
  return IsAbsoluteFolder(setting) ? setting : BuildPath({AppFolder(), setting});
}

std::string LibraryFolder() {
  std::string setting = SettingText(Setting::LibraryFolder);
  return IsAbsoluteFolder(setting) ? setting : AbsolutePath(setting, {}, tagLibrary);
}

std::string FragmentsFolder() {
  return BuildPath({BaseFolder(), "Fragments"});
}
std::string ClassesFolder() {
  return BuildPath({BaseFolder(), "Classes"});
}
std::string TemplatesFolder() {
  return BuildPath({BaseFolder(), "Templates"});
}
std::string ErrorHandlersFolder() {
  return BuildPath({FragmentsFolder(), "ErrorHandlers"});
}

std::string ErrorHandleFilePath() {
  return FilePath(51);
}
std::string CollectionClassTemplatePath() {
  return FilePath(52);
}
std::string ProcedureHeaderFilePath() {
  return FilePath(53);
}
std::string ModuleHeaderFilePath() {
  return FilePath(54);
}
std::string PrefixStandardsFilePath() {
  return FilePath(55);
}

const std::vector<std::string>& FolderTags() {
  static const std::vector<std::string> tags = {"<root>",    "<code>",      "<library>",      "<fragments>",
                                                "<classes>", "<templates>", "<errorhandlers>"};
  return tags;
}

std::string FolderOfTag(int32_t tag) {
  switch (tag) {
    case tagRoot: return AppFolder();
    case tagCode: return BaseFolder();
    case tagLibrary: return LibraryFolder();
    case tagFragments: return FragmentsFolder();
    case tagClasses: return ClassesFolder();
    case tagTemplates: return TemplatesFolder();
    case tagErrorHandlers: return ErrorHandlersFolder();
    default: return {};
  }
}

std::string ExpandFolderTags(std::string_view text) {
  return ExpandTags(text, noTag);
}

std::string MakeAbsolutePath(std::string_view path, std::string_view base) {
  return AbsolutePath(path, base, noTag);
}

std::string MakeRelativeToAppFolder(std::string_view path) {
  std::string app = AppFolder();
  if (app.empty() || path.size() < app.size() || !vb::TextEquals(path.substr(0, app.size()), app)) {
    return std::string(path);
  }
  std::string_view rest = path.substr(app.size());
  // "C:\AB\x" does not lie in "C:\A": only a whole folder name counts.
  if (!rest.empty() && rest.front() != '\\' && app.back() != '\\') return std::string(path);
  return std::string(rest);
}

std::string BuildPath(std::initializer_list<std::string_view> parts) {
  std::string result;
  bool first = true;
  for (std::string_view part : parts) {
    if (first) {
      result = AddBackslash(part);
      first = false;
    } else {
      result = AddBackslash(result) + StripLeadingBackslashes(part);
    }
  }
  return result;
}

std::string AddBackslash(std::string_view text) {
  if (text.empty() || text.back() == '\\') return std::string(text);
  return std::string(text) + "\\";
}

std::string PathOfFile(std::string_view path) {
  return win::SplitLast(path).first;
}

std::string FileNameOfPath(std::string_view path) {
  return win::SplitLast(path).second;
}

bool EnsureLibraryFolders() {
  for (const std::string& folder : {BaseFolder(), LibraryFolder(), FragmentsFolder(), ClassesFolder(),
                                    TemplatesFolder(), ErrorHandlersFolder()}) {
    if (win::PathFileExistsA(folder)) continue;
    if (!vb::TryCall([&] { win::MkDir(folder); }).first) return false;
  }
  return true;
}

}  // namespace modCodeFolders
