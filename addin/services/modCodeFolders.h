#pragma once
// The data folders below the add-in's folder (or wherever the path settings point), the folder tags a
// path setting may hold, and the path joins the whole add-in uses. Every data path is asked of this
// module; it holds no state and reads the settings anew at each call.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace modCodeFolders {

// The add-in's folder, without a trailing "\".
std::string AppFolder();
std::string BaseFolder();
std::string LibraryFolder();
std::string FragmentsFolder();
std::string ClassesFolder();
std::string TemplatesFolder();
std::string ErrorHandlersFolder();

std::string ErrorHandleFilePath();
std::string CollectionClassTemplatePath();
std::string ProcedureHeaderFilePath();
std::string ModuleHeaderFilePath();
std::string PrefixStandardsFilePath();

// "<root>", "<code>", "<library>", "<fragments>", "<classes>", "<templates>", "<errorhandlers>".
const std::vector<std::string>& FolderTags();
// The folder of tag 0 to 6; "" for any other number.
std::string FolderOfTag(int32_t tag);
// The first occurrence of each tag replaced by its folder (tags compared exactly).
std::string ExpandFolderTags(std::string_view text);

// The path with its tags expanded and made absolute against base ("" for the add-in's folder).
std::string MakeAbsolutePath(std::string_view path, std::string_view base = {});
// The rest of the path after the add-in's folder when it lies in it, else the path unchanged.
std::string MakeRelativeToAppFolder(std::string_view path);

// Joins the parts with one "\" between them; the first part keeps its own leading backslashes.
std::string BuildPath(std::initializer_list<std::string_view> parts);
std::string AddBackslash(std::string_view text);
// The folder part with its final "\"; "" without one.
std::string PathOfFile(std::string_view path);
// The part after the last "\"; the whole text without one.
std::string FileNameOfPath(std::string_view path);

// Creates the missing data folders, parents first; false at the first one that cannot be created.
bool EnsureLibraryFolders();

}  // namespace modCodeFolders
