#include "addin/services/basRegistry.h"

#include <cstdint>

#include "platform/win/oserror.h"

namespace basRegistry {

std::string RegGetKeyValue(win::HKEY root, std::string_view subKey, std::string_view valueName) {
  win::HKEY key = 0;
  win::RegOpenKeyA(root, subKey, key);  // a missing key leaves the handle 0, and the read fails
  std::string text = RegQueryValue(key, valueName);
  win::RegCloseKey(key);
  return text;
}

std::string RegQueryValue(win::HKEY key, std::string_view valueName) {
  int32_t type = win::REG_NONE;
  int32_t size = 0;
  if (win::RegQueryValueExA(key, valueName, &type, nullptr, size) != win::ERROR_SUCCESS) return {};
  if (type != win::REG_SZ && type != win::REG_BINARY && type != win::REG_DWORD) return {};
  std::string data(static_cast<size_t>(size), '\0');
  if (win::RegQueryValueExA(key, valueName, nullptr, &data, size) != win::ERROR_SUCCESS) return {};
  if (type == win::REG_SZ) return data.substr(0, data.find('\0'));
  if (data.empty()) return {};
  // Little-endian; a single byte stands alone.
  uint16_t low = static_cast<unsigned char>(data[0]);
  uint16_t high = data.size() > 1 ? static_cast<unsigned char>(data[1]) : 0;
  return std::to_string(static_cast<int16_t>(static_cast<uint16_t>(low | (high << 8))));
}

}  // namespace basRegistry
