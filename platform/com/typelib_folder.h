#pragma once
// The folder of type-library descriptions that stands in for the libraries registered on the
// machine. By default the folder shipped with the program; a host or a test may point elsewhere.
#include <memory>
#include <string>
#include <string_view>

#include "platform/com/typelib_data.h"

namespace com {

// A Linux folder holding "*.tld" files; the descriptions are read again on next use.
void SetTypeLibFolder(std::string folder);
const std::string& TypeLibFolder();

// The library described for a file: its last path part (with the resource number a final "\n"
// selects) matched without case against the descriptions' file lines; nullptr when none matches.
std::shared_ptr<const LibraryData> LibraryForFile(std::string_view windows_path);
// The library described under that name (without case); nullptr when none is.
std::shared_ptr<const LibraryData> LibraryNamed(std::string_view name);

}  // namespace com
