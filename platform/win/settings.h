#pragma once
// VB's per-user settings store: GetSetting, SaveSetting, DeleteSetting and GetAllSettings over the
// registry key "Software\VB and VBA Program Settings\<app>\<section>", values as REG_SZ.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace win {

// The default when the application, section or key is missing.
std::string GetSetting(std::string_view appName, std::string_view section, std::string_view key,
                       std::string_view defaultValue = {});
// Creates the keys as needed; an empty name raises 5.
void SaveSetting(std::string_view appName, std::string_view section, std::string_view key,
                 std::string_view setting);
// Deletes a key's value, a section or the whole application; what is not there raises 5.
void DeleteSetting(std::string_view appName, std::optional<std::string_view> section = std::nullopt,
                   std::optional<std::string_view> key = std::nullopt);
// The section's keys and values in the order they were saved; nullopt (Empty) when it does not exist.
std::optional<std::vector<std::pair<std::string, std::string>>> GetAllSettings(std::string_view appName,
                                                                               std::string_view section);

}  // namespace win
