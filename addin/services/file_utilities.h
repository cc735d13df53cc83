#pragma once
// The two helpers of basGlobal that ask the system about files and folders.
#include <string>
#include <string_view>

namespace basGlobal {

// The system's temporary folder with its trailing "\"; empty when the system gives none.
std::string TempPathGet();

// True when path names an existing file; False for a folder and for anything that cannot be examined.
bool FileExists(std::string_view path);

}  // namespace basGlobal
