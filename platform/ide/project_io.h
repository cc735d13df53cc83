#pragma once
// Reading and writing a project's files (.vbp, .vbg, members and their side files). Only regular
// files of a size a VB6 file can have are read, and a failure names the file, once.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/win/wholefile.h"

namespace ide {

// Far above any real member; a file larger than this is refused before it is read.
inline constexpr size_t kMaxProjectFileBytes = size_t{64} << 20;

// Each file read or written is remembered in the version it had: a write refuses to replace a file
// that changed on disk since (another program, or another quillo saving the same project).
std::string ReadProjectFile(std::string_view path);
// A member's text, read to be kept as long as its lines are.
win::KeptText ReadKeptProjectFile(std::string_view path);
// The same in two steps, for a reader on another thread: the read by the Linux path the caller worked
// out (no fault point, nothing remembered), then, back on the IDE's thread, the version remembered.
win::KeptText ReadKeptProjectFileAt(std::string_view path, const std::string& linuxPath,
                                    win::FileVersion& version);
void RememberRead(std::string_view path, const win::FileVersion& version);
void WriteProjectFile(std::string_view path, std::string_view bytes);
// Raises 75 naming the file when it is not the version last read or written here.
void CheckUnchangedOnDisk(std::string_view path);
// Copies a file that is not read as text (a side file, a resource file).
void CopyProjectFile(std::string_view from, std::string_view to);

// Refuses text that is not ANSI (UTF-8 with a byte-order mark, UTF-16), saying what it is.
void CheckAnsiText(std::string_view bytes, std::string_view path);

}  // namespace ide
