#pragma once
// The profile (INI file) API on real files, with the Windows rules: names without case, the first of
// duplicate sections and keys wins, ";" lines are comments, lines without "=" are keys without a
// value, lists come as NUL-separated buffers. Writes edit only the lines they concern and keep every
// other line as it was, then replace the file safely.
//
// Buffers are the caller's String of `size` characters (or more), written in place as the API does.
// vbNullString arguments are std::nullopt. Failures return 0 and leave a code for GetLastError.
// A file name without a folder lies in the Windows folder, here "Windows" in the configuration folder.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace win {

using OptText = std::optional<std::string_view>;

// "a\0b\0\0": returns the characters written without the final NUL; size - 2 when cut short.
int32_t GetPrivateProfileSectionNamesA(std::string& buffer, int32_t size, std::string_view fileName);
// "key=value\0...\0" (a key without "=" as "key"), comments left out; size - 2 when cut short.
int32_t GetPrivateProfileSectionA(std::string_view section, std::string& buffer, int32_t size,
                                  std::string_view fileName);
// The value without one pair of surrounding quotes, or the default without trailing blanks; with no
// section the section names, with no key the section's key names, both as lists.
int32_t GetPrivateProfileStringA(OptText section, OptText key, std::string_view defaultValue,
                                 std::string& buffer, int32_t size, std::string_view fileName);
// Replaces the section's lines by the NUL-separated strings of `data` (ended by an empty string);
// the section keeps its place or is added at the end. No data deletes the section.
int32_t WritePrivateProfileSectionA(std::string_view section, OptText data, std::string_view fileName);
// Sets the first matching key (added at the end of its section, the section at the end of the file);
// no value deletes the key, no key deletes the section; nothing at all only flushes.
int32_t WritePrivateProfileStringA(OptText section, OptText key, OptText value, std::string_view fileName);

// Forgets the files read; they are read again at next use (also what the flush form does).
void ResetProfiles();

}  // namespace win
