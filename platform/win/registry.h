#pragma once
// The registry's HKEY_CURRENT_USER, kept in "registry.reg" in the user's configuration folder (the
// REGEDIT4 text form), read at first use and written back safely after each change. Other roots are
// empty. The add-in reads it through RegOpenKeyA, RegQueryValueExA and RegCloseKey; the host and
// tests fill it through win::registry.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace win {

using HKEY = uint32_t;
inline constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000u;
inline constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;
inline constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002u;

enum RegType : int32_t {
  REG_NONE = 0,
  REG_SZ = 1,
  REG_EXPAND_SZ = 2,
  REG_BINARY = 3,
  REG_DWORD = 4,
  REG_MULTI_SZ = 7,
};

// The registry file cannot be read: what it answers in place of its keys.
inline constexpr int32_t ERROR_BADDB = 1009;

// Return ERROR_SUCCESS or a Win32 error code; `result` is 0 when the key cannot be opened.
int32_t RegOpenKeyA(HKEY root, std::string_view subKey, HKEY& result);
// With no data, reports the value's type and size (a string's size counts its NUL). With data, the
// value is written into its first `size` bytes; a smaller `size` gives ERROR_MORE_DATA and the size
// needed. `type` may be null.
int32_t RegQueryValueExA(HKEY key, std::string_view valueName, int32_t* type, std::string* data,
                         int32_t& size);
int32_t RegCloseKey(HKEY key);

namespace registry {

struct Value {
  int32_t type = REG_NONE;
  std::string data;  // the bytes as stored; a string with its NUL
};

// Key paths are below HKEY_CURRENT_USER ("Software\Microsoft\VBA\Microsoft Visual Basic"), without
// case. Setting creates the keys on the way.
void SetValue(std::string_view keyPath, std::string_view name, const Value& value);
void SetString(std::string_view keyPath, std::string_view name, std::string_view text, int32_t type = REG_SZ);
void SetDword(std::string_view keyPath, std::string_view name, uint32_t number);
std::optional<Value> GetValue(std::string_view keyPath, std::string_view name);
bool KeyExists(std::string_view keyPath);
// The key's values in the order they were made: name and value.
std::vector<std::pair<std::string, Value>> Values(std::string_view keyPath);
// False when there was nothing to delete. Deleting a key deletes what is below it.
bool DeleteValue(std::string_view keyPath, std::string_view name);
bool DeleteKey(std::string_view keyPath);

// Reads the file now. A malformed file raises an error naming the file and line, once: the registry
// then reads as empty, and the file stays as it is until a value is set, when it is kept aside as
// "registry.reg.damaged" and a new one written. A file that cannot be read at all (a folder in its
// place) raises 75 naming it, and stays unread: every use raises the same.
void Load();
// Whether the file was read, or found malformed and taken as empty.
bool Usable();
// Forgets what was read (the file stays); the next use reads it again.
void Reset();

}  // namespace registry
}  // namespace win
