#pragma once
// Paths as a .vbp writes them: relative to the project's folder where they can be.
#include <string>
#include <string_view>

namespace ide {

// "Z:\p\" + "sub\m.bas" -> "Z:\p\sub\m.bas"; an absolute path stands as it is.
std::string ResolvePath(std::string_view folder, std::string_view relative);
// The path as the .vbp writes it from `folder`: "m.bas", "sub\m.bas", "..\lib\m.bas"; another drive
// keeps the full path.
std::string RelativePath(std::string_view folder, std::string_view path);
// "Z:\p\m.bas" -> "Z:\p\"; "m.bas"; "m".
std::string FolderOf(std::string_view path);
std::string FileNameOf(std::string_view path);
std::string BaseNameOf(std::string_view path);

}  // namespace ide
