#include "addin/services/tip_switches.h"

#include <cstdint>

#include "addin/services/modIniVarsQuillo.h"
#include "platform/win/settings.h"

namespace TipSwitches {

std::string Read(const char* key) {
  std::string fallback = std::to_string(vb::CLng(SettingValues[Setting::ViewTipOfTheDay]));
  return win::GetSetting(AppName, Section, key, fallback);
}

void Write(const char* key, int16_t checkValue) {
  win::SaveSetting(AppName, Section, key, std::to_string(checkValue));
}

}  // namespace TipSwitches
