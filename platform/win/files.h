#pragma once
// VB's file-system statements and functions over Windows paths, and the two API functions the add-in
// calls for files (PathFileExistsA, GetTempPathA).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vb/date.h"

namespace win {

enum FileAttribute : int32_t {
  vbNormal = 0,
  vbReadOnly = 1,
  vbHidden = 2,
  vbSystem = 4,
  vbVolume = 8,
  vbDirectory = 16,
  vbArchive = 32,
};

// Dir(pathname [, attributes]) starts a listing and returns its first name; Dir() the next one, ""
// at the end; Dir() with no listing under way raises 5. Names come by name without case. Normal
// files are always listed; hidden (names beginning with "."), system and folders only when asked
// for. A missing folder lists nothing.
std::string Dir(std::string_view pathname, int32_t attributes = vbNormal);
std::string Dir();

// One entry of a folder listing, with its kind as the listing tells it.
struct FolderEntry {
  std::string name;
  bool folder = false;
  // Of a name left out: it holds a character no Windows file name holds (ForbiddenInName), rather
  // than only ones Windows-1252 cannot spell.
  bool forbidden = false;
};
// What Dir(folder & "\*.*", attributes) lists but "." and "..", each name with its kind, from one
// reading of the folder: for a caller that would list it once per pattern and again for its folders.
// Names Windows-1252 cannot spell, or that hold a character no Windows name holds, are not listed;
// `unspelled`, when given, receives them, as much of each as Windows-1252 spells and "?" for the rest,
// for a caller that tells what it left out.
std::vector<FolderEntry> DirEntries(std::string_view folder, int32_t attributes = vbNormal,
                                    std::vector<FolderEntry>* unspelled = nullptr);

// Windows wildcard match of one name: "*", "?", "*.*" for every name, "*." for names without ".".
bool WildcardMatch(std::string_view pattern, std::string_view name);

// 53 for a missing file; read-only is the absence of the owner's write permission.
int32_t GetAttr(std::string_view path);
// Only read-only has a counterpart on Linux; the other bits are accepted and have no effect.
void SetAttr(std::string_view path, int32_t attributes);
int32_t FileLen(std::string_view path);
// The time of the last write, in local time.
vb::Date FileDateTime(std::string_view path);

void MkDir(std::string_view path);     // 75 when it exists, 76 when its parent does not
void RmDir(std::string_view path);     // 75 when not empty, 76 when missing
void Kill(std::string_view pathname);  // wildcards allowed in the name; 53 when nothing matches
void Name(std::string_view oldPath, std::string_view newPath);  // 58 when the new name exists
void FileCopy(std::string_view source, std::string_view destination);

// True for an existing file or folder; never raises.
bool PathFileExistsA(std::string_view path);
// Writes the per-user temporary folder ("...\", NUL-terminated) into `buffer` when `size` holds it
// and returns its length; otherwise returns the size needed, NUL included, and writes nothing.
int32_t GetTempPathA(int32_t size, std::string& buffer);

// Forgets a Dir listing under way.
void ResetDir();

}  // namespace win
