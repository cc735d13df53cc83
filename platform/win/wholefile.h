#pragma once
// Whole-file reads and safe whole-file writes. Every write of a user's file goes through
// WriteWholeFile: the bytes go to a temporary file beside the target, which is then renamed over it,
// so a failure at any point leaves the old file as it was.
#include <cstdint>
#include <string>
#include <string_view>

namespace win {

// By Windows path. Reading raises 53 for a missing file, 76 for a missing folder, and 75 for what is
// not a regular file (a device, a FIFO) or holds more than maxBytes.
std::string ReadWholeFile(std::string_view path, size_t maxBytes = SIZE_MAX);
void WriteWholeFile(std::string_view path, std::string_view bytes);
// The same for a scratch file of a fixed name in a folder others can write to, such as the temporary
// folder: a symbolic link at the path is replaced by the new file and never followed, and the bytes are
// not forced to disk (a reader finds the whole new file or none, never a part of it).
void ReplaceWholeFile(std::string_view path, std::string_view bytes);
// Creates the file anew with the bytes, as CreateFile with CREATE_NEW: an existing file or link of that
// name raises 58 and is left alone.
void CreateNewFile(std::string_view path, std::string_view bytes);

// The same by Linux path, for the layer's own files; `subject` names the file to fault injection.
// Without `injectable` no fault can hit the write (for writes at the end of the program, when the
// armed faults may be gone already).
std::string ReadLinuxFile(const std::string& linuxPath, size_t maxBytes = SIZE_MAX);
void WriteLinuxFile(const std::string& linuxPath, std::string_view bytes, std::string_view subject,
                    bool injectable = true);

}  // namespace win
