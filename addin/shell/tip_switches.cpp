/*
 * Stores the tip switches as text in the application's saved settings, with a user setting as
 * fallback.
 */
#include "addin/shell/tip_switches.h"

#include <cstdint>

#include "addin/shell/modIniVarsQuillo.h"
#include "platform/win/settings.h"

namespace TipSwitches {

namespace {
constexpr size_t kViewTipOfTheDay = 49;
}

std::string Read(const char* key) {
  // CLng turns True into -1, so a key never saved reads "-1" or "0".
  std::string fallback = std::to_string(vb::CLng(SettingValues[kViewTipOfTheDay]));
  return win::GetSetting(AppName, Section, key, fallback);
}

void Write(const char* key, int16_t checkValue) { win::SaveSetting(AppName, Section, key, std::to_string(checkValue)); }

}  // namespace TipSwitches
