#pragma once
// VB's App object for the add-in: its folder (set by the host), file name and version.
#include <cstdint>
#include <string>
#include <string_view>

namespace win::App {

inline constexpr int16_t Major = 4;
inline constexpr int16_t Minor = 1;
inline constexpr int16_t Revision = 39;

// App.Path: the add-in's folder as a Windows path, without a trailing "\" (but "Z:\" for a root).
// Unset, it is the current folder.
std::string Path();
// The host sets it by Windows path ("Z:\home\u\addin") or by Linux path.
void SetPath(std::string_view windowsPath);
void SetLinuxPath(std::string_view linuxPath);

// App.EXEName: the add-in's file name without extension ("Quillo" unless the host says otherwise).
std::string EXEName();
void SetEXEName(std::string_view name);

void Reset();

}  // namespace win::App
