#pragma once
// A path as a person types it (UTF-8), turned once into the Windows path the emulated IDE uses.
#include <string>

namespace cli {

// A Linux path (absolute or from the current folder) unless it is written the Windows way ("C:\...",
// "\\server\share", "a\b"), or, with nameStays, is a bare name ("m.bas"): such a path stays as it is
// (a file dialog takes it from its own folder). Raises 52 for a path Windows-1252 cannot spell; the
// caller names it.
std::string TypedPath(const std::string& utf8, bool nameStays = false);
// The Windows path names a folder of this machine (a file is what the command wanted).
bool IsFolder(const std::string& windowsPath);

}  // namespace cli
