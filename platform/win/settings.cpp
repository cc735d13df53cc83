/*
 * Turns an application and section name into one registry path and reads, writes, lists or deletes
 * there. Nothing is kept between calls, so they need no order. Reads answer a missing name with
 * the default or nullopt, while writes and deletes raise errInvalidCall. Each call passes its
 * fault point before it checks names or touches the registry.
 */
#include "platform/win/settings.h"

#include "platform/vb/error.h"
#include "platform/vb/faults.h"
#include "platform/win/registry.h"

namespace win {

namespace {

std::string SectionKey(std::string_view app, std::string_view section) {
  std::string path = "Software\\VB and VBA Program Settings\\";
  path.append(app);
  if (!section.empty()) path.append("\\").append(section);
  return path;
}

// Cuts at the first NUL, so "a\0b" gives "a"; data without one comes back whole.
std::string TextOf(const registry::Value& v) {
  std::string text = v.data;
  size_t nul = text.find('\0');
  return nul == std::string::npos ? text : text.substr(0, nul);
}

}  // namespace

std::string GetSetting(std::string_view appName, std::string_view section, std::string_view key,
                       std::string_view defaultValue) {
  vb::FaultPoint("win.GetSetting", key);
  if (appName.empty() || section.empty() || key.empty()) return std::string(defaultValue);
  auto v = registry::GetValue(SectionKey(appName, section), key);
  // A value of another type counts as missing, but a stored empty string is returned as it is, not
  // replaced by the default.
  if (!v || (v->type != REG_SZ && v->type != REG_EXPAND_SZ)) return std::string(defaultValue);
  return TextOf(*v);
}

void SaveSetting(std::string_view appName, std::string_view section, std::string_view key,
                 std::string_view setting) {
  vb::FaultPoint("win.SaveSetting", key);
  if (appName.empty() || section.empty() || key.empty()) vb::Raise(vb::errInvalidCall);
  registry::SetString(SectionKey(appName, section), key, setting);
}

void DeleteSetting(std::string_view appName, std::optional<std::string_view> section,
                   std::optional<std::string_view> key) {
  vb::FaultPoint("win.DeleteSetting", key.value_or(section.value_or(appName)));
  // A section given but empty must raise: SectionKey would drop it, and the delete would take the
  // whole application. A key needs its section for the same reason, as its path would be the
  // application's.
  if (appName.empty() || (section && section->empty()) || (key && (key->empty() || !section)))
    vb::Raise(vb::errInvalidCall);
  std::string path = SectionKey(appName, section.value_or(std::string_view()));
  bool deleted = key ? registry::DeleteValue(path, *key) : registry::DeleteKey(path);
  if (!deleted) vb::Raise(vb::errInvalidCall);
}

std::optional<std::vector<std::pair<std::string, std::string>>> GetAllSettings(std::string_view appName,
                                                                               std::string_view section) {
  vb::FaultPoint("win.GetAllSettings", section);
  std::string path = SectionKey(appName, section);
  // An existing section without values gives an empty list, not nullopt.
  if (appName.empty() || section.empty() || !registry::KeyExists(path)) return std::nullopt;
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& [name, v] : registry::Values(path)) out.emplace_back(name, TextOf(v));
  return out;
}

}  // namespace win
