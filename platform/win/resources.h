#pragma once
// The add-in's resources from a folder the host names: the string table in "strings.txt" and the
// pictures as files named by their id or name ("101.bmp", "101M.bmp", "109.ico"), found without case.
//
// strings.txt is UTF-8 text, one string a line: the id, a TAB, the text, in which a backslash with
// "t", "n", "r" or another backslash stands for a tab, line feed, carriage return or backslash. Blank lines
// and lines starting with "#" are skipped. The texts reach the add-in in Windows-1252.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/win/picture.h"

namespace win {

enum ResourceType : int16_t { vbResBitmap = 0, vbResIcon = 1, vbResCursor = 2 };

inline constexpr int32_t errResourceFormat = 325;    // "Invalid format in resource file"
inline constexpr int32_t errResourceNotFound = 326;  // "Resource with identifier '...' not found"

void SetResourceFolder(std::string_view linuxFolder);

// 326 for an id the table does not hold; 325, naming the file and line, for a malformed table.
std::string LoadResString(int32_t id);
// A bitmap (.bmp), icon (.ico) or cursor (.cur) by id or name; 326 when there is no such file, 325
// when it is not a picture of that kind.
Picture LoadResPicture(int32_t id, int16_t type);
Picture LoadResPicture(std::string_view name, int16_t type);

void ResetResources();

}  // namespace win
