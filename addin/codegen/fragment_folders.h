#pragma once
// Fragment folders that only suit projects referencing a library: the "fragments/reference" section
// of "qlorefra.ini" maps a folder name to the library's name.
#include <memory>
#include <string>

#include "addin/model/project_model.h"

namespace basGlobal {

// The section's items by folder name (Name the folder, Value the library); nullptr when the file has
// no name or no such section. Failing steps are passed over.
std::shared_ptr<ItemCollection> FragmentFolderItemsGet();

// False when a folder on the path below the fragments folder is listed with a library that the
// active project does not reference (not in ReferencesSeen); True otherwise.
bool FragmentFolderCheck(const std::string& path);
// The same against the section as FragmentFolderItemsGet read it, for a caller that checks many folders.
bool FragmentFolderCheck(const std::string& path, const std::shared_ptr<ItemCollection>& references);

// The help page of a library folder: "Help\Fragments\" below the base folder, then the folder's path
// after the library root with every "\" and blank made "_", then ".htm" (Error Handling\Simple gives
// Help\Fragments\Error_Handling_Simple.htm). "" for the root itself, whose fragments have no page.
std::string FragmentHelpPagePath(const std::string& folderPath);

}  // namespace basGlobal
